// Shader programs on Mesa: the game's two programs build from their shader files, and a
// program that does not compile or link ends the process with status 1 after printing the
// compiler's or linker's log.
#include <gtest/gtest.h>

#include "fixtures/RenderHarness.h"
#include "graphics/GLShader.h"
#include "graphics/GraphicsGL.h"
#include "graphics/OpenShader.h"
#include "graphics/gl/GLApi.h"

namespace {

using ShaderRender = RenderTest;

const char* kVertex =
    "attribute vec4 a_Position;\n"
    "void main() { gl_Position = a_Position; }\n";

TEST_F(ShaderRender, GameProgramsBuildAndLinkTheirNames) {
    ASSERT_TRUE(GraphicsGL::isInitialised());
    EXPECT_NE(GraphicsGL::shaderColor->getProgram(), 0u);
    EXPECT_GE(GraphicsGL::shaderColor->getUniformPMW(), 0);
    EXPECT_GE(GraphicsGL::shaderColor->getAttribPosition(), 0);
    EXPECT_GE(GraphicsGL::shaderColor->getAttribColor(), 0);
    EXPECT_GE(GraphicsGL::shaderTexture->getUniformPMW(), 0);
    EXPECT_GE(GraphicsGL::shaderTexture->getAttribPosition(), 0);
    EXPECT_GE(GraphicsGL::shaderTexture->getAttribCoord(), 0);
    EXPECT_GE(GraphicsGL::shaderTexture->getAttribColor(), 0);
}

TEST_F(ShaderRender, ProgramFromSourcesIsMadeCurrent) {
    GLShader shader(kVertex, "precision mediump float;\nvoid main() { gl_FragColor = vec4(1); }\n");
    gl::Int current = 0;
    gl::api().getIntegerv(gl::CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<unsigned int>(current), shader.getProgram());
}

TEST_F(ShaderRender, SyntaxErrorInTheFragmentEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string broken = "[VERTEX]\n" + std::string(kVertex) +
                               "[/VERTEX]\n[FRAGMENT]\nvoid main() { gl_FragColor = ; }\n"
                               "[/FRAGMENT]\n";
    harness->files().put("base/shaders/broken.glsl",
                         std::vector<uint8_t>(broken.begin(), broken.end()));
    EXPECT_EXIT(OpenShader::load("base/shaders/broken.glsl"), ::testing::ExitedWithCode(1),
                "the fragment shader does not compile: .*error");
}

TEST_F(ShaderRender, ProgramThatDoesNotLinkEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fragment shader reads a varying that the vertex shader never writes.
    const std::string fragment =
        "precision mediump float;\nvarying vec4 v_Missing;\n"
        "void main() { gl_FragColor = v_Missing; }\n";
    EXPECT_EXIT(OpenShader::load(kVertex, fragment), ::testing::ExitedWithCode(1),
                "the program does not link");
}

}  // namespace
