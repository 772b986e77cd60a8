// Pictures named by the art sources: an SVG under content/art/ rasterised at a size, with the
// checks every source needs (a safe relative path, a readable file, a sane size). Errors are
// reported at the source line that named the picture.
#pragma once

#include <optional>
#include <string>

#include "forge/ArtRaster.h"
#include "forge/BuildContext.h"

namespace forge {

// Whether `path` is a relative path of plain components (letters, digits, '_', '-', '.')
// without "." or ".." components; used for every file name a source gives.
bool isPlainRelativePath(const std::string& path);

// Rasterises content/art/<svgPath> at width x height (0 x 0: its own size).
std::optional<RgbaPicture> loadArtPicture(BuildContext& ctx, const std::string& svgPath, int width,
                                          int height, const std::string& file, int line);

}  // namespace forge
