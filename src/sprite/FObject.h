// The nodes of a sprite tree. Items are the drawable nodes: a bitmap shows one picture; a
// graphic or a movie clip shows one of its frames, chosen by the frame index modulo the
// number of frames, so every nested clip of a sprite is driven by the sprite's one counter.
// FSprite (FSprite.h) is an item too and can stand in a frame in place of another item.
//
// Items are shared and read-only while drawn: a soul (FSpriteSoul) owns every node of a
// loaded tree; items only point at their frames and pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SmallBlocks.h"
#include "sprite/Collide.h"
#include "sprite/SpriteProperty.h"

class BoxCollide;
class FFrame;
class FSprite;
class GLMatrix;
class TextureGL;

class FObject {
public:
    // A loaded tree is hundreds of small nodes (about 180 for a sprite of the game screen),
    // made and freed together with their soul.
    ORCHARD_SMALL_BLOCKS

    virtual ~FObject() = default;

    // A count of the changes to trees after they were built (a frame item's item or
    // placement, an item's frames, a soul's items): what a bound worked out from a tree
    // (sprite_reach) must be worked out again after.
    static unsigned long long treeEdits() { return edits; }
    static void noteTreeEdit() { ++edits; }

private:
    // Starts at 1: a record worked out from a tree and marked 0 is never taken for current.
    static inline unsigned long long edits = 1;
};

// A picture: its source name from the file and its texture (owned).
class FPixel : public FObject {
public:
    FPixel(std::string source, TextureGL* texture);
    ~FPixel() override;

    const std::string& getSource() const { return source; }
    void setSource(const std::string& value) { source = value; }
    TextureGL* getTexture() const { return texture.get(); }

private:
    std::string source;
    std::unique_ptr<TextureGL> texture;
};

// A drawable node. The base item draws nothing, is always over and never hits.
class FItem : public FObject {
public:
    enum Type { TYPE_ITEM = 0, TYPE_GRAPHIC = 1, TYPE_MOVIE_CLIP = 2 };

    FItem() = default;
    FItem(int id, std::string key) : id(id), key(std::move(key)) {}

    // Called once when a motion is selected; passes down the tree. Frames remember the
    // position they were initialised at; nothing reads the transform, which is handed down as
    // it was given.
    virtual void init(int x, int y, int frameIndex, int flip, GLMatrix* matrix);
    virtual void draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                      SP_PROPERTY property);
    // What draw does when the drawing context only counts quads (GraphicsGL::isCountOnly):
    // the same pictures in the same order with the same blend modes, so the same draw calls,
    // without transforms, tints, collision boxes or item positions. Nothing reads what a draw
    // placed: every hit test places the boxes it compares itself.
    virtual void countQuads(int frameIndex, int blend);
    // Whether the item's animation has reached its end at this frame index.
    virtual bool isOver(int frameIndex);
    virtual bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                             BoxCollide* other);
    virtual bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                             FSprite* other);
    // In every frame, replaces the item of each frame item whose item has this id.
    virtual void changeItem(int id, FItem* replacement);
    virtual int getType() const { return TYPE_ITEM; }
    // Whether the item is a single picture, which places nothing when drawn.
    virtual bool isPicture() const { return false; }
    // Appends the collision polygons of the frame shown at this index, placed as a hit test
    // would place them.
    virtual void collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                                 std::vector<PlacedPolygon>& out);

    int getId() const { return id; }
    const std::string& getKey() const { return key; }
    void setKey(const std::string& value) { key = value; }
    // Where the node's origin was last drawn, in screen units (movie clips and sprites).
    int getItemX() const { return itemX; }
    int getItemY() const { return itemY; }

    const std::vector<FFrame*>& getFrameList() const { return frames; }
    // Replaces the frame list (the frames stay owned by the soul).
    void setFrameList(std::vector<FFrame*> list) {
        frames = std::move(list);
        noteTreeEdit();
    }
    FPixel* getPixel() const { return pixel; }
    void setPixel(FPixel* value) { pixel = value; }

protected:
    // What init(x, y, 0, flip, matrix) does for a graphic or movie clip (a motion's start),
    // from a list worked out once per tree: the frames it records positions in, in the walk's
    // order, each with its place below the others, and the items whose own init it calls (a
    // sprite standing in a frame). Worked out again after any edit of any tree.
    class InitPlan {
    public:
        // False when the tree is too large for a list: the walk runs instead.
        bool run(const FItem& item, int x, int y, int flip, GLMatrix* matrix);

    private:
        // A frame that records where it lies, or an item whose init is called there; placed
        // by the offset (dx, dy) of its frame item from the step `parent` (-1: the item's own
        // frame, at the position asked).
        struct Step {
            FFrame* frame;
            FItem* call;
            int parent;
            int dx;
            int dy;
            // Where the step's frame was placed by the run going on.
            int x = 0;
            int y = 0;
        };
        static constexpr size_t kMaxSteps = 64;
        // Works the list out again for the tree as it is now; answers whether it is usable.
        bool replan(const FItem& item);
        bool planFrame(FFrame* frame, int parent, int dx, int dy);

        std::vector<Step> steps;
        // The count of tree edits the list was worked out at (0: never).
        unsigned long long edits = 0;
        bool usable = false;
    };

    // The frame shown at a (non-negative) frame index, null when there are no frames.
    FFrame* frameAt(int frameIndex) const;
    int reducedIndex(int frameIndex) const;
    // Whether the clip has reached its end: its frame (i mod n) is over and i >= n - 1.
    bool clipIsOver(int frameIndex);
    void setItemPosition(int x, int y, const GLMatrix* matrix);

    std::vector<FFrame*> frames;
    FPixel* pixel = nullptr;
    int id = 0;
    int itemX = 0;
    int itemY = 0;
    std::string key;
};

// One picture, drawn with its left-top corner at the item's origin (mirrored about it when
// flipped).
class FBitmap : public FItem {
public:
    using FItem::FItem;
    void draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
              SP_PROPERTY property) override;
    void countQuads(int frameIndex, int blend) override;
    bool isOver(int) override { return true; }
    bool isPicture() const override { return true; }
    // An all-zero rectangle: bitmaps have no collision area of their own.
    RectCollide getCollisionRect(int) const { return RectCollide(0, 0, 0, 0, 0); }
};

class FGraphic : public FItem {
public:
    using FItem::FItem;
    void init(int x, int y, int frameIndex, int flip, GLMatrix* matrix) override;
    void draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
              SP_PROPERTY property) override;
    void countQuads(int frameIndex, int blend) override;
    bool isOver(int frameIndex) override { return clipIsOver(frameIndex); }
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                     BoxCollide* other) override;
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                     FSprite* other) override;
    void changeItem(int id, FItem* replacement) override;
    int getType() const override { return TYPE_GRAPHIC; }
    void collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                         std::vector<PlacedPolygon>& out) override;

private:
    InitPlan initPlan;
};

// Frames like a graphic; also records where its origin was drawn. A graphic hands its frame
// the reduced index and a movie clip the running one (for hit tests; for init the other way
// round), so nested clips below a movie clip keep counting with the sprite.
class FMovieClip : public FItem {
public:
    using FItem::FItem;
    void init(int x, int y, int frameIndex, int flip, GLMatrix* matrix) override;
    void draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
              SP_PROPERTY property) override;
    void countQuads(int frameIndex, int blend) override;
    bool isOver(int frameIndex) override { return clipIsOver(frameIndex); }
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                     BoxCollide* other) override;
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                     FSprite* other) override;
    void changeItem(int id, FItem* replacement) override;
    int getType() const override { return TYPE_MOVIE_CLIP; }
    void collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                         std::vector<PlacedPolygon>& out) override;

private:
    InitPlan initPlan;
};
