// Writer of shader files: one vertex and one fragment shader joined into the text the drawing
// context reads, "[VERTEX]", a line break, the vertex source, "[/VERTEX]", then the same for
// "[FRAGMENT]". The reader gives back exactly the sources written.
#pragma once

#include <string>
#include <vector>

namespace assetkit {

// One program of the game: its sources under content/shaders/ and its runtime file.
struct ShaderProgram {
    std::string source;   // "Color": Color.vert and Color.frag
    std::string runtime;  // "Color_mac.glsl", written under base/shaders/
};

class ShaderWriter {
public:
    // The programs the drawing context loads.
    static const std::vector<ShaderProgram>& programs();

    // The shader file text. Empty, with the reason in `error`, when a source is empty or holds
    // one of the section tags (the reader would cut it there).
    static std::string write(const std::string& vertex, const std::string& fragment,
                             std::string* error = nullptr);

    // Reads <dir>/<name>.vert and .frag and writes the shader file to outPath. On failure
    // answers false with "file: what is wrong" in `error`.
    static bool writeFile(const std::string& sourceDir, const std::string& name,
                          const std::string& outPath, std::string* error = nullptr);
    // writeFile for every program, into outDir (normally <asset root>/base/shaders).
    static bool writeAll(const std::string& sourceDir, const std::string& outDir,
                         std::string* error = nullptr);
};

}  // namespace assetkit
