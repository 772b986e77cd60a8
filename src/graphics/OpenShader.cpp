// Shader file reading and program building.
#include "graphics/OpenShader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/InputStream.h"
#include "engine/Log.h"
#include "graphics/gl/GLApi.h"

namespace {

// Turns the text of a shader file, or two ready sources, into a linked GL program that is also
// made current. Text is cut into its two sections, each source is compiled, and the pair is
// linked. Errors in cutting come back as a message, while compile and link errors are found by
// asking GL for a status. All of them end in one routine that does not return, so later steps can
// rely on earlier ones having worked. GL calls need a current context.
constexpr const char* kTag = "shader";
constexpr int kLogSize = 256;

// The text of one section: after the opening tag and its line break, up to the closing tag
// that follows it.
bool section(const std::string& text, const char* open, const char* close, std::string& out,
             std::string& error) {
    const size_t at = text.find(open);
    if (at == std::string::npos) {
        error = std::string("no ") + open + " section";
        return false;
    }
    size_t start = at + std::strlen(open);
    // The two-byte break is tested first; otherwise "\r\n" would lose only its "\r". With
    // "[VERTEX]\r\nvoid" at offset 0, start goes from 8 to 10, the "v".
    if (text.compare(start, 2, "\r\n") == 0) {
        start += 2;
    } else if (start < text.size() && (text[start] == '\n' || text[start] == '\r')) {
        start += 1;
    }
    // Searching from start skips a closing tag that stands before the opening one.
    const size_t end = text.find(close, start);
    if (end == std::string::npos) {
        error = std::string("the ") + open + " section has no " + close;
        return false;
    }
    out = text.substr(start, end - start);
    return true;
}

}  // namespace

bool OpenShader::extractSections(const std::string& text, std::string& vertex,
                                 std::string& fragment, std::string& error) {
    // Each search covers the whole text, which is why the sections may come in either order. If
    // only the fragment section fails, vertex has already been filled.
    return section(text, kVertexOpen, kVertexClose, vertex, error) &&
           section(text, kFragmentOpen, kFragmentClose, fragment, error);
}

unsigned int OpenShader::load(const std::string& path) {
    InputStream in;
    in.open(path);
    const std::vector<uint8_t>& bytes = in.bytes();
    const std::string text(bytes.begin(), bytes.end());
    std::string vertex, fragment, error;
    if (!extractSections(text, vertex, fragment, error)) {
        engine::logFormat(kTag, "%s: %s", path.c_str(), error.c_str());
        // Does not return, so half-filled sources never reach the compiler.
        fail(path, error);
    }
    return compileShaders(vertex, fragment);
}

unsigned int OpenShader::load(const std::string& vertexSource, const std::string& fragmentSource) {
    return compileShaders(vertexSource, fragmentSource);
}

unsigned int OpenShader::compileShaders(const std::string& vertexSource,
                                        const std::string& fragmentSource) {
    gl::Api& g = gl::api();
    const gl::Uint vertex = compileShader(vertexSource, gl::VERTEX_SHADER);
    const gl::Uint fragment = compileShader(fragmentSource, gl::FRAGMENT_SHADER);
    const gl::Uint program = g.createProgram();
    g.attachShader(program, vertex);
    g.attachShader(program, fragment);
    g.linkProgram(program);
    // The program keeps what it needs; the shader objects go once it is linked.
    g.deleteShader(vertex);
    g.deleteShader(fragment);
    // Starting at 0 makes a query that writes nothing count as a failure.
    gl::Int linked = 0;
    g.getProgramiv(program, gl::LINK_STATUS, &linked);
    if (!linked) {
        char log[kLogSize] = {};
        // The limit includes the terminating zero, leaving 255 characters of message.
        g.getProgramInfoLog(program, kLogSize, nullptr, log);
        fail("the program does not link", log);
    }
    g.useProgram(program);
    // The caller owns the program; nothing here deletes it.
    return program;
}

unsigned int OpenShader::compileShader(const std::string& source, unsigned int type) {
    gl::Api& g = gl::api();
    const gl::Uint shader = g.createShader(type);
    const char* text = source.c_str();
    // With an explicit length, GL does not look for a terminating zero.
    const gl::Int length = static_cast<gl::Int>(source.size());
    g.shaderSource(shader, 1, &text, &length);
    g.compileShader(shader);
    gl::Int compiled = 0;
    g.getShaderiv(shader, gl::COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[kLogSize] = {};
        g.getShaderInfoLog(shader, kLogSize, nullptr, log);
        fail(type == gl::VERTEX_SHADER ? "the vertex shader does not compile"
                                       : "the fragment shader does not compile",
             log);
    }
    return shader;
}

void OpenShader::fail(const std::string& what, const std::string& log) {
    engine::logFormat(kTag, "%s: %s", what.c_str(), log.c_str());
    std::fputs(log.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // Static objects are still destroyed on exit, but locals of the calling functions are not.
    std::exit(1);
}
