// Pictures packed into atlas pages. The content compiler may pack many small pictures into one
// packed image (a page, an ordinary ".opd"), so that quads of different pictures share one
// texture and one draw call. A resource root ("base/") then holds the table "atlas/index.oat"
// naming every packed picture by the path it would have had on its own, the page that holds it
// and its rectangle there. A texture asked for by such a path becomes a view of the page
// (TextureGL with a coordinate rectangle); every other path loads its own file as before, so a
// tree without the table reads exactly as it did.
//
// The table (big-endian, InputStream encodings):
//   int   mark 0x4F415432 ("OAT2"), or 0x4F415431 ("OAT1": a table without the last section)
//   int   page count, then per page: UTF path under the root, int width, int height
//   int   picture count, then per picture: UTF path under the root, int page number,
//         int x, int y, int width, int height (pixels, x to the right and y down from the
//         page's first row)
//   int   sealed file count, then per file: UTF path under the root, int byte length,
//         int CRC-32 (zlib's) of the file's bytes: the packed images the content compiler
//         wrote under the root and read back (the pages and the pictures kept whole)
// Every packed rectangle is surrounded by copies of its own edge pixels in the page, so linear
// filtering at its border reads what clamping at the edge of a picture of its own would read.
//
// A seal only spares work: a GL back end that keeps no pixels takes the size of a packed image
// whose bytes have the length and checksum of its seal from its header, without inflating its
// stream (the compiler did). Any other bytes are checked in full, so a damaged file is refused
// with the same message with or without a seal.
//
// A table that is damaged (cut short, a bad mark, a path that is not plain, a page number or
// rectangle outside its page, a picture listed twice, a file sealed twice or with a negative
// length) is refused as a whole with a logged reason, and the pictures it names are then
// missing (they draw nothing).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TextureGL;
class OpdImage;

// What the content compiler wrote to a file: its byte length and the CRC-32 of its bytes.
struct FileSeal {
    uint32_t length = 0;
    uint32_t crc = 0;
};

struct AtlasRegion {
    std::string page;  // the page's resource path ("base/atlas/game_0.opd")
    int pageWidth = 0;
    int pageHeight = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class TextureAtlas {
public:
    static constexpr int kMark = 0x4F415432;
    // The mark of tables written before files were sealed; still read.
    static constexpr int kMarkUnsealed = 0x4F415431;
    // The table's path under a resource root.
    static constexpr const char* kIndexName = "atlas/index.oat";

    // The packed rectangle of a resource path ("base/sprite/chips/1000/body.opd"), or none when
    // the path's root has no table or the table does not name it. Tables are read once per
    // root and kept until forget().
    static std::optional<AtlasRegion> find(const std::string& path);

    // The seal the table of the path's root gives the file at a resource path
    // ("base/atlas/game_0.opd"), or none.
    static std::optional<FileSeal> seal(const std::string& path);

    // The page's texture, shared by every view of it and loaded while none is alive.
    static std::shared_ptr<TextureGL> page(const std::string& pagePath);

    // The pixels of a picture as a file of its own would decode (RGBA), cut from its page when
    // it is packed; null when it cannot be read. For readers of pixels outside drawing (the
    // desktop window's icon).
    static std::unique_ptr<OpdImage> loadPicture(const std::string& path);

    // Drops the tables read so far (a new asset tree, or a registry reset).
    static void forget();

    // Reads a table: the regions by path under `root` ("base/"), and the seals by the same
    // paths when `seals` is given; false with the reason.
    static bool parseIndex(const std::vector<uint8_t>& bytes, const std::string& root,
                           std::map<std::string, AtlasRegion>& regions, std::string& error);
    static bool parseIndex(const std::vector<uint8_t>& bytes, const std::string& root,
                           std::map<std::string, AtlasRegion>& regions,
                           std::map<std::string, FileSeal>* seals, std::string& error);
};
