// forge build compiles every shader on headless GL: a shader that does not compile, or a
// program that does not link, fails the build at its file and line with the compiler's words.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/TempDir.h"
#include "forge/Commands.h"
#include "forge/ShaderCompile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kShaders = fs::path(ORCHARD_SOURCE_DIR) / "content" / "shaders";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Built {
    int status;
    std::string err;
};

// The content's shaders with `file` replaced by `text`, built.
Built buildShaders(const TempDir& dir, const std::string& file, const std::string& text) {
    const fs::path src = dir.path() / "src";
    fs::create_directories(src / "shaders");
    for (const auto& e : fs::directory_iterator(kShaders)) {
        fs::copy_file(e.path(), src / "shaders" / e.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
    std::ofstream(src / "shaders" / file, std::ios::binary | std::ios::trunc) << text;
    std::ostringstream out, err;
    const int status =
        forge::runForge({"build", src.string(), "-o", dir.file("out"), "--quiet"}, out, err);
    return {status, err.str()};
}

TEST(ForgeShaders, AShaderThatDoesNotCompileOrLinkFailsTheBuildAtItsFileAndLine) {
    if (!forge::headlessGLAvailable())
        GTEST_SKIP() << "no headless GL on this machine";
    const std::string good = readAll(kShaders / "Texture.frag");
    {
        TempDir dir;
        std::string broken = good;
        // The sampled colour times a name nothing declares.
        broken.replace(broken.find("v_Color * "), 10, "v_Colour * ");
        const Built b = buildShaders(dir, "Texture.frag", broken);
        EXPECT_EQ(b.status, 1);
        const int line =
            1 + static_cast<int>(std::count(good.begin(), good.begin() + good.find("v_Color * "), '\n'));
        const std::string at = (dir.path() / "src" / "shaders" / "Texture.frag").generic_string() +
                               ":" + std::to_string(line) + ": does not compile: ";
        EXPECT_NE(b.err.find(at), std::string::npos) << b.err;
        EXPECT_NE(b.err.find("v_Colour"), std::string::npos) << b.err;
        EXPECT_FALSE(fs::exists(dir.path() / "out")) << "nothing is written";
    }
    {
        TempDir dir;
        // A varying the vertex shader never writes: each compiles, the program does not link.
        std::string unmatched = good;
        unmatched.replace(unmatched.find("varying vec4 v_Color;"), 21,
                          "varying vec4 v_Color;\nvarying vec4 v_Extra;");
        unmatched.replace(unmatched.find("v_Color * "), 10, "v_Color * v_Extra * ");
        const Built b = buildShaders(dir, "Texture.frag", unmatched);
        EXPECT_EQ(b.status, 1);
        EXPECT_NE(b.err.find("/shaders/Texture: the program does not link: "), std::string::npos)
            << b.err;
    }
    TempDir dir;
    EXPECT_EQ(buildShaders(dir, "Texture.frag", good).status, 0);
}

}  // namespace
