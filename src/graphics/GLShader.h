// A GL program with the locations of its uniforms and attributes: GLShader holds the matrix
// uniforms and the position attribute; GLShaderColor adds a colour attribute (flat-coloured
// primitives), GLShaderTexture a texture coordinate and a colour (textured, tinted quads).
// Attribute arrays are enabled when they are linked, so drawing needs no further call.
#pragma once

#include <string>

class GLMatrix;

class GLShader {
public:
    GLShader();                                  // empty: no program
    explicit GLShader(const std::string& path);  // from a shader file
    GLShader(const std::string& vertexSource, const std::string& fragmentSource);
    explicit GLShader(unsigned int program);  // adopts an existing program
    virtual ~GLShader();                      // deletes the program

    GLShader(const GLShader&) = delete;
    GLShader& operator=(const GLShader&) = delete;

    void use() const;
    unsigned int getProgram() const { return program; }

    void linkUniformPMW(const std::string& name);
    void linkUniformProjection(const std::string& name);
    void linkUniformModelView(const std::string& name);
    void linkUniformWorld(const std::string& name);
    // Looks up the attribute, stores its location and enables its array.
    void linkAttribPosition(const std::string& name);

    // Upload one 4 x 4 matrix (16 floats, column-major, not transposed). Nothing happens for a
    // uniform that was not linked or is not in the program.
    void PMWUniformMatrix(const float* m) const;
    void PMWUniformMatrix(const GLMatrix& m) const;
    void projectionUniformMatrix(const GLMatrix& m) const;
    void modelViewUniformMatrix(const GLMatrix& m) const;
    void worldUniformMatrix(const GLMatrix& m) const;

    // Points the position attribute at client memory (floats, not normalised).
    void positionVertexAttrib(int size, int stride, const void* pointer) const;

    int getUniformPMW() const { return uniformPMW; }
    int getAttribPosition() const { return attribPosition; }

protected:
    // Looks up an attribute and enables its array; -1 when the program has no such attribute.
    int linkAttrib(const std::string& name) const;
    static void vertexAttrib(int location, int size, int stride, const void* pointer);
    static void uniformMatrix(int location, const float* m);

    unsigned int program = 0;
    int uniformPMW = -1;
    int uniformProjection = -1;
    int uniformModelView = -1;
    int uniformWorld = -1;
    int attribPosition = -1;
};

class GLShaderColor : public GLShader {
public:
    using GLShader::GLShader;

    void linkAttribColor(const std::string& name);
    void colorVertexAttrib(int size, int stride, const void* pointer) const;
    int getAttribColor() const { return attribColor; }

private:
    int attribColor = -1;
};

class GLShaderTexture : public GLShader {
public:
    using GLShader::GLShader;

    void linkAttribCoord(const std::string& name);
    void linkAttribColor(const std::string& name);
    void coordVertexAttrib(int size, int stride, const void* pointer) const;
    void colorVertexAttrib(int size, int stride, const void* pointer) const;
    int getAttribCoord() const { return attribCoord; }
    int getAttribColor() const { return attribColor; }

    // The per-vertex blend way (one float: 0 plain, 1 premultiplied, 2 premultiplied additive).
    // A program without the attribute answers -1 and is only ever fed plain quads.
    void linkAttribBlend(const std::string& name);
    void blendVertexAttrib(int stride, const void* pointer) const;
    int getAttribBlend() const { return attribBlend; }

private:
    int attribCoord = -1;
    int attribColor = -1;
    int attribBlend = -1;
};
