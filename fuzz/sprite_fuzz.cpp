// Fuzz target: the sprite description reader on arbitrary bytes, then every motion of what it
// accepted is played, drawn and hit-tested (by a tap and by another sprite of the same soul)
// over a few frames, flipped and turned. Pictures are looked up in an empty in-memory folder.
// Seeds are descriptions written by the sprite writer.
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "assetkit/SpriteWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "sprite/BoxCollide.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

constexpr int kMaxMotions = 8;
constexpr int kFrames = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    static engine::MemoryFiles files;
    engine::LogSink* previousLog = engine::setLogSink(&quiet);
    engine::Services services = engine::services();
    services.files = &files;
    engine::ScopedServices scoped(services);

    const std::vector<uint8_t> bytes(data, data + size);
    FSpriteSoul* soul = FOpenSprite::load(bytes, "fuzz/", "fuzz/data.ofd");
    FSprite sprite(soul);
    FSprite other(soul);
    const int motions = static_cast<int>(sprite.getMotionNames().size());
    for (int m = 0; m < motions && m < kMaxMotions; ++m) {
        const std::string name = sprite.getMotionNames()[static_cast<size_t>(m)];
        sprite.setX(100 + m);
        sprite.setY(200);
        sprite.setFlip(m & 1);
        sprite.setRotateZ(static_cast<float>(m * 45));
        sprite.setMotion(name);
        other.setMotion(name);
        for (int i = 0; i < kFrames; ++i) {
            sprite.draw();
            BoxCollide tap(100, 200);
            sprite.isCollision(&tap);
            sprite.isCollision(&other);
            sprite.getCollisionPolygons();
            sprite.isOver();
            sprite.nextFrame();
        }
    }
    engine::setLogSink(previousLog);
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    using assetkit::SpriteDescription;
    using assetkit::SpriteFrameItemRecord;
    using assetkit::SpriteFrameRecord;
    using assetkit::SpriteItemType;
    using assetkit::SpriteWriter;
    std::vector<std::vector<uint8_t>> seeds;

    // A piece: a picture, "stand" of one frame and "dead" of three, with collision squares.
    SpriteDescription piece;
    piece.addBitmap(1, "p.png");
    piece.addItem(SpriteItemType::MovieClip, 2, "stand");
    piece.addItem(SpriteItemType::MovieClip, 3, "dead");
    SpriteFrameRecord frame;
    frame.items.push_back(SpriteFrameItemRecord{.itemId = 1, .dx = -20, .dy = 20});
    frame.polygons.push_back(assetkit::squarePolygon(0, 0, 30));
    piece.addFrames(2, {frame});
    piece.addFrames(3, {frame, frame, frame});
    seeds.push_back(SpriteWriter::write(piece));

    // Nested clips with tint, blend, rotation, scale and a skipped item kind.
    SpriteDescription nested;
    nested.addBitmap(1, "a/b.png");
    nested.addItem(static_cast<SpriteItemType>(5), 9, "skipped");
    nested.addItem(SpriteItemType::MovieClip, 2, "s1");
    nested.addItem(SpriteItemType::Graphic, 3);
    nested.addFrames(
        2,
        {SpriteFrameRecord{
             {SpriteFrameItemRecord{
                 .itemId = 3, .dx = 5, .blend = 9, .alpha = 50, .rotation = 30.0f, .scaleX = 2.0f}},
             {assetkit::rectPolygon(-66, -20, 66, 20, 1)}},
         SpriteFrameRecord{}});
    nested.addFrames(3, {SpriteFrameRecord{{SpriteFrameItemRecord{.itemId = 1, .red = 200}},
                                           {{2, {{0, 0}, {10, 0}, {5, 8}}}}}});
    nested.pictures.push_back({3, true, ""});
    seeds.push_back(SpriteWriter::write(nested));

    seeds.push_back(SpriteWriter::write(SpriteDescription{}));
    return seeds;
}
