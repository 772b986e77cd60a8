// Reader of packed image files (".opd"): a four-byte mark "OPD+", the size, the PNG colour
// type, an optional RGBA palette and one zlib block of PNG-filtered rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/OpdImage.h"

class OpenOpd {
public:
    // Decode a file (through the file layer) or bytes in memory. Null when the file cannot be
    // decoded; the reason is logged.
    static std::unique_ptr<OpdImage> load(const std::string& path);
    static std::unique_ptr<OpdImage> load(const uint8_t* data, int size);
};
