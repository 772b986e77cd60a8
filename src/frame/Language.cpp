// Language code and resource folders.
#include "frame/Language.h"

// Builds resource paths by prefixing a folder; RES returns a reference to the shared fullPath,
// which the next call overwrites.
std::string Language::language;
std::string Language::fullPath;

bool Language::checkPath(const std::string& path) { return path == "ui/panel/BG.opd"; }

std::string Language::getLanguageHead(const std::string& path) {
    if (checkPath(path)) {
        if (language == "en" || language == "EN") return "en/";
        if (language == "ru" || language == "RU") return "ru/";
    }
    // With language "ru", "ui/panel/BG.opd" gets "ru/"; other paths get "base/".
    return "base/";
}

const std::string& Language::RES(const std::string& path) {
    fullPath = getLanguageHead(path) + path;
    return fullPath;
}
