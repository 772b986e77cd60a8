// OutputTree: the in-memory build result and its byte-exact, minimal write to disk.
#include "forge/OutputTree.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

namespace forge {

namespace fs = std::filesystem;

bool OutputTree::isSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool OutputTree::add(const std::string& path, std::vector<uint8_t> bytes, std::string* error) {
    if (!isSafePath(path) || path == kManifest) {
        if (error)
            *error = "'" + path + "' is not a valid path in the asset tree";
        return false;
    }
    if (has(path)) {
        if (error)
            *error = "'" + path + "' is written twice";
        return false;
    }
    files_.emplace(path, std::move(bytes));
    return true;
}

bool OutputTree::addText(const std::string& path, const std::string& text, std::string* error) {
    return add(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

const std::vector<uint8_t>* OutputTree::find(const std::string& path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

size_t OutputTree::totalBytes() const {
    size_t n = 0;
    for (const auto& [path, bytes] : files_) n += bytes.size();
    return n;
}

namespace {

bool sameBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != bytes.size())
        return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    return old == bytes;
}

std::set<std::string> readManifest(const fs::path& file) {
    std::set<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (OutputTree::isSafePath(line))
            names.insert(line);
    }
    return names;
}

}  // namespace

bool OutputTree::writeTo(const fs::path& root, std::string* error) const {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) {
        if (error)
            *error = root.string() + ": cannot create the folder: " + ec.message();
        return false;
    }
    for (const auto& [path, bytes] : files_) {
        const fs::path target = root / path;
        if (sameBytes(target, bytes))
            continue;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            if (error)
                *error = target.string() + ": cannot write the file";
            return false;
        }
    }
    for (const std::string& old : readManifest(root / kManifest)) {
        if (!has(old))
            fs::remove(root / old, ec);
    }
    std::ostringstream manifest;
    for (const auto& [path, bytes] : files_) manifest << path << '\n';
    const std::string text = manifest.str();
    if (!sameBytes(root / kManifest, std::vector<uint8_t>(text.begin(), text.end()))) {
        std::ofstream out(root / kManifest, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            if (error)
                *error = (root / kManifest).string() + ": cannot write the file";
            return false;
        }
    }
    return true;
}

}  // namespace forge
