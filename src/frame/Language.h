// The text language and the folder each resource is loaded from.
#pragma once

#include <string>

class Language {
public:
    static void setLanguage(const std::string& code) { language = code; }
    static const std::string& getLanguage() { return language; }
    // Whether the path is the one picture that exists per language.
    static bool checkPath(const std::string& path);
    // "en/" or "ru/" for the per-language picture in those languages, otherwise "base/".
    static std::string getLanguageHead(const std::string& path);
    // The folder prefix plus the path. The reference stays valid until the next call.
    static const std::string& RES(const std::string& path);

private:
    static std::string language;
    static std::string fullPath;
};
