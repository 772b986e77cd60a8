// Reads a shader file and builds a GL program from it. A shader file is text holding a vertex
// shader between "[VERTEX]" and "[/VERTEX]" and a fragment shader between "[FRAGMENT]" and
// "[/FRAGMENT]", in either order; the line break right after each opening tag is not part of
// the source and text outside the sections is ignored.
//
// A build failure is fatal, as the game cannot draw without its programs: the compiler's or
// linker's log (at most 256 bytes) goes to standard output and the process exits with status 1.
// A file without one of the sections (or that cannot be read) fails the same way, with a
// logged reason naming the file.
#pragma once

#include <string>

class OpenShader {
public:
    static constexpr const char* kVertexOpen = "[VERTEX]";
    static constexpr const char* kVertexClose = "[/VERTEX]";
    static constexpr const char* kFragmentOpen = "[FRAGMENT]";
    static constexpr const char* kFragmentClose = "[/FRAGMENT]";

    // The program built from a shader file (a resource path, read through the file layer).
    static unsigned int load(const std::string& path);
    // The program built from two sources.
    static unsigned int load(const std::string& vertexSource, const std::string& fragmentSource);
    // Compiles both, links them into a program and makes it current.
    static unsigned int compileShaders(const std::string& vertexSource,
                                       const std::string& fragmentSource);
    // One compiled shader of the given GL type (VERTEX_SHADER or FRAGMENT_SHADER).
    static unsigned int compileShader(const std::string& source, unsigned int type);

    // Splits the text of a shader file into its two sources. Answers false, with the reason in
    // `error`, when a section is missing, has no closing tag, or closes before it opens.
    static bool extractSections(const std::string& text, std::string& vertex, std::string& fragment,
                                std::string& error);

private:
    // Prints the log and ends the process (status 1).
    [[noreturn]] static void fail(const std::string& what, const std::string& log);
};
