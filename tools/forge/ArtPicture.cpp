// Loading of the SVG art named by sprite, particle and digit sources.
#include "forge/ArtPicture.h"

#include "engine/Files.h"

namespace forge {

// The engine's own path check runs first, and the loop then narrows what it accepts to ASCII
// letters, digits and four marks. A space, backslash, colon or non-ASCII byte refuses the path, so
// "ui/a b.svg" fails at its space.
bool isPlainRelativePath(const std::string& path) {
    if (!engine::isPlainResourcePath(path))
        return false;
    for (char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '/';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<RgbaPicture> loadArtPicture(BuildContext& ctx, const std::string& svgPath, int width,
                                          int height, const std::string& file, int line) {
    if (!isPlainRelativePath(svgPath)) {
        ctx.diag.error(file, line, "picture '" + svgPath + "': not a plain path under art/");
        return std::nullopt;
    }
    const std::filesystem::path relative = std::filesystem::path("art") / svgPath;
    // Testing for a regular file first lets a missing file or a folder be reported at the source
    // line that named the picture.
    if (!std::filesystem::is_regular_file(ctx.sourceRoot / relative)) {
        ctx.diag.error(file, line, "picture '" + svgPath + "': no such file in art/");
        return std::nullopt;
    }
    const std::optional<std::string> svg = ctx.readSource(relative);
    if (!svg)
        return std::nullopt;
    std::string error;
    RgbaPicture picture = ArtRaster::render(*svg, width, height, &error);
    // An empty picture is how render reports failure, and error then holds the reason.
    if (picture.empty()) {
        ctx.diag.error(file, line, "picture '" + svgPath + "': " + error);
        return std::nullopt;
    }
    return picture;
}

}  // namespace forge
