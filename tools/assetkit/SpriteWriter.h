// Writer of sprite descriptions ("data.ofd") from an in-memory model: the item table, the
// frame lists (frame items with offset, tint, rotation, scale and blend, and the collision
// polygons of each frame) and the picture records. It writes exactly what it is given and
// checks nothing, so tests can also make damaged files with it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetkit {

enum class SpriteItemType : int { Bitmap = 0, Graphic = 1, MovieClip = 2 };

struct SpriteItemRecord {
    int type = 0;  // 0 bitmap, 1 graphic, 2 movie clip; other values are skipped by readers
    int id = 0;
    std::string name;  // non-empty: a motion a sprite can play by name
};

struct SpriteFrameItemRecord {
    int itemId = 0;
    int dx = 0;
    int dy = 0;     // y upward
    int blend = 0;  // 0 normal, 9 additive
    // Percentages, 0..255 (100 = unchanged).
    int alpha = 100;
    int red = 100;
    int green = 100;
    int blue = 100;
    int deltaAlpha = 0;
    int deltaRed = 0;
    int deltaGreen = 0;
    int deltaBlue = 0;
    float rotation = 0.0f;  // degrees, clockwise on screen
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SpritePolygonRecord {
    int kind = 0;
    std::vector<std::pair<int, int>> vertices;  // relative to the frame's origin
};

struct SpriteFrameRecord {
    std::vector<SpriteFrameItemRecord> items;  // drawn first to last
    std::vector<SpritePolygonRecord> polygons;
};

struct SpriteFrameListRecord {
    int itemId = 0;
    std::vector<SpriteFrameRecord> frames;
};

struct SpritePictureRecord {
    int itemId = 0;
    bool noPicture = false;
    std::string source;  // e.g. "a/b.png": the folder's "a/b.opd" is loaded
};

struct SpriteDescription {
    std::vector<SpriteItemRecord> items;
    std::vector<SpriteFrameListRecord> frameLists;
    std::vector<SpritePictureRecord> pictures;

    // Conveniences for building descriptions in code; each returns the new record.
    SpriteItemRecord& addItem(SpriteItemType type, int id, const std::string& name = "");
    // A bitmap item with its picture record.
    SpriteItemRecord& addBitmap(int id, const std::string& source, const std::string& name = "");
    SpriteFrameListRecord& addFrames(int itemId, std::vector<SpriteFrameRecord> frames);
};

// A square polygon centred on (cx, cy) with the given half side, counter-clockwise.
SpritePolygonRecord squarePolygon(int cx, int cy, int halfSide, int kind = 0);
// An axis-aligned rectangle from (left, bottom) to (right, top), counter-clockwise.
SpritePolygonRecord rectPolygon(int left, int bottom, int right, int top, int kind = 0);

class SpriteWriter {
public:
    static std::vector<uint8_t> write(const SpriteDescription& description);

    // The pieces, in file order.
    static void writeItems(std::vector<uint8_t>& out, const SpriteDescription& description);
    static void writeFrameLists(std::vector<uint8_t>& out, const SpriteDescription& description);
    static void writePictures(std::vector<uint8_t>& out, const SpriteDescription& description);
};

}  // namespace assetkit
