// Shader files: splitting the two sections, the writer's round trip, and programs built from
// files through the file layer on the null back end; a file without its sections ends the
// process like a failed compile.
#include <gtest/gtest.h>

#include <fstream>

#include "assetkit/ShaderWriter.h"
#include "engine/Services.h"
#include "fixtures/TempDir.h"
#include "graphics/GLShader.h"
#include "graphics/OpenShader.h"
#include "graphics/gl/NullApi.h"

namespace {

// Checks how a shader file's text is cut into vertex and fragment sources, and how the writer
// produces such text. The tables go through split, which runs OpenShader::extractSections and
// hands back its result with both sources. The writer tests feed ShaderWriter output into the same
// helper, so writer and reader are held to one format. The last two tests swap the file service
// for a local one, then build programs through it or expect the process to exit.
struct Split {
    bool ok;
    std::string vertex, fragment;
};

// The error text stays local, so callers see only ok. The check here is non-fatal: a refusal
// without a message fails the test but still returns the result.
Split split(const std::string& text) {
    Split s{false, "", ""};
    std::string error;
    s.ok = OpenShader::extractSections(text, s.vertex, s.fragment, error);
    if (!s.ok) {
        EXPECT_FALSE(error.empty()) << "a refusal says why";
    }
    return s;
}

TEST(ShaderSections, WellFormedFilesInEitherOrder) {
    struct Case {
        const char* what;
        std::string text;
        std::string vertex, fragment;
    };
    // Exactly one line break after an opening tag is dropped, and CRLF counts as one; breaks
    // before the closing tag belong to the source. So "[VERTEX]\r\nV\r\n[/VERTEX]" yields "V\r\n".
    const Case cases[] = {
        {"vertex first", "[VERTEX]\nvoid v(){}\n[/VERTEX]\n[FRAGMENT]\nvoid f(){}\n[/FRAGMENT]\n",
         "void v(){}\n", "void f(){}\n"},
        {"fragment first", "[FRAGMENT]\nF[/FRAGMENT][VERTEX]\nV[/VERTEX]", "V", "F"},
        {"text outside is ignored",
         "// header\n[VERTEX]\nV[/VERTEX] junk [FRAGMENT]\nF[/FRAGMENT] tail", "V", "F"},
        {"CRLF after the tag", "[VERTEX]\r\nV\r\n[/VERTEX][FRAGMENT]\r\nF[/FRAGMENT]", "V\r\n",
         "F"},
        {"only one line break is dropped", "[VERTEX]\n\nV[/VERTEX][FRAGMENT]\nF[/FRAGMENT]", "\nV",
         "F"},
        {"no line break: nothing dropped", "[VERTEX]V[/VERTEX][FRAGMENT]F[/FRAGMENT]", "V", "F"},
        {"a closing tag before the opening one is passed over",
         "[/VERTEX][VERTEX]\nV[/VERTEX][FRAGMENT]\nF[/FRAGMENT]", "V", "F"},
    };
    for (const Case& c : cases) {
        const Split s = split(c.text);
        EXPECT_TRUE(s.ok) << c.what;
        EXPECT_EQ(s.vertex, c.vertex) << c.what;
        EXPECT_EQ(s.fragment, c.fragment) << c.what;
    }
}

TEST(ShaderSections, MissingOrUnclosedSectionsAreRefused) {
    const char* cases[] = {
        "",
        "void main() {}",
        "[VERTEX]\nV[/VERTEX]",                          // no fragment section
        "[FRAGMENT]\nF[/FRAGMENT]",                      // no vertex section
        "[VERTEX]\nV[FRAGMENT]\nF[/FRAGMENT]",           // vertex never closed
        "[VERTEX]\nV[/VERTEX][FRAGMENT]\nF",             // fragment never closed
        "[/FRAGMENT][VERTEX]\nV[/VERTEX][FRAGMENT]\nF",  // its only close comes before it
        "[VERTEX]",                                      // a tag at the very end
    };
    for (const char* text : cases) EXPECT_FALSE(split(text).ok) << text;
}

TEST(ShaderWriter, RoundTripGivesBackTheSourcesByteForByte) {
    // The writer puts its own line break after the tag and the reader drops just that one, so a
    // source that begins with "\n" or "\r\n" keeps it.
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"attribute vec4 a;\nvoid main(){gl_Position=a;}\n", "void main(){}\n"},
        {"\nstarts with a blank line", "no final line break"},
        {"\r\nwindows\r\n", "x"},
    };
    for (const auto& [vertex, fragment] : sources) {
        const std::string text = assetkit::ShaderWriter::write(vertex, fragment);
        ASSERT_FALSE(text.empty());
        // With a start position of 0, rfind can match only at index 0, which makes this a
        // starts-with test.
        EXPECT_EQ(text.rfind("[VERTEX]\n", 0), 0u);
        const Split s = split(text);
        EXPECT_TRUE(s.ok);
        EXPECT_EQ(s.vertex, vertex);
        EXPECT_EQ(s.fragment, fragment);
    }
}

// A tag inside a source would end or confuse its section: "v [/VERTEX] v" would read back as "v ".
// A GLSL comment gives no cover, since the reader looks at plain text. Refusal is an empty result
// plus a message.
TEST(ShaderWriter, RefusesSourcesTheReaderWouldCut) {
    for (const auto& [vertex, fragment] : std::vector<std::pair<std::string, std::string>>{
             {"", "f"}, {"v", ""}, {"v [/VERTEX] v", "f"}, {"v", "// [FRAGMENT]"}}) {
        std::string error;
        EXPECT_TRUE(assetkit::ShaderWriter::write(vertex, fragment, &error).empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(ShaderWriter, WritesTheGameProgramsFromContent) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(assetkit::ShaderWriter::writeAll(ORCHARD_SOURCE_DIR "/content/shaders",
                                                 dir.path().string(), &error))
        << error;
    // Rooted at the temporary directory, so the bare file names below resolve to what writeAll has
    // just written. It is declared before the scoped services and so outlives them.
    engine::DiskFiles disk(dir.path().string());
    engine::Services s = engine::services();
    s.files = &disk;
    engine::ScopedServices services(s);
    gl::NullApi null;
    gl::ScopedApi scoped(&null);
    for (const char* file : {"Color_mac.glsl", "Texture_mac.glsl"}) {
        std::ifstream in(dir.file(file), std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const Split parts = split(text);
        EXPECT_TRUE(parts.ok) << file;
        EXPECT_NE(parts.vertex.find("u_PMW"), std::string::npos) << file;
        EXPECT_NE(parts.vertex.find("a_Position"), std::string::npos) << file;
        GLShader shader(file);  // through the file layer, as the drawing context loads it
        EXPECT_NE(shader.getProgram(), 0u) << file;
    }
    EXPECT_FALSE(assetkit::ShaderWriter::writeFile(dir.path().string(), "Nothing",
                                                   dir.file("x.glsl"), &error));
    EXPECT_NE(error.find("Nothing.vert"), std::string::npos);
}

TEST(ShaderFileDeathTest, FileWithoutSectionsEndsTheProcessLikeAFailedCompile) {
    // The threadsafe style runs the test again from its start in a child process, so the files and
    // services set up here exist there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::MemoryFiles files;
    files.put("base/shaders/plain.glsl", {'v', 'o', 'i', 'd'});
    engine::Services s = engine::services();
    s.files = &files;
    engine::ScopedServices services(s);
    // The pattern is a regular expression matched against stderr, hence the escaped brackets.
    EXPECT_EXIT(OpenShader::load("base/shaders/plain.glsl"), ::testing::ExitedWithCode(1),
                "base/shaders/plain.glsl: no \\[VERTEX\\] section");
    EXPECT_EXIT(OpenShader::load("base/shaders/missing.glsl"), ::testing::ExitedWithCode(1),
                "missing.glsl");
}

}  // namespace
