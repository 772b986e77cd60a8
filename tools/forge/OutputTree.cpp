// OutputTree: the in-memory build result and its byte-exact, minimal write to disk.
#include "forge/OutputTree.h"

#include "engine/Files.h"

#include <set>
#include <sstream>
#include <system_error>

namespace forge {

namespace fs = std::filesystem;

// The rule itself lives in the engine, so the build refuses the same paths as the engine's own
// check. add applies it to new files and readManifest to names read back from disk.
bool OutputTree::isSafePath(const std::string& path) {
    return engine::isPlainResourcePath(path);
}

// Takes the bytes by value, so a caller can move a large buffer in. A refused file leaves the tree
// as it was. The manifest's name is refused too, because writeTo produces that file itself.
bool OutputTree::add(const std::string& path, std::vector<uint8_t> bytes, std::string* error) {
    if (!isSafePath(path) || path == kManifest) {
        if (error)
            *error = "'" + path + "' is not a valid path in the asset tree";
        return false;
    }
    // Checked before the insert because emplace on a map keeps the first entry and drops the
    // second without a word.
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

// The pointer goes into the map's own storage: adding other files leaves it valid, removing this
// one does not.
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

// Compares sizes first, so a file of another length is never read. A missing or unreadable file
// counts as different, which makes writeTo stage it again.
bool sameBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != bytes.size())
        return false;
    std::vector<uint8_t> old;
    std::string error;
    return engine::readWholeFile(file.string(), old, error) && old == bytes;
}

// With no readable manifest, as on a first build, the set is empty and writeTo then removes
// nothing.
std::set<std::string> readManifest(const fs::path& file) {
    std::set<std::string> names;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::readWholeFile(file.string(), bytes, error))
        return names;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        // These names are later joined to the root and deleted, so a line that is not a plain path
        // inside the tree is dropped here.
        if (OutputTree::isSafePath(line))
            names.insert(line);
    }
    return names;
}

// Files written beside their targets under a temporary name, renamed into place only once
// every one of them has been written whole. Until then the old tree is untouched; when the
// build is abandoned the temporary files and the folders made for them go.
class StagedWrite {
public:
    StagedWrite() = default;
    StagedWrite(const StagedWrite&) = delete;
    StagedWrite& operator=(const StagedWrite&) = delete;
    ~StagedWrite() {
        std::error_code ec;
        for (const auto& [temp, target] : staged_) fs::remove(temp, ec);
        // Backwards, because makeParents records a parent before its child: base/data has to go
        // before base can be empty.
        for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it)
            fs::remove(*it, ec);  // only removes a folder left empty
    }

    bool stage(const fs::path& target, const std::vector<uint8_t>& bytes, std::string* error) {
        if (!makeParents(target.parent_path(), error))
            return false;
        std::error_code ec;
        // Looked for now because the rename would otherwise fail only in commit, after other files
        // may have been replaced. symlink_status does not follow links, so a link to a folder is
        // not taken for a folder.
        if (fs::is_directory(fs::symlink_status(target, ec))) {
            return fail(error, target.string() + ": a folder stands where the build writes a file");
        }
        // Appends to the file name, so 100.ocg becomes 100.ocg.forge-tmp in the same folder and
        // the rename stays within one file system.
        fs::path temp = target;
        temp += ".forge-tmp";
        std::string reason;
        if (!engine::writeWholeFile(temp.string(), bytes, reason)) {
            staged_.emplace_back(temp, target);  // removed with the rest
            return fail(error, target.string() + ": cannot write the file: " +
                                   engine::reasonOf(reason, temp.string()));
        }
        staged_.emplace_back(temp, target);
        return true;
    }

    // Renames every staged file into place.
    bool commit(std::string* error) {
        while (!staged_.empty()) {
            const auto [temp, target] = staged_.front();
            std::error_code ec;
            fs::rename(temp, target, ec);
            if (ec) {
                return fail(error,
                            target.string() + ": cannot put the file in place: " + ec.message());
            }
            // Entries leave the list as they are renamed, so after a failure the destructor
            // removes just the temporary files still waiting.
            staged_.erase(staged_.begin());
        }
        madeFolders_.clear();
        return true;
    }

private:
    static bool fail(std::string* error, const std::string& message) {
        if (error)
            *error = message;
        return false;
    }

    // Creates missing folders from the top down and notes each one it made. Folders that already
    // existed are not noted, so the clean-up never touches them.
    bool makeParents(const fs::path& folder, std::string* error) {
        std::error_code ec;
        if (folder.empty() || fs::is_directory(folder, ec))
            return true;
        if (!makeParents(folder.parent_path(), error))
            return false;
        fs::create_directory(folder, ec);
        if (ec)
            return fail(error, folder.string() + ": cannot create the folder: " + ec.message());
        madeFolders_.push_back(folder);
        return true;
    }

    std::vector<std::pair<fs::path, fs::path>> staged_;
    std::vector<fs::path> madeFolders_;
};

}  // namespace

bool OutputTree::writeTo(const fs::path& root, std::string* error) const {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) {
        if (error)
            *error = root.string() + ": cannot create the folder: " + ec.message();
        return false;
    }
    // Read before anything is committed, since the commit may replace this very file.
    const std::set<std::string> previous = readManifest(root / kManifest);
    StagedWrite write;
    for (const auto& [path, bytes] : files_) {
        const fs::path target = root / path;
        if (!sameBytes(target, bytes) && !write.stage(target, bytes, error))
            return false;
    }
    // The map is ordered by path, so the same set of files gives the same manifest bytes and an
    // unchanged manifest is not rewritten.
    std::ostringstream manifest;
    for (const auto& [path, bytes] : files_) manifest << path << '\n';
    const std::string text = manifest.str();
    const std::vector<uint8_t> manifestBytes(text.begin(), text.end());
    // Staged last and therefore renamed last: the new manifest appears only once every file it
    // lists is in place.
    if (!sameBytes(root / kManifest, manifestBytes) &&
        !write.stage(root / kManifest, manifestBytes, error)) {
        return false;
    }
    if (!write.commit(error))
        return false;
    // Old files go only after the commit has succeeded, so a failed build deletes none of them.
    // Folders emptied by this stay.
    for (const std::string& old : previous) {
        if (!has(old))
            fs::remove(root / old, ec);
    }
    return true;
}

}  // namespace forge
