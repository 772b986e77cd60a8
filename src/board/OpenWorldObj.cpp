// The stage loader's object section: timbers, pieces (fixed pieces first, then the
// random-colour jars), builders (entrances and cherry doors), ice, locks and portal doors.
// Every record of a list has its fixed length whatever its kind; kinds without a meaning are
// read and skipped. Records are placed through OpenWorld::getMapLayer().
#include <array>
#include <memory>
#include <utility>

#include "board/INIT_EMIT_DATA.h"
#include "board/INIT_OBJ_DATA.h"
#include "board/INIT_TIMBER_DATA.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/OpenWorld.h"
#include "data/InputStream.h"
#include "pieces/buffs/Buff.h"
#include "pieces/buffs/IceBuff.h"
#include "pieces/buffs/LockBuff.h"
#include "pieces/emitters/CherryDoor.h"
#include "pieces/emitters/EmitBase.h"
#include "pieces/emitters/Entrances.h"
#include "pieces/emitters/PortalDoors.h"
#include "pieces/objects/BlackSprite.h"
#include "pieces/objects/CherryObj.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/GrassObj.h"
#include "pieces/objects/JarObj.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/StoneObj.h"
#include "pieces/objects/Timber1.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/ColorEvent.h"
#include "rules/EventBase.h"
#include "rules/EventControl.h"
#include "rules/RandomColor.h"

namespace {

using namespace StageFormat;

// Puts an object's init record on the centre of its record's cell of the stage's board.
template <class Init>
void placeOnCell(Init& data, const StagePieceRecord& r) {
    // The map layer must already be set and the cell must have passed onGrid: the centre is read
    // straight through the pointer gridToView returns.
    MapLayer* map = OpenWorld::getMapLayer();
    const NPOINT* centre = map->gridToView(r.row, r.col);
    data.x = centre->x;
    data.y = centre->y;
    data.row = r.row;
    data.col = r.col;
    data.map = map;
}

// Leaves objId and objType at 0 and the text empty; built fills them in once the outcome is known.
StageLoadReport::Record reportOf(const char* list, int kind, int row, int col, int param) {
    StageLoadReport::Record out;
    out.list = list;
    out.kind = kind;
    out.row = row;
    out.col = col;
    out.param = param;
    return out;
}

// Works on its own copy of the record, so a step can prepare one record and finish it differently
// on each way out. A null object leaves id and type at 0, the report's sign that nothing was made.
StageLoadReport::Record built(StageLoadReport::Record rec, ObjBase* obj, std::string what) {
    if (obj != nullptr) {
        rec.objId = obj->getID();
        rec.objType = obj->getType();
    }
    rec.what = std::move(what);
    return rec;
}

const char* const kNothing = "nothing (a kind without a meaning)";
const char* const kOutside = "nothing (the cell lies outside the board)";

// The piece of a piece record, built and initialised; null for kinds that build none. Sets
// the record's extra field (colour or grass level) first. `what`, when given, receives the
// load report's description of the piece (a report is only kept for tools and tests).
GameObjBase* buildPiece(INIT_OBJ_DATA& data, std::string* what) {
    // The caller has stored the record's kind in data.type, so the kind picks both the class and
    // the extra field.
    const int kind = data.type;
    GameObjBase* piece = nullptr;
    if (isJarKind(kind)) {
        data.color = kind;
        piece = ObjControl::buildJar();
        if (what != nullptr)
            *what = "JarObj colour " + std::to_string(data.color);
    } else if (kind == kRandomJar) {
        // The colour is chosen for the row and col placeOnCell stored, and before the jar is
        // built, so the choice depends only on the pieces already standing.
        data.color = RandomColor::getColor(data.row, data.col);
        piece = ObjControl::buildJar();
        if (what != nullptr)
            *what = "JarObj of a random colour: " + std::to_string(data.color);
    } else if (kind == kCherry) {
        piece = ObjControl::buildCherry();
        if (what != nullptr)
            *what = "CherryObj";
    } else if (grassLevel(kind) != 0) {
        data.level = static_cast<uint8_t>(grassLevel(kind));
        piece = ObjControl::buildGrass();
        if (what != nullptr)
            *what = "GrassObj level " + std::to_string(data.level);
    } else if (kind == kStone) {
        piece = ObjControl::buildStone();
        if (what != nullptr)
            *what = "StoneObj";
    } else if (isTimeBombKind(kind)) {
        // The kind yields the colour only; the countdown is the record's param, which loadJarObj
        // copied into the init record.
        data.color = timeBombColor(kind);
        piece = ObjControl::buildTimeBomb();
        if (what != nullptr)
            *what = "TimeBomb colour " + std::to_string(data.color) + " countdown " +
                    std::to_string(data.param);
    } else if (kind == kBlackSprite) {
        piece = ObjControl::buildBlackSprite();
        if (what != nullptr)
            *what = "BlackSprite";
    }
    // init comes last because it takes the whole record, extra field included. For a kind that
    // matched no branch the result is null and `what` keeps the caller's text.
    if (piece != nullptr)
        piece->init(data);
    return piece;
}

// Whether the stage has colours for random pieces to draw from.
bool hasColors() {
    // An event with an empty colour list counts as no colours. The answer depends on the event
    // registry, so the event section has to be loaded before any step asks.
    auto* colors = static_cast<ColorEvent*>(EventControl::getEvent(EVENT_COLOR));
    return colors != nullptr && !colors->getColorList().empty();
}

// The timber's type doubles as its number of layers in the report text.
ObjBase* buildTimber(INIT_TIMBER_DATA& data, std::string& what) {
    Timber1* timber = ObjControl::buildTimber1();
    timber->init(data);
    what = "Timber1 of " + std::to_string(data.type) +
           (data.type == kTimberOne ? " layer" : " layers");
    return timber;
}

// Builder kinds 1 to 5: the four entrances and the cherry door.
ObjBase* buildEmitter(int kind, const INIT_EMIT_DATA& data, std::string& what) {
    // The cases only choose the class; the shared init below then places whichever emitter was
    // built. The default case returns before init and leaves `what` untouched, so the caller's
    // text stands.
    EmitBase* emitter = nullptr;
    switch (kind) {
        case kJarEntrance:
            emitter = ObjControl::buildGameObjEmitter();
            what = "GameObjEmitter";
            break;
        case kCherryEntrance:
            emitter = ObjControl::buildCherryEmitter();
            what = "CherryEmitter";
            break;
        case kTimeBombEntrance:
            emitter = ObjControl::buildTimeBombEmitter();
            what = "TimeBombEmitter";
            break;
        case kBlackSpriteEntrance:
            emitter = ObjControl::buildBlackSpriteEmitter();
            what = "BlackSpriteEmitter";
            break;
        case kCherryDoor:
            emitter = ObjControl::buildCherryDoor();
            what = "CherryDoor";
            break;
        default:
            return nullptr;
    }
    emitter->init(data);
    return emitter;
}

// Both door classes take the same init record; its number is the one emitDataOf was given, here
// the door number derived from the kind.
ObjBase* buildDoor(bool inDoor, const INIT_EMIT_DATA& data, std::string& what) {
    EmitBase* door = nullptr;
    if (inDoor) {
        door = ObjControl::buildInDoor();
        what = "InDoor number " + std::to_string(data.number);
    } else {
        door = ObjControl::buildOutDoor();
        what = "OutDoor number " + std::to_string(data.number);
    }
    door->init(data);
    return door;
}

// Any type other than BUFF_ICE is treated as a lock, which fits the two callers: loadIceObj passes
// BUFF_ICE and loadLockObj BUFF_LOCK. A further buff type needs its own branch here.
void attachBuff(GameObjBase* piece, int buffType, std::string& what) {
    if (buffType == BUFF_ICE) {
        piece->addBuff(new IceBuff(piece, 0));
        what = "IceBuff on the piece there";
    } else {
        piece->addBuff(new LockBuff(piece, 0));
        what = "LockBuff on the piece there";
    }
}

}  // namespace

// A queued step runs after the list function that made it has returned, so a step must capture
// copies or shared ownership, not references to locals. When not deferring, the step runs before
// later returns, which gives the same build order.
template <typename Step>
void OpenWorld::later(Step&& step) {
    if (deferring)
        waiting.emplace_back(std::forward<Step>(step));
    else
        step();
}

// A successful read skips fail; otherwise the reason goes to fail, whose answer becomes that of
// the list.
bool OpenWorld::readList(InputStream& in, ObjectList list, std::vector<FileRecord>& out) {
    std::string why;
    return StageFile::readList(in, list, out, why) || fail(why);
}

// The limits are those of the 64 x 64 grid, not the rows and cols of the stage's own map: (63, 63)
// passes, (64, 0) and (-1, 5) are warned about and skipped.
bool OpenWorld::onGrid(const FileRecord& r, const char* list) {
    if (r.row >= 0 && r.row < kMaxRows && r.col >= 0 && r.col < kMaxCols) {
        return true;
    }
    warn(std::string("a ") + list + " record of kind " + std::to_string(r.kind) + " at (" +
         std::to_string(r.row) + ", " + std::to_string(r.col) +
         ") lies outside the 64 x 64 board and is skipped");
    return false;
}

StageLoadReport::Record OpenWorld::recordOf(const char* list, const FileRecord& r) {
    return reportOf(list, r.kind, r.row, r.col, r.param);
}

bool OpenWorld::loadTimberObj(InputStream& in) {
    std::vector<FileRecord> records;
    // The list is read whole before its first step is made, so a failed read builds nothing from
    // this list.
    if (!readList(in, kTimbers, records))
        return false;
    for (const FileRecord& r : records) {
        // The record is captured by value because the vector is gone by the time a queued step
        // runs.
        later([r] {
            StageLoadReport::Record rec = recordOf("timbers", r);
            // The kind is tested before the cell, so a record without a meaning is skipped
            // quietly, without a warning about its position.
            if (r.kind != kTimberOne && r.kind != kTimberTwo) {
                describe(built(rec, nullptr, kNothing));
                return;
            }
            if (!onGrid(r, "timber")) {
                describe(built(rec, nullptr, kOutside));
                return;
            }
            INIT_TIMBER_DATA data;
            placeOnCell(data, r);
            data.type = r.kind;
            std::string what;
            ObjBase* timber = buildTimber(data, what);
            describe(built(rec, timber, what));
        });
    }
    return true;
}

// Works in three stages of steps: one that prepares every record, one step per record that builds
// it, and one that reports. The steps rely on running in the order they are queued, since each
// stage uses what the one before left in Jars.
bool OpenWorld::loadJarObj(InputStream& in) {
    // What the steps of the list share: the records, their init records and which of them
    // can be placed, the report's records, and whether the grid has been built once.
    struct Jars {
        // The vectors run in parallel: index i means the same file record in each of them,
        // whatever order the records are built in.
        std::vector<FileRecord> records;
        std::vector<INIT_OBJ_DATA> data;
        std::vector<bool> placeable;
        std::vector<StageLoadReport::Record> recs;
        bool describing = false;
        bool gridBuilt = false;
    };
    // Each step holds a share, so the data outlives this function and goes away with the last
    // step, whether the steps are run or dropped by abandon.
    auto jars = std::make_shared<Jars>();
    if (!readList(in, kPieces, jars->records))
        return false;
    later([jars] {
        const std::vector<FileRecord>& records = jars->records;
        jars->data.resize(records.size());
        jars->placeable.resize(records.size());
        bool anyRandom = false;
        for (size_t i = 0; i < records.size(); ++i) {
            const FileRecord& r = records[i];
            // onGrid is asked only for kinds with a meaning, so the others raise no warning. It is
            // asked once here and the answer kept, so a bad cell is logged a single time.
            jars->placeable[i] = isPieceKind(r.kind) && onGrid(r, "piece");
            if (!jars->placeable[i])
                continue;
            INIT_OBJ_DATA& d = jars->data[i];
            placeOnCell(d, r);
            d.param = r.param;
            d.type = r.kind;
            // Only random jars that can be placed count, because the others have left the loop
            // above.
            anyRandom = anyRandom || r.kind == kRandomJar;
        }
        if (anyRandom && !hasColors()) {
            warn("random-colour pieces but no colour event: they are all colour 1");
        }
        // The choice is made once for the whole list. Later steps test this flag and not the
        // report pointer, so recs is sure to have a slot for every record they write.
        jars->describing = report != nullptr;
        if (jars->describing)
            jars->recs.resize(records.size());
    });
    // Fixed pieces first, in file order; then the random-colour jars, each choosing a colour
    // that makes no line with the pieces placed before it. The grid is rebuilt after every
    // record so that each choice sees them.
    // After the first full rebuild only the pieces each record adds are written: a record
    // only appends pieces, it moves or removes none.
    const std::vector<FileRecord>& records = jars->records;
    // Pass 0 takes every record but the random jars, pass 1 only those. With a fixed jar, a random
    // jar and a cherry at 0, 1 and 2, the build order is 0, 2, 1. Each record still gets exactly
    // one step, even when it builds nothing.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < records.size(); ++i) {
            if ((records[i].kind == kRandomJar) != (pass == 1))
                continue;
            later([jars, i] {
                const FileRecord& r = jars->records[i];
                // The piece count before building is also the index of the first piece this record
                // adds, which is where addToObjArray starts.
                const size_t before = static_cast<size_t>(ObjControl::getGameObjCount());
                if (jars->describing) {
                    // A record that is not placeable failed either the kind or the cell test;
                    // asking the kind again tells which text applies. buildPiece replaces the text
                    // when it builds something.
                    std::string what = isPieceKind(r.kind) ? kOutside : kNothing;
                    GameObjBase* piece =
                        jars->placeable[i] ? buildPiece(jars->data[i], &what) : nullptr;
                    // Stored by file index and not described yet, because the two passes build out
                    // of file order.
                    jars->recs[i] = built(recordOf("pieces", r), piece, what);
                } else if (jars->placeable[i]) {
                    buildPiece(jars->data[i], nullptr);
                }
                // Reached by skipped records too, so the first step of the list does the full
                // rebuild whether or not it made a piece.
                if (jars->gridBuilt) {
                    ObjControl::addToObjArray(before);
                } else {
                    ObjControl::updataObjArray();
                    jars->gridBuilt = true;
                }
            });
        }
    }
    // Comes after both passes and walks recs by index, which puts the report back in file order.
    // Without a report recs is empty and nothing happens.
    later([jars] {
        for (const StageLoadReport::Record& rec : jars->recs) describe(rec);
    });
    return true;
}

bool OpenWorld::loadBuilderObj(InputStream& in) {
    std::vector<FileRecord> records;
    if (!readList(in, kBuilders, records))
        return false;
    bool anyEntrance = false;
    // Judged by kind alone, before any cell is checked.
    for (const FileRecord& r : records) anyEntrance = anyEntrance || isEntranceKind(r.kind);
    // Queued ahead of the records so that this warning comes before their log lines, in a deferred
    // load as in a direct one.
    later([anyEntrance] {
        if (anyEntrance && !hasColors()) {
            warn("entrances but no colour event: every new piece is colour 1");
        }
    });
    for (const FileRecord& r : records) {
        later([r] {
            std::string what = kNothing;
            ObjBase* obj = nullptr;
            if (isBuilderKind(r.kind)) {
                if (onGrid(r, "builder")) {
                    // Builders carry no door number, so 0 is passed.
                    obj = buildEmitter(r.kind, emitDataOf(r, 0), what);
                } else {
                    what = kOutside;
                }
            }
            describe(built(recordOf("builders", r), obj, what));
        });
    }
    return true;
}

bool OpenWorld::loadIceObj(InputStream& in) {
    return loadBuffList(in, kIce, BUFF_ICE);
}

bool OpenWorld::loadLockObj(InputStream& in) {
    return loadBuffList(in, kLocks, BUFF_LOCK);
}

// Shared by ice and locks. The steps look for pieces already standing on the board, so they must
// run after those of the piece list, which file order brings about.
bool OpenWorld::loadBuffList(InputStream& in, ObjectList list, int buffType) {
    std::vector<FileRecord> records;
    if (!readList(in, list, records))
        return false;
    const char* reportName = buffType == BUFF_ICE ? "ice" : "locks";
    for (const FileRecord& r : records) {
        later([r, reportName, list, buffType] {
            StageLoadReport::Record rec = recordOf(reportName, r);
            if (r.kind != kBuffOn) {
                describe(built(rec, nullptr, kNothing));
                return;
            }
            // The warning uses the list's name from the file format, while the report uses
            // reportName.
            if (!onGrid(r, listName(list))) {
                describe(built(rec, nullptr, kOutside));
                return;
            }
            GameObjBase* piece = ObjControl::getGameObj(r.row, r.col);
            if (piece == nullptr) {
                describe(built(rec, nullptr, "nothing (no piece stands there)"));
                return;
            }
            std::string what;
            attachBuff(piece, buffType, what);
            // The id and type reported are those of the piece that carries the buff.
            describe(built(rec, piece, what));
        });
    }
    return true;
}

bool OpenWorld::loadDoorObj(InputStream& in) {
    std::vector<FileRecord> records;
    if (!readList(in, kDoors, records))
        return false;
    for (const FileRecord& r : records) {
        later([r] {
            std::string what = kNothing;
            ObjBase* obj = nullptr;
            // Inside the step `in` is this flag and not the stream, which is not captured:
            // everything needed was read before the step was queued.
            const bool in = isInDoorKind(r.kind);
            const bool out = isOutDoorKind(r.kind);
            if (in || out) {
                if (onGrid(r, "door")) {
                    // One of the two flags is set here, so passing `in` alone is enough to tell an
                    // in door from an out door.
                    obj = buildDoor(in, emitDataOf(r, doorNumber(r.kind)), what);
                } else {
                    what = kOutside;
                }
            }
            describe(built(recordOf("doors", r), obj, what));
        });
    }
    return true;
}

// Used for builders and doors alike; the cell must have passed onGrid, as placeOnCell needs.
INIT_EMIT_DATA OpenWorld::emitDataOf(const FileRecord& r, int number) {
    INIT_EMIT_DATA data;
    placeOnCell(data, r);
    data.number = number;
    return data;
}
