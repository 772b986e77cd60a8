// One playable instance of a sprite template: its own position, motion (a named item of the
// soul), frame counter, flip, rotation, scale and colour. It draws and hit-tests the current
// frame of its motion by walking the shared tree with an accumulated transform, and it can
// stand in another sprite's frame in place of an item.
//
// Typical use per game frame: set x and y, draw(), nextFrame(), then test isOver().
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/SmallBlocks.h"
#include "graphics/GLMatrix.h"
#include "sprite/FObject.h"
#include "sprite/SpriteProperty.h"

class FMovieClip;
class FSpriteSoul;

class FSprite : public FItem {
public:
    ORCHARD_SMALL_BLOCKS

    // The registry's template instance for a loaded folder; no motion names.
    FSprite(int id, FSpriteSoul* soul);
    // Motion names are the soul's non-empty item keys, in item-table order.
    explicit FSprite(FSpriteSoul* soul);
    FSprite(FSpriteSoul* soul, std::vector<std::string> names);
    // Drops the soul reference and deletes the soul when nothing else holds it.
    ~FSprite() override;

    FSprite(const FSprite&) = delete;
    FSprite& operator=(const FSprite&) = delete;

    // Selects the soul's item with this key and restarts the frame counter. A key the soul
    // does not hold shows nothing (and counts as over); an empty name shows nothing but keeps
    // the motion name and the counter.
    void setMotion(const std::string& name);
    const std::string& getMotion() const { return *motionName; }
    // The index of the current motion in the motion-name list, or -1.
    int getMotionID() const;
    const std::vector<std::string>& getMotionNames() const { return *motionNames; }

    // Returns the frame index, then adds 1.
    int nextFrame() { return frameIndex++; }
    // Negative values become 0.
    void setFrameIndex(int index) { frameIndex = index < 0 ? 0 : index; }
    int getFrameIndex() const { return frameIndex; }
    bool isOver();

    void setX(int value) { x = value; }
    void setY(int value) { y = value; }
    int getX() const { return x; }
    int getY() const { return y; }
    // 0 as authored, 1 mirrored left-right.
    void setFlip(int value) { flip = value; }
    int getFlip() const { return flip; }
    // Degrees, counter-clockwise for positive values, about the sprite's position.
    void setRotateZ(float degrees) { rotateZ = degrees; }
    float getRotateZ() const { return rotateZ; }
    void setScaled(float sx, float sy) {
        scaledX = sx;
        scaledY = sy;
        noteScale(sx);
        noteScale(sy);
    }
    // The largest magnitude of a scale any sprite was ever given (at least 1; infinity after a
    // scale that is not a number): what a bound on how far some sprite's shapes reach must
    // allow for without asking every sprite.
    static float largestScale() { return largestScaleSet; }
    void setProperty(const SP_PROPERTY& value) { property = value; }
    const SP_PROPERTY& getProperty() const { return property; }
    int getID() const { return id; }

    // Draws the current frame of the current motion at (x, y).
    void draw();
    // Hit tests of the current frame: against a box (a tap) or another sprite's frame.
    bool isCollision(BoxCollide* other);
    bool isCollision(FSprite* other);
    // The collision polygons of the current frame, including those of nested clips, as placed
    // on screen by the sprite's position, flip, rotation and scale: exactly what the hit tests
    // compare.
    std::vector<PlacedPolygon> getCollisionPolygons();

    FSpriteSoul* getSpriteSoul() const { return soul; }
    FItem* getCurrentClip() const { return clip; }
    // The soul's first item with this key, or null.
    FItem* getItem(const std::string& name) const;
    // Replace every use of an item in the whole soul; every sprite of the soul sees it.
    void changeItem(const std::string& name, FItem* replacement);
    void changeSprite(FItem* old, FItem* replacement);

    // Standing in a frame as an item.
    void init(int x, int y, int frameIndex, int flip, GLMatrix* matrix) override;
    void draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
              SP_PROPERTY property) override;
    // The sprite's own motion at its own frame counter, as draw shows it.
    void countQuads(int, int blend) override { clip->countQuads(frameIndex, blend); }
    bool isOver(int) override { return true; }
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                     BoxCollide* other) override;
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                     FSprite* other) override;
    void changeItem(int, FItem*) override {}
    void collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                         std::vector<PlacedPolygon>& out) override;
    RectCollide getCollisionRect(int) const { return RectCollide(0, 0, 0, 0, 0); }

private:
    static void noteScale(float s) {
        const float magnitude = s < 0.0f ? -s : s;
        if (!(magnitude <= largestScaleSet))  // also when it is not a number
            largestScaleSet = magnitude == magnitude ? magnitude : std::numeric_limits<float>::infinity();
    }
    static inline float largestScaleSet = 1.0f;

    // The work matrix for the sprite's own position, rotation and scale.
    void buildMatrix();

    FSpriteSoul* soul;
    // The work matrix, identity between uses.
    GLMatrix matrix;
    FItem* clip = nullptr;
    // The soul's shared key list, or ownNames for a sprite given a list of its own.
    const std::vector<std::string>* motionNames = nullptr;
    std::vector<std::string> ownNames;
    // The motion name: the soul's own copy of a key it holds (the soul's keys are fixed and
    // live as long as the sprite), so selecting one copies no text; a name the soul does not
    // hold is kept in `motion`.
    std::string motion;
    const std::string* motionName = &motion;
    int frameIndex = 0;
    int x = 0;
    int y = 0;
    int flip = 0;
    float rotateZ = 0.0f;
    float scaledX = 1.0f;
    float scaledY = 1.0f;
    SP_PROPERTY property;
};
