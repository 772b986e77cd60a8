// Loading of the SVG art named by sprite, particle and digit sources.
#include "forge/ArtPicture.h"

namespace forge {

bool isPlainRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (char c : part) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            if (!plain)
                return false;
        }
        start = end + 1;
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
    if (!std::filesystem::is_regular_file(ctx.sourceRoot / relative)) {
        ctx.diag.error(file, line, "picture '" + svgPath + "': no such file in art/");
        return std::nullopt;
    }
    const std::optional<std::string> svg = ctx.readSource(relative);
    if (!svg)
        return std::nullopt;
    std::string error;
    RgbaPicture picture = ArtRaster::render(*svg, width, height, &error);
    if (picture.empty()) {
        ctx.diag.error(file, line, "picture '" + svgPath + "': " + error);
        return std::nullopt;
    }
    return picture;
}

}  // namespace forge
