// ShaderCompile: one headless GL context for the process, and a compile and link through the
// game's GL dispatch.
#include "forge/ShaderCompile.h"

#include <cstdlib>
#include <vector>

#include "graphics/gl/EglContext.h"
#include "graphics/gl/GLApi.h"

namespace forge {

namespace {

// One context for the process, kept to its end: tearing it down unloads Mesa's driver, which
// leaves allocations of its own behind.
gl::EglContext* context() {
    // Compiling draws nothing, so a tiny surface is enough. The static is set on the first call,
    // and a failed creation is kept as null and not tried again.
    static gl::EglContext* const made = gl::EglContext::create(16, 16).release();
    return made;
}

std::string trimmed(std::string log) {
    // Drivers tend to end a log with a line break, which would break up the diagnostic it is put
    // into.
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ' || log.back() == '\0'))
        log.pop_back();
    return log;
}

// Mesa names a line as "0:LINE(COLUMN): error: ...".
int lineOf(const std::string& log) {
    const size_t colon = log.find(':');
    if (colon == std::string::npos)
        return 0;
    // For "0:12(5): error" the first colon is followed by 12 and atoi stops at the bracket. Text
    // without a number there gives 0, the value for no line.
    return std::atoi(log.c_str() + colon + 1);
}

std::string shaderLog(gl::Api& g, gl::Uint shader) {
    // Zero-filled, so the buffer reads as an empty string if the driver writes nothing. Longer
    // logs are cut to fit.
    std::vector<char> log(4096, '\0');
    g.getShaderInfoLog(shader, static_cast<gl::Sizei>(log.size()), nullptr, log.data());
    return trimmed(log.data());
}

}  // namespace

bool headlessGLAvailable() {
    return context() != nullptr && context()->makeCurrent();
}

ShaderProblem compileProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    ShaderProblem problem;
    // Answers stage none here, the same as for a good program, so a caller that needs to tell them
    // apart asks headlessGLAvailable first.
    if (!headlessGLAvailable())
        return problem;
    gl::ScopedApi use(&context()->api());
    gl::Api& g = gl::api();
    gl::Uint shaders[2] = {0, 0};
    const std::string* sources[2] = {&vertexSource, &fragmentSource};
    const gl::Enum types[2] = {gl::VERTEX_SHADER, gl::FRAGMENT_SHADER};
    // Stops after a failed vertex shader, leaving the second handle 0, so the first problem is the
    // one reported.
    for (int i = 0; i < 2 && problem.stage == ShaderProblem::none; ++i) {
        shaders[i] = g.createShader(types[i]);
        const char* text = sources[i]->c_str();
        const gl::Int length = static_cast<gl::Int>(sources[i]->size());
        g.shaderSource(shaders[i], 1, &text, &length);
        g.compileShader(shaders[i]);
        gl::Int compiled = 0;
        g.getShaderiv(shaders[i], gl::COMPILE_STATUS, &compiled);
        if (!compiled) {
            problem.stage = i == 0 ? ShaderProblem::vertex : ShaderProblem::fragment;
            problem.message = shaderLog(g, shaders[i]);
            problem.line = lineOf(problem.message);
        }
    }
    if (problem.stage == ShaderProblem::none) {
        const gl::Uint program = g.createProgram();
        g.attachShader(program, shaders[0]);
        g.attachShader(program, shaders[1]);
        g.linkProgram(program);
        gl::Int linked = 0;
        g.getProgramiv(program, gl::LINK_STATUS, &linked);
        if (!linked) {
            std::vector<char> log(4096, '\0');
            g.getProgramInfoLog(program, static_cast<gl::Sizei>(log.size()), nullptr, log.data());
            problem.stage = ShaderProblem::link;
            problem.message = trimmed(log.data());
        }
        g.deleteProgram(program);
    }
    // The program is already deleted, so no attachment keeps the shaders alive. A handle of 0 was
    // never created.
    for (gl::Uint s : shaders) {
        if (s != 0)
            g.deleteShader(s);
    }
    return problem;
}

}  // namespace forge
