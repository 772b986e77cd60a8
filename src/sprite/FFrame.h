// The frame level of a sprite tree: a frame of a graphic or movie clip (FFrame) lists the frame
// items that place other items in it (FFrameItem with its FFrameItemData: offset, tint,
// rotation, scale, blend) and carries the frame's collision box (FFrameData).
//
// Frames and frame items own nothing: every node of a loaded tree belongs to its soul. Only
// the frame data owns its box.
#pragma once

#include <memory>
#include <vector>

#include "sprite/FObject.h"

class BoxCollide;

// Placement values of one frame item. Colour values are multipliers (1 = unchanged); the
// deltas are kept from the file and not used in drawing.
class FFrameItemData : public FObject {
public:
    int getDX() const { return dx; }
    void setDX(int v) {
        dx = v;
        noteTreeEdit();
    }
    int getDY() const { return dy; }
    void setDY(int v) {
        dy = v;
        noteTreeEdit();
    }
    float getAlpha() const { return alpha; }
    void setAlpha(float v) { alpha = v; }
    float getRed() const { return red; }
    void setRed(float v) { red = v; }
    float getGreen() const { return green; }
    void setGreen(float v) { green = v; }
    float getBlue() const { return blue; }
    void setBlue(float v) { blue = v; }
    int getDeltaAlpha() const { return deltaAlpha; }
    void setDeltaAlpha(int v) { deltaAlpha = v; }
    int getDeltaRed() const { return deltaRed; }
    void setDeltaRed(int v) { deltaRed = v; }
    int getDeltaGreen() const { return deltaGreen; }
    void setDeltaGreen(int v) { deltaGreen = v; }
    int getDeltaBlue() const { return deltaBlue; }
    void setDeltaBlue(int v) { deltaBlue = v; }
    // Degrees; a positive value turns the item clockwise on screen.
    float getRotateZ() const { return rotateZ; }
    void setRotateZ(float v) {
        rotateZ = v;
        noteTreeEdit();
    }
    float getScaledX() const { return scaledX; }
    void setScaledX(float v) {
        scaledX = v;
        noteTreeEdit();
    }
    float getScaledY() const { return scaledY; }
    void setScaledY(float v) {
        scaledY = v;
        noteTreeEdit();
    }
    int getBlend() const { return blend; }
    void setBlend(int v) { blend = v; }

private:
    int dx = 0;
    int dy = 0;
    float alpha = 1.0f;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    int deltaAlpha = 0;
    int deltaRed = 0;
    int deltaGreen = 0;
    int deltaBlue = 0;
    float rotateZ = 0.0f;
    float scaledX = 1.0f;
    float scaledY = 1.0f;
    int blend = 0;
};

// One item placed in a frame.
class FFrameItem : public FObject {
public:
    FFrameItem(FItem* item, FFrameItemData* data) : item(item), data(data) {}

    FItem* getItem() const { return item; }
    void setItem(FItem* value) {
        item = value;
        noteTreeEdit();
    }
    FFrameItemData* getData() const { return data; }

    void init(int x, int y, int frameIndex, int flip, GLMatrix* matrix);
    void draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix, SP_PROPERTY property);
    void countQuads(int frameIndex, int blend) {
        if (item != nullptr)
            item->countQuads(frameIndex, blend != 0 ? blend : data->getBlend());
    }
    bool isOver(int frameIndex);
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix, BoxCollide* other);
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix, FSprite* other);
    void changeItem(int id, FItem* replacement);
    void collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                         std::vector<PlacedPolygon>& out);

private:
    // The item's origin: the offset (mirrored when flipped) added to (x, y).
    void origin(int x, int y, int flip, int& itemX, int& itemY) const;
    // Whether the item turns or scales, that is whether placing it changes the transform.
    bool turnsOrScales() const {
        return data->getRotateZ() != 0.0f || data->getScaledX() != 1.0f ||
               data->getScaledY() != 1.0f;
    }
    // The item's origin and the transform it is drawn with: applies the offset (mirrored when
    // flipped), rotation (negated when flipped) and scale about that origin to matrix.
    void place(int x, int y, int flip, GLMatrix* matrix, int& itemX, int& itemY) const;
    // Runs visit(itemX, itemY) with the item placed: the transform turned and scaled for the
    // item while it runs and restored afterwards. Most items only move, which leaves the
    // transform as it is, so there is nothing to keep and restore.
    template <typename Visit>
    auto placed(int x, int y, int flip, GLMatrix* matrix, Visit visit) const;

    FItem* item;
    FFrameItemData* data;
};

// The collision box of a frame (owned).
class FFrameData : public FObject {
public:
    explicit FFrameData(BoxCollide* box);
    ~FFrameData() override;
    BoxCollide* getBoxCollide() const { return box.get(); }

private:
    std::unique_ptr<BoxCollide> box;
};

class FFrame : public FObject {
public:
    FFrame(std::vector<FFrameItem*> items, FFrameData* data)
        : items(std::move(items)), data(data) {}

    const std::vector<FFrameItem*>& getFrameItemList() const { return items; }
    FFrameData* getFrameData() const { return data; }
    BoxCollide* getBoxCollide() const;

    void init(int x, int y, int frameIndex, int flip, GLMatrix* matrix);
    // Draws the frame items first to last, then places the collision box at (x, y).
    void draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix, SP_PROPERTY property);
    // The quads draw would make (FItem::countQuads): the frame items' pictures, first to last.
    void countQuads(int frameIndex, int blend) {
        for (FFrameItem* frameItem : items) frameItem->countQuads(frameIndex, blend);
    }
    // Over when every frame item's item is over at this index.
    bool isOver(int frameIndex);
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix, BoxCollide* other);
    bool isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix, FSprite* other);
    void changeItem(int id, FItem* replacement);
    void collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                         std::vector<PlacedPolygon>& out);

    // Where the frame was last initialised; kept for inspection only.
    int getInitX() const { return initX; }
    int getInitY() const { return initY; }

private:
    // A motion start's plan records the positions itself (FItem::InitPlan).
    friend class FItem;

    // The collision box at (x, y) under the transform, mirrored about x when flipped.
    void placeBox(int x, int y, int flip, GLMatrix* matrix);

    std::vector<FFrameItem*> items;
    FFrameData* data;
    int initX = 0;
    int initY = 0;
};
