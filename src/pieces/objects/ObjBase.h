// Everything that lives on the board: pieces, obstacles, emitters and doors, bullets and
// blasts, effects. An object has a position in board units (its centre, y up), a grid cell,
// a size, a step length, a sprite it owns, and a registry id; the registry (ObjControl)
// updates and draws it every frame and deletes it once it is dead, and the sensor dispatch
// offers it the sensors it hears.
#pragma once

#include <cstdint>
#include <memory>

#include "board/BoardChanges.h"
#include "board/MapLayer.h"
#include "board/PieceIndex.h"
#include "engine/SmallBlocks.h"
#include "rules/SensorListener.h"

class FSprite;

class ObjBase : public SensorListener {
public:
    ORCHARD_SMALL_BLOCKS

    ObjBase();
    int getSensor(SensorBase&) override { return 0; }
    ~ObjBase() override;
    ObjBase(const ObjBase&) = delete;
    ObjBase& operator=(const ObjBase&) = delete;

    virtual void draw() = 0;
    virtual void updata(int arg) = 0;
    // The object sprite with that number from the sprite registry, motion "stand".
    virtual void setSprite(int spriteId);
    virtual int getType() = 0;
    virtual int getZ() { return z; }
    virtual void touchDown(int x, int y) = 0;
    virtual void touchUp(int x, int y) = 0;
    virtual void touchMove(int x, int y) = 0;

    void setX(int v) {
        if (x == v)
            return;  // the filing stays as it is
        x = v;
        placeChanged();
    }
    void setY(int v) {
        if (y == v)
            return;  // the filing stays as it is
        y = v;
        placeChanged();
    }
    void setZ(int v) { z = v; }
    void setRow(int v) {
        if (row == v)
            return;  // the filing stays as it is
        row = v;
        placeChanged();
    }
    void setCol(int v) {
        if (col == v)
            return;  // the filing stays as it is
        col = v;
        placeChanged();
    }
    void setID(int v) { id = v; }
    // The registry's creation serial: unlike the id, never given to a second object.
    void setSerial(uint64_t v) { serial = v; }
    uint64_t getSerial() const { return serial; }
    void setSpeed(float v) { speed = v; }
    void setMap(MapLayer* m) {
        if (map == m)
            return;
        map = m;
        placeChanged();
    }
    void setDead(bool d) { dead = d; }
    void setMirror(bool m) { mirror = m; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getRow() const { return row; }
    int getCol() const { return col; }
    int getID() const { return id; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    float getSpeed() const { return speed; }
    MapLayer* getMap() const { return map; }
    FSprite* getSprite() const { return sprite.get(); }
    bool isMirror() const { return mirror; }
    bool isDead() const { return dead; }
    // The board's screen offset; 0 without a map.
    int getMapX() const { return map != nullptr ? map->getMapX() : 0; }
    int getMapY() const { return map != nullptr ? map->getMapY() : 0; }

    void move(int dx, int dy) {
        x += dx;
        y += dy;
        placeChanged();
    }
    // One swap step of 19 units in a swipe direction; any other direction moves nothing.
    void isCanMove(int dir);
    // One step of `speed` toward (tx, ty), landing exactly once both distances are within a
    // step; answers whether the cell under the new position is standable.
    bool isCanMove(int tx, int ty);
    bool isCanMove(int tx, int ty, int step);
    // One step of 22 units at the angle (degrees, 0 = +x, 90 = +y), truncated per component.
    void isCanMoveAngle(int degrees);

    static constexpr int kSwapStep = 19;
    static constexpr int kAngleStep = 22;

    // The sensors the dispatch offers the object: a bit per sensor type (sensorBit). An object
    // hears every sensor unless its class narrows that to what its getSensor can act on in the
    // object's present state (a plain piece only hears deaths while it holds ice). The dispatch
    // visits the registry's listeners alone, so on a full board a death reaches the few objects
    // that can answer it instead of thousands of pieces. A class that overrides getSensor with a
    // new reaction widens its hearing to match, or the reaction is never asked for.
    static constexpr uint32_t kHearsEverySensor = ~0u;
    static constexpr uint32_t sensorBit(int type) {
        // Types outside 0..30 share the top bit: they are heard by whoever hears every sensor.
        return type >= 0 && type < 31 ? 1u << type : 1u << 31;
    }
    uint32_t getHearing() const { return hearing; }
    bool hears(int type) const { return (hearing & sensorBit(type)) != 0; }

    // Set by the registry when it takes the object out of its lists; such an object hears no
    // further sensor of a dispatch still running.
    bool isRemoved() const { return removed; }
    void setRemoved(bool r) { removed = r; }

    // The piece's slot in the registry's spatial index (PieceIndex); -1 when not filed.
    int getIndexSlot() const { return indexSlot; }
    void setIndexSlot(int slot) { indexSlot = slot; }

protected:
    // Changes what the object hears; a registered object joins or leaves the registry's
    // listeners at once, even in the middle of a dispatch.
    void setHearing(uint32_t mask);
    // Replaces the sprite (null for none).
    void resetSprite(FSprite* s);
    bool stepTowards(int tx, int ty, float step);
    // Every write of the position, cell, target, board or a piece's colour ends here, so that
    // the spatial index of the pieces never lags the board. A write of the value already held skips
    // it: the filing depends only on these values (and on the board's fixed grid).
    void placeChanged() {
        if (indexSlot >= 0) {
            BoardChanges::note();
            PieceIndex::refresh(indexSlot);
        }
    }
    // The same for a write of a piece's target alone.
    void targetChanged() {
        if (indexSlot >= 0) {
            BoardChanges::note();
            PieceIndex::refreshTarget(indexSlot);
        }
    }

    std::unique_ptr<FSprite> sprite;
    int id = 0;
    uint64_t serial = 0;
    int x = 0;
    int y = 0;
    int z = 0;
    // A piece's size never changes (the searches' records of answers rely on it).
    const int width = 66;
    const int height = 66;
    float speed = 40.0f;
    bool dead = false;
    bool mirror = false;
    int row = 0;
    int col = 0;
    MapLayer* map = nullptr;

private:
    bool removed = false;
    int indexSlot = -1;
    uint32_t hearing = kHearsEverySensor;
};
