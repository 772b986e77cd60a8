// Disk and in-memory file back ends, and the checked whole-file reads and writes.
#include "engine/Files.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

bool isPlainResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    const std::string_view whole(path);
    size_t start = 0;
    while (start <= whole.size()) {
        size_t end = whole.find('/', start);
        if (end == std::string_view::npos)
            end = whole.size();
        const std::string_view part = whole.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::string systemReason(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

std::string tooLargeReason(const std::string& path, uint64_t maxBytes) {
    return path + ": larger than the " + std::to_string(maxBytes) + " bytes a file may have";
}

// Opens path for reading: non-blocking, so that opening a pipe with no writer does not hang
// before it is refused. -1 with the reason otherwise.
int openForReading(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        error = errno == ENOENT ? path + ": no such file" : systemReason(path, errno);
    return fd;
}

// Whether an opened file is a regular file of at most maxBytes, made blocking for its reads;
// closes it and gives the reason otherwise. `size` is the size fstat gives.
bool checkOpened(int fd, const std::string& path, uint64_t maxBytes, uint64_t& size,
                 std::string& error) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = systemReason(path, errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + ": is " + kindOf(st.st_mode) + ", not a file";
        ::close(fd);
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = tooLargeReason(path, maxBytes);
        ::close(fd);
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

// The reads of readWholeFile on a file checkOpened passed; closes it.
bool readWholeOpened(int fd, uint64_t size, const std::string& path, std::vector<uint8_t>& bytes,
                     std::string& error, uint64_t maxBytes) {
    const auto tooLarge = [&] {
        error = tooLargeReason(path, maxBytes);
        ::close(fd);
        return false;
    };
    bytes.resize(static_cast<size_t>(size));
    size_t have = 0;
    // Reads up to n bytes at `to`; -1 on an error (the reason is set), 0 at the end.
    const auto readSome = [&](uint8_t* to, size_t n) -> ssize_t {
        for (;;) {
            const ssize_t got = ::read(fd, to, n);
            if (got >= 0 || errno != EINTR)
                return got;
        }
    };
    const auto failed = [&] {
        error = systemReason(path, errno);
        ::close(fd);
        bytes.clear();
        return false;
    };
    for (;;) {
        if (have == bytes.size()) {
            // The size fstat gave is read. A file may grow while it is read, or report no
            // size (/proc): a read into a small buffer tells whether there is more, so the
            // whole buffer is not grown (and filled with zeros) just to find the end.
            uint8_t probe[4096];
            const ssize_t n = readSome(probe, sizeof probe);
            if (n < 0)
                return failed();
            if (n == 0)
                break;
            if (bytes.size() + static_cast<size_t>(n) > maxBytes)
                return tooLarge();
            bytes.insert(bytes.end(), probe, probe + n);
            have = bytes.size();
            bytes.resize(
                std::min<uint64_t>(maxBytes + 1, std::max<size_t>(4096, bytes.size() * 2)));
            continue;
        }
        const ssize_t n = readSome(bytes.data() + have, bytes.size() - have);
        if (n < 0)
            return failed();
        if (n == 0)
            break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    if (have > maxBytes) {
        error = tooLargeReason(path, maxBytes);
        bytes.clear();
        return false;
    }
    bytes.resize(have);
    return true;
}

// The reads of readFileInPieces on a file checkOpened passed; closes it.
bool readPiecesOpened(int fd, const std::string& path,
                      const std::function<void(const uint8_t*, size_t)>& visit, std::string& error,
                      uint64_t maxBytes) {
    // One buffer per thread, small enough to stay in cache while its bytes are visited.
    constexpr size_t kPiece = 128 * 1024;
    thread_local std::unique_ptr<uint8_t[]> buffer(new uint8_t[kPiece]);
    uint64_t have = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kPiece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = systemReason(path, errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        // A file may grow while it is read, or report no size (/proc): it is read to its end.
        have += static_cast<uint64_t>(n);
        if (have > maxBytes) {
            error = tooLargeReason(path, maxBytes);
            ::close(fd);
            return false;
        }
        visit(buffer.get(), static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   uint64_t maxBytes) {
    bytes.clear();
    uint64_t size = 0;
    const int fd = openForReading(path, error);
    if (fd < 0 || !checkOpened(fd, path, maxBytes, size, error))
        return false;
    return readWholeOpened(fd, size, path, bytes, error, maxBytes);
}

bool readFileInPieces(const std::string& path,
                      const std::function<void(const uint8_t*, size_t)>& visit, std::string& error,
                      uint64_t maxBytes) {
    uint64_t size = 0;
    const int fd = openForReading(path, error);
    if (fd < 0 || !checkOpened(fd, path, maxBytes, size, error))
        return false;
    return readPiecesOpened(fd, path, visit, error, maxBytes);
}

std::string reasonOf(const std::string& error, const std::string& path) {
    const std::string prefix = path + ": ";
    return error.compare(0, prefix.size(), prefix) == 0 ? error.substr(prefix.size()) : error;
}

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemReason(path, errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = systemReason(path, n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) {
        error = systemReason(path, errno);
        return false;
    }
    return true;
}

std::string DiskFiles::fullPath(const std::string& path) const {
    if (root_.empty())
        return path;
    if (root_.back() == '/')
        return root_ + path;
    return root_ + "/" + path;
}

DiskFiles::~DiskFiles() {
    if (rootFolder_ >= 0)
        ::close(rootFolder_);
}

int DiskFiles::openInside(const std::string& fullPath, std::string& error) const {
    if (root_.empty())
        return openForReading(fullPath, error);
    const std::string prefix = root_.back() == '/' ? root_ : root_ + "/";
    if (fullPath.compare(0, prefix.size(), prefix) != 0) {
        error = fullPath + ": outside the asset root " + root_;
        return -1;
    }
    const std::string relative = fullPath.substr(prefix.size());
    if (relative.empty() || relative.front() == '/') {
        error = fullPath + ": not a relative path inside the asset root";
        return -1;
    }
    for (const auto& part : fs::path(relative)) {
        if (part == "..") {
            error = fullPath + ": leaves the asset root (\"..\")";
            return -1;
        }
    }
    // A symbolic link inside the tree may point anywhere: where the path really leads must
    // still be inside the root. The kernel can resolve the path without ever leaving the root
    // folder (openat2 with RESOLVE_BENEATH); when it opens the file that way, the file is
    // inside. Anything else (a missing file, an absolute link, a link out and back in, a
    // kernel without openat2) takes the long way below, which gives the reasons.
    std::error_code ec;
    fs::path realRoot;
    int rootFolder = -1;
    {
        std::lock_guard<std::mutex> lock(rootLock_);
        if (realRoot_.empty()) {
            realRoot_ = fs::canonical(root_, ec);
            if (ec) {
                realRoot_.clear();  // no root folder: the read fails as missing
            } else {
                rootFolder_ = ::open(realRoot_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            }
        }
        realRoot = realRoot_;
        rootFolder = rootFolder_;
    }
    if (realRoot.empty())
        return openForReading(fullPath, error);
#ifdef SYS_openat2
    if (rootFolder >= 0) {
        open_how how{};
        how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, rootFolder, relative.c_str(), &how, sizeof how);
        if (fd >= 0)
            return static_cast<int>(fd);
    }
#endif
    const fs::path real = fs::weakly_canonical(fullPath, ec);
    if (!ec) {
        const auto mismatch =
            std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
        if (mismatch.first != realRoot.end()) {
            error = fullPath + ": leads outside the asset root (to " + real.string() + ")";
            return -1;
        }
    }
    return openForReading(fullPath, error);
}

std::optional<std::vector<uint8_t>> DiskFiles::readFile(const std::string& fullPath) const {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = readWhole(fullPath, error);
    // A file that simply is not there is the caller's to report; every refusal is logged.
    if (!bytes && error != fullPath + ": no such file")
        logFormat("files", "%s", error.c_str());
    return bytes;
}

std::optional<std::vector<uint8_t>> DiskFiles::readFileQuietly(const std::string& fullPath) const {
    std::string error;
    return readWhole(fullPath, error);
}

std::optional<std::vector<uint8_t>> DiskFiles::readWhole(const std::string& fullPath,
                                                         std::string& error) const {
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    const int fd = openInside(fullPath, error);
    if (fd < 0 || !checkOpened(fd, fullPath, kMaxFileBytes, size, error) ||
        !readWholeOpened(fd, size, fullPath, bytes, error, kMaxFileBytes))
        return std::nullopt;
    return bytes;
}

bool DiskFiles::readPieces(const std::string& fullPath,
                           const std::function<void(const uint8_t*, size_t)>& visit) const {
    std::string error;
    uint64_t size = 0;
    const int fd = openInside(fullPath, error);
    if (fd < 0 || !checkOpened(fd, fullPath, kMaxFileBytes, size, error) ||
        !readPiecesOpened(fd, fullPath, visit, error, kMaxFileBytes)) {
        if (error != fullPath + ": no such file")
            logFormat("files", "%s", error.c_str());
        return false;
    }
    return true;
}

bool Files::readPieces(const std::string& fullPath,
                       const std::function<void(const uint8_t*, size_t)>& visit) const {
    const std::optional<std::vector<uint8_t>> bytes = readFile(fullPath);
    if (!bytes)
        return false;
    if (!bytes->empty())
        visit(bytes->data(), bytes->size());
    return true;
}

std::optional<std::vector<uint8_t>> MemoryFiles::readFile(const std::string& fullPath) const {
    const std::string prefix = "mem:/";
    if (fullPath.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    auto it = files_.find(fullPath.substr(prefix.size()));
    if (it == files_.end())
        return std::nullopt;
    return it->second;
}

}  // namespace engine
