// Shader file writing.
#include "assetkit/ShaderWriter.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace assetkit {

namespace {

// Joins a vertex and a fragment source into one tagged text and stores it. writeAll walks the
// programs() table and calls writeFile, which reads both sources, lets write check and join them,
// and opens the output only after that, so a refused source leaves an existing output file
// untouched. Failures come back as false or an empty string, with the reason put into `error` when
// it is given.
const char* const kTags[] = {"[VERTEX]", "[/VERTEX]", "[FRAGMENT]", "[/FRAGMENT]"};

// A file that cannot be opened gives nullopt, while an empty file gives an empty string that check
// refuses later with its own message. Binary mode keeps the line ends as they are on disk.
std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool check(const std::string& source, const char* what, std::string* error) {
    if (source.empty()) {
        if (error)
            *error = std::string("the ") + what + " source is empty";
        return false;
    }
    // The four tags are refused in both sources, so a vertex source holding "[FRAGMENT]" fails
    // too. The search covers comments in the shader text as well.
    for (const char* tag : kTags) {
        if (source.find(tag) != std::string::npos) {
            if (error)
                *error = std::string("the ") + what + " source holds the tag " + tag;
            return false;
        }
    }
    return true;
}

}  // namespace

const std::vector<ShaderProgram>& ShaderWriter::programs() {
    static const std::vector<ShaderProgram> list = {
        {"Color", "Color_mac.glsl"},
        {"Texture", "Texture_mac.glsl"},
    };
    return list;
}

std::string ShaderWriter::write(const std::string& vertex, const std::string& fragment,
                                std::string* error) {
    // The vertex source is tested first and the fragment source is skipped when it fails, so
    // `error` holds one reason. A good result has at least the tags in it, which is why empty can
    // stand for failure.
    if (!check(vertex, "vertex", error) || !check(fragment, "fragment", error))
        return {};
    // The reader drops the one line break after each opening tag, so the sources come back
    // byte for byte.
    return "[VERTEX]\n" + vertex + "[/VERTEX]\n[FRAGMENT]\n" + fragment + "[/FRAGMENT]\n";
}

bool ShaderWriter::writeFile(const std::string& sourceDir, const std::string& name,
                             const std::string& outPath, std::string* error) {
    // With an empty folder the name is used relative to the working directory; a leading "/" would
    // point to the root.
    const std::string base = sourceDir.empty() ? name : sourceDir + "/" + name;
    const auto vertex = readText(base + ".vert");
    if (!vertex) {
        if (error)
            *error = base + ".vert: cannot be read";
        return false;
    }
    const auto fragment = readText(base + ".frag");
    if (!fragment) {
        if (error)
            *error = base + ".frag: cannot be read";
        return false;
    }
    // A local string takes the reason, so that the source's base path can be put in front of it.
    std::string reason;
    const std::string text = write(*vertex, *fragment, &reason);
    if (text.empty()) {
        if (error)
            *error = base + ": " + reason;
        return false;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered text, so the test has to come after it to catch a write that
    // fails late. A failed open is caught here too, as the stream stays in its failed state.
    out.close();
    if (!out) {
        if (error)
            *error = outPath + ": cannot be written";
        return false;
    }
    return true;
}

bool ShaderWriter::writeAll(const std::string& sourceDir, const std::string& outDir,
                            std::string* error) {
    for (const ShaderProgram& p : programs()) {
        // Stops at the first failure; files written before it stay in place.
        if (!writeFile(sourceDir, p.source, outDir + "/" + p.runtime, error))
            return false;
    }
    return true;
}

}  // namespace assetkit
