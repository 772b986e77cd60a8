// Compiles and links a shader program on headless GL (EGL on Mesa), as the drawing context
// will on the device, so that the build refuses code the game could not run: a shader that
// fails there ends the game without naming its file.
#pragma once

#include <string>

namespace forge {

struct ShaderProblem {
    enum Stage { none, vertex, fragment, link };
    Stage stage = none;
    int line = 0;         // the source line the compiler names, 0 when it names none
    std::string message;  // the compiler's or linker's log
};

// False when no headless GL context can be made on this machine (then nothing is checked).
bool headlessGLAvailable();

// Compiles both sources and links them; a problem has stage none when the program is good.
ShaderProblem compileProgram(const std::string& vertexSource, const std::string& fragmentSource);

}  // namespace forge
