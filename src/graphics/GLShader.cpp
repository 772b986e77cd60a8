// Programs with their uniform and attribute locations.
#include "graphics/GLShader.h"

#include "graphics/GLMatrix.h"
#include "graphics/OpenShader.h"
#include "graphics/gl/GLApi.h"

// Keeps a GL program handle together with the locations a draw needs. The link calls look names up
// and store the results; the upload and pointer calls then pass those locations to GL, and skip a
// location still at -1. So linking comes first, and use() has to precede the matrix uploads,
// because GL writes uniforms into the program in use. The derived classes add further attribute
// locations on top of the same protected helpers.
GLShader::GLShader() = default;

GLShader::GLShader(const std::string& path) : program(OpenShader::load(path)) {}

GLShader::GLShader(const std::string& vertexSource, const std::string& fragmentSource)
    : program(OpenShader::load(vertexSource, fragmentSource)) {}

GLShader::GLShader(unsigned int program) : program(program) {}

GLShader::~GLShader() {
    // Zero means there is no program. An adopted handle is deleted here like a loaded one, so the
    // object owns it from construction on.
    if (program)
        gl::api().deleteProgram(program);
}

void GLShader::use() const {
    // An empty shader binds program 0, which unbinds the current one.
    gl::api().useProgram(program);
}

void GLShader::linkUniformPMW(const std::string& name) {
    uniformPMW = gl::api().getUniformLocation(program, name.c_str());
}

void GLShader::linkUniformProjection(const std::string& name) {
    uniformProjection = gl::api().getUniformLocation(program, name.c_str());
}

void GLShader::linkUniformModelView(const std::string& name) {
    uniformModelView = gl::api().getUniformLocation(program, name.c_str());
}

void GLShader::linkUniformWorld(const std::string& name) {
    uniformWorld = gl::api().getUniformLocation(program, name.c_str());
}

void GLShader::linkAttribPosition(const std::string& name) {
    attribPosition = linkAttrib(name);
}

int GLShader::linkAttrib(const std::string& name) const {
    const int location = gl::api().getAttribLocation(program, name.c_str());
    // The test keeps -1 from being cast to a huge unsigned index. The enabled state belongs to the
    // GL context, not to this program, so it stays on when another program is used.
    if (location >= 0)
        gl::api().enableVertexAttribArray(static_cast<gl::Uint>(location));
    return location;
}

void GLShader::uniformMatrix(int location, const float* m) {
    if (location >= 0)
        gl::api().uniformMatrix4fv(location, 1, false, m);
}

void GLShader::vertexAttrib(int location, int size, int stride, const void* pointer) {
    if (location < 0)
        return;
    // With client memory GL keeps the pointer and reads through it at the draw call, so the data
    // must stay alive and unmoved until then. The stride is in bytes.
    gl::api().vertexAttribPointer(static_cast<gl::Uint>(location), size, gl::FLOAT, false, stride,
                                  pointer);
}

void GLShader::PMWUniformMatrix(const float* m) const {
    uniformMatrix(uniformPMW, m);
}
void GLShader::PMWUniformMatrix(const GLMatrix& m) const {
    uniformMatrix(uniformPMW, m.m);
}
void GLShader::projectionUniformMatrix(const GLMatrix& m) const {
    uniformMatrix(uniformProjection, m.m);
}
void GLShader::modelViewUniformMatrix(const GLMatrix& m) const {
    uniformMatrix(uniformModelView, m.m);
}
void GLShader::worldUniformMatrix(const GLMatrix& m) const {
    uniformMatrix(uniformWorld, m.m);
}

void GLShader::positionVertexAttrib(int size, int stride, const void* pointer) const {
    vertexAttrib(attribPosition, size, stride, pointer);
}

void GLShaderColor::linkAttribColor(const std::string& name) {
    attribColor = linkAttrib(name);
}

void GLShaderColor::colorVertexAttrib(int size, int stride, const void* pointer) const {
    vertexAttrib(attribColor, size, stride, pointer);
}

void GLShaderTexture::linkAttribCoord(const std::string& name) {
    attribCoord = linkAttrib(name);
}

void GLShaderTexture::linkAttribColor(const std::string& name) {
    attribColor = linkAttrib(name);
}

void GLShaderTexture::coordVertexAttrib(int size, int stride, const void* pointer) const {
    vertexAttrib(attribCoord, size, stride, pointer);
}

void GLShaderTexture::colorVertexAttrib(int size, int stride, const void* pointer) const {
    vertexAttrib(attribColor, size, stride, pointer);
}

void GLShaderTexture::linkAttribBlend(const std::string& name) {
    attribBlend = linkAttrib(name);
}

void GLShaderTexture::blendVertexAttrib(int stride, const void* pointer) const {
    // One float per vertex, hence the fixed size of 1.
    vertexAttrib(attribBlend, 1, stride, pointer);
}
