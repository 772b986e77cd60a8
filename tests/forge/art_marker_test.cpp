// The world map's city markers, built from content/sprites: each plays "unlock" as a loop and
// "lock" as a still, and in every frame of both a tap is caught by the place itself (its
// door and its middle) and missed beside it and above it, where the map writes the star count.
#include <gtest/gtest.h>

#include "art_testkit.h"
#include "forge/ArtModules.h"
#include "graphics/TextureGL.h"
#include "sprite/BoxCollide.h"
#include "sprite/FObject.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

class ArtMarker : public ProjectSpritesTest {};

bool tapped(FSprite& marker, int x, int y) {
    BoxCollide touch(x, y);
    return marker.isCollision(&touch);
}

TEST_F(ArtMarker, EveryFrameOfBothMotionsIsTappedOnThePlaceOnly) {
    const int cityX = 300, cityY = 700;
    struct Tap {
        int dx, dy;
        bool hits;
        const char* where;
    };
    const Tap taps[] = {
        {0, 0, true, "the city's point (the door)"}, {0, 40, true, "the middle of the place"},
        {-40, -20, true, "the grass, left"},         {40, -20, true, "the grass, right"},
        {-70, 0, false, "beside it, left"},          {70, 0, false, "beside it, right"},
        {0, -45, false, "below the grass"},          {-20, 105, false, "the star count above"},
    };
    for (int id = 3101; id <= 3106; ++id) {
        SCOPED_TRACE("marker " + std::to_string(id));
        FSpriteSoul* soul = FOpenSprite::load("base/sprite/chips/" + std::to_string(id) + "/");
        ASSERT_NE(soul->getItem("unlock"), nullptr);
        ASSERT_NE(soul->getItem("lock"), nullptr);
        EXPECT_GE(soul->getItem("unlock")->getFrameList().size(), 30u) << "a slow idle loop";
        EXPECT_EQ(soul->getItem("lock")->getFrameList().size(), 1u) << "a still";
        FSprite marker(soul);
        marker.setX(cityX);
        marker.setY(cityY);
        for (const char* motion : {"unlock", "lock"}) {
            marker.setMotion(motion);
            const int frames = static_cast<int>(soul->getItem(motion)->getFrameList().size());
            for (int frame = 0; frame < frames; ++frame) {
                marker.setFrameIndex(frame);
                for (const Tap& t : taps) {
                    EXPECT_EQ(tapped(marker, cityX + t.dx, cityY + t.dy), t.hits)
                        << motion << " frame " << frame << ": " << t.where;
                }
            }
        }
    }
}

TEST_F(ArtMarker, PlacesAreDrawnAtTheMarkerSize) {
    for (int id = 3101; id <= 3106; ++id) {
        for (const char* picture : {"body", "locked"}) {
            TextureGL texture("base/sprite/chips/" + std::to_string(id) + "/" + picture + ".opd");
            EXPECT_EQ(texture.getWidth(), 120) << id << " " << picture;
            EXPECT_EQ(texture.getHeight(), 120) << id << " " << picture;
        }
    }
}

}  // namespace
