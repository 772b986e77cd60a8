// A private source folder for the targets of the content compiler's file readers: each input
// is written to a file there and read back through a BuildContext, as a build reads content/.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "forge/BuildContext.h"
#include "forge/Diagnostics.h"
#include "forge/OutputTree.h"

class ForgeSandbox {
public:
    ForgeSandbox() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orchard-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root_ = pattern;
    }
    ~ForgeSandbox() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes `relative` (e.g. "sprites/fuzz.txt") under the sandbox's root.
    void put(const std::string& relative, const uint8_t* data, size_t size) {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    void put(const std::string& relative, const std::string& text) {
        put(relative, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// A build context over the sandbox that keeps its diagnostics and outputs to itself.
struct SandboxBuild {
    explicit SandboxBuild(const ForgeSandbox& box) : ctx(box.root(), tree, diag, progress) {}
    forge::OutputTree tree;
    forge::Diagnostics diag;
    forge::Progress progress;
    forge::BuildContext ctx;
};
