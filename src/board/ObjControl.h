// The registry and factory of every board object during a stage: pieces, obstacles,
// emitters, doors, bullets and effects. It hands out ids (from 10000), creates objects of
// every kind through the builders, keeps them in creation order for updating, in depth order
// for drawing, and in a 64 x 64 grid from cell to piece for the searches, files every piece in
// a spatial index (PieceIndex) for the fall and roll probes, resolves touches to a piece, and
// deletes objects once they are dead. One board at a time: all static.
//
// Deletion is deferred: an object marks itself dead and is deleted at the start of the next
// update (never while a sensor dispatch is running), so a dead object is still found by every
// look-up until then. Every look-up can answer null; callers check.
//
// Ids are reused: a new object gets the last object's id + 1, so once the newest object has
// gone its id goes to the next one built. An object that keeps another's id across frames
// keeps an ObjRef instead (the id and the object's creation serial, which is never reused):
// a look-up through it answers the object meant or null, and in builds with contracts a
// look-up that finds a newcomer under the id is reported as the bug it is.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class BlackSprite;
class BlackSpriteEmitter;
class Blow;
class BombObj;
class Bullet;
class CherryDoor;
class CherryEmitter;
class CherryObj;
class ColBombObj;
class ColorfulObj;
class GameObjBase;
class GameObjEmitter;
class GrassObj;
class InDoor;
class JarObj;
class Light;
class MissBullet;
class ObjBase;
class ObjParticle;
class OutDoor;
class Particle;
class RowBombObj;
class StoneObj;
class Text;
class Timber1;
class TimeBomb;
class TimeBombEmitter;

class ObjControl {
public:
    static constexpr int kFirstID = 10000;
    static constexpr int kGridSize = 64;

    // What a holder keeps to find an object again; {0, 0} holds none.
    struct ObjRef {
        int id = 0;
        uint64_t serial = 0;
    };

    // Allocates the grid; called once at start-up (repeating it is harmless).
    static void init();
    // Deletes every object and empties every list and the grid; ids start again at 10000.
    static void clear();

    // Builders: each returns the new object, registered but not yet initialised (the caller
    // calls its init with its creation record).
    static JarObj* buildJar();
    static BombObj* buildBomb();
    static RowBombObj* buildRowBomb();
    static ColBombObj* buildColBomb();
    static ColorfulObj* buildColorful();
    static GrassObj* buildGrass();
    static StoneObj* buildStone();
    static CherryObj* buildCherry();
    static TimeBomb* buildTimeBomb();
    static BlackSprite* buildBlackSprite();
    static Timber1* buildTimber1();
    static GameObjEmitter* buildGameObjEmitter();
    static CherryEmitter* buildCherryEmitter();
    static TimeBombEmitter* buildTimeBombEmitter();
    static BlackSpriteEmitter* buildBlackSpriteEmitter();
    static InDoor* buildInDoor();
    static OutDoor* buildOutDoor();
    static CherryDoor* buildCherryDoor();
    static Blow* buildBlow();
    static Bullet* buildBullet();
    static MissBullet* buildMissBullet();
    static Light* buildLight();
    static Particle* buildParticle();
    static ObjParticle* buildObjParticle();
    static Text* buildText();
    // Registers an object made elsewhere, with a fresh id, and takes ownership of it; a piece
    // also enters the piece list. The builders go through these.
    static ObjBase* addObj(ObjBase* obj);
    static GameObjBase* addGameObj(GameObjBase* piece);

    // 10000 for an empty list, else the last object's id + 1.
    static int getNewID();
    static ObjBase* getObj(int id);
    static GameObjBase* getGameObj(int id);
    // The piece in cell (row, col) for 1 <= row, col <= 63; null otherwise.
    static GameObjBase* getGameObj(int row, int col) {
        // Row 0 and column 0 never hold a registered piece; beyond 63 is off the grid.
        if (row < 1 || row >= kGridSize || col < 1 || col >= kGridSize)
            return nullptr;
        return gameArray[row][col];
    }
    static bool isHaveObj(int id);
    // A reference to the object that holds `id` now (none there: a reference that finds
    // nothing), or to `obj`.
    static ObjRef refOf(int id);
    static ObjRef refOf(const ObjBase* obj);
    // The object meant by `ref`, or null when it has gone. An object found under the id that
    // was created after the reference is a newcomer: a broken contract in checked builds,
    // null otherwise.
    static ObjBase* getObj(const ObjRef& ref);
    static GameObjBase* getGameObj(const ObjRef& ref);
    static std::vector<ObjBase*> getList();
    static std::vector<GameObjBase*> getGameList();
    // The grid itself, [row][col]; the swap search writes into it for the length of a search.
    static GameObjBase* (*getGameArray())[kGridSize];
    static int getObjCount() { return static_cast<int>(list.size()); }
    static int getGameObjCount() { return static_cast<int>(gameList.size()); }

    static void setTargetID(int id);
    static int getTargetID() { return targetID; }
    static GameObjBase* getTargetObj();
    // Picks the touch target under the screen point (x, y): the first touchable piece in
    // creation order whose box contains it; 0 when none.
    static void updataTarget(int x, int y);

    // One frame: delete the dead, rebuild the grid, update every object (also those created
    // during the loop), rebuild the draw order.
    static void updataObjList(int arg);
    static void drawObjList();
    // Rebuilds the grid from the piece list (the loader calls it after each piece it places).
    static void updataObjArray();
    // Writes into the grid the pieces appended to the piece list since it held `from` pieces,
    // as updataObjArray would, when no piece already in the grid has moved or gone since the
    // grid was filled (debug builds check it against a full rebuild).
    static void addToObjArray(size_t from);
    static void updataDrawList();
    static void addDrawList(ObjBase* obj);
    static std::vector<ObjBase*> getDrawList() { return drawList; }

    // Deletes the objects taken out of the lists; the sensor dispatcher calls it when the
    // outermost dispatch ends (deletion waits while one runs).
    static void flushRecovered();

    // The listeners: the registered objects that hear some sensor, in list (creation) order.
    // An object whose hearing becomes empty or not empty tells the registry here.
    static void hearingChanged(ObjBase* obj);
    // The first listener created after the object with serial `after` (0: the first one), or
    // null. `at` is where the caller found the last one plus one: while the listeners have not
    // changed around it, that is the answer without a search.
    static ObjBase* nextListener(uint64_t after, size_t& at);
    static const std::vector<ObjBase*>& getListeners() { return listeners; }
    // The serial of the newest object registered so far (0 before the first).
    static uint64_t newestSerial() { return nextSerial - 1; }

private:
    static void removeDead();
    // The object under `ref.id` (found by `found`) if it is the one meant, else null.
    static ObjBase* meant(const ObjRef& ref, ObjBase* found);

    static std::vector<std::unique_ptr<ObjBase>> list;
    static std::vector<GameObjBase*> gameList;
    static std::vector<ObjBase*> drawList;
    static std::vector<std::unique_ptr<ObjBase>> recoverList;
    static std::vector<ObjBase*> listeners;
    static GameObjBase* gameArray[kGridSize][kGridSize];
    // The cells of gameArray that the last fill wrote (row * kGridSize + col).
    static std::vector<int> filledCells;
    // The piece written into each of filledCells, in the same order.
    static std::vector<GameObjBase*> filledBy;
    static int targetID;
    // The touch target as a reference, so that a touch never moves a newcomer.
    static ObjRef target;
    // The serial of the next object registered; it only grows, across stages too.
    static uint64_t nextSerial;
    // Counts every change of the objects the list holds (an object added or taken out), and
    // the count when the draw order was last gathered in list order.
    static uint64_t listVersion;
    static uint64_t drawOrderVersion;
};
