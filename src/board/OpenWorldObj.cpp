// The stage loader's object section: timbers, pieces (fixed pieces first, then the
// random-colour jars), builders (entrances and cherry doors), ice, locks and portal doors.
// Every record of a list has its fixed length whatever its kind; kinds without a meaning are
// read and skipped. Records are placed through OpenWorld::getMapLayer().
#include <array>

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

// The random-colour jar of the piece list.
constexpr int kRandomJar = 13;

StageLoadReport::Record reportOf(const char* list, int kind, int row, int col, int param) {
    StageLoadReport::Record out;
    out.list = list;
    out.kind = kind;
    out.row = row;
    out.col = col;
    out.param = param;
    return out;
}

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

// Whether a piece record of this kind builds a piece.
bool isPieceKind(int kind) {
    return (kind >= 1 && kind <= 5) || (kind >= 10 && kind <= 22);
}

// The piece of a piece record, built and initialised; null for kinds that build none. Sets
// the record's extra field (colour or grass level) first.
GameObjBase* buildPiece(INIT_OBJ_DATA& data, std::string& what) {
    const int kind = data.type;
    GameObjBase* piece = nullptr;
    if (kind >= 1 && kind <= 5) {
        data.color = kind;
        piece = ObjControl::buildJar();
        what = "JarObj colour " + std::to_string(data.color);
    } else if (kind == kRandomJar) {
        data.color = RandomColor::getColor(data.row, data.col);
        piece = ObjControl::buildJar();
        what = "JarObj of a random colour: " + std::to_string(data.color);
    } else if (kind == 10) {
        piece = ObjControl::buildCherry();
        what = "CherryObj";
    } else if (kind == 11 || kind == 14 || kind == 22) {
        data.level = static_cast<uint8_t>(kind == 11 ? 1 : (kind == 14 ? 2 : 3));
        piece = ObjControl::buildGrass();
        what = "GrassObj level " + std::to_string(data.level);
    } else if (kind == 12) {
        piece = ObjControl::buildStone();
        what = "StoneObj";
    } else if (kind >= 15 && kind <= 20) {
        data.color = kind - 14;
        piece = ObjControl::buildTimeBomb();
        what = "TimeBomb colour " + std::to_string(data.color) + " countdown " +
               std::to_string(data.param);
    } else if (kind == 21) {
        piece = ObjControl::buildBlackSprite();
        what = "BlackSprite";
    }
    if (piece != nullptr)
        piece->init(data);
    return piece;
}

// Whether the stage has colours for random pieces to draw from.
bool hasColors() {
    auto* colors = static_cast<ColorEvent*>(EventControl::getEvent(EVENT_COLOR));
    return colors != nullptr && !colors->getColorList().empty();
}

ObjBase* buildTimber(INIT_TIMBER_DATA& data, std::string& what) {
    Timber1* timber = ObjControl::buildTimber1();
    timber->init(data);
    what = "Timber1 of " + std::to_string(data.type) + (data.type == 1 ? " layer" : " layers");
    return timber;
}

// Builder kinds 1 to 5: the four entrances and the cherry door.
ObjBase* buildEmitter(int kind, const INIT_EMIT_DATA& data, std::string& what) {
    EmitBase* emitter = nullptr;
    switch (kind) {
        case 1:
            emitter = ObjControl::buildGameObjEmitter();
            what = "GameObjEmitter";
            break;
        case 2:
            emitter = ObjControl::buildCherryEmitter();
            what = "CherryEmitter";
            break;
        case 3:
            emitter = ObjControl::buildTimeBombEmitter();
            what = "TimeBombEmitter";
            break;
        case 4:
            emitter = ObjControl::buildBlackSpriteEmitter();
            what = "BlackSpriteEmitter";
            break;
        case 5:
            emitter = ObjControl::buildCherryDoor();
            what = "CherryDoor";
            break;
        default:
            return nullptr;
    }
    emitter->init(data);
    return emitter;
}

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

bool OpenWorld::readList(InputStream& in, const char* list, int ints,
                         std::vector<FileRecord>& out) {
    const int count = in.readInt();
    if (!checkCount(in, count, ints, list))
        return false;
    for (int i = 0; i < count; ++i) {
        FileRecord r;
        r.kind = in.readInt();
        r.row = in.readInt();
        r.col = in.readInt();
        if (ints == 4)
            r.param = in.readInt();
        if (in.failed()) {
            return fail(std::string("record ") + std::to_string(i + 1) + " of the " + list +
                        " list runs past the end of the file");
        }
        out.push_back(r);
    }
    return true;
}

bool OpenWorld::onGrid(const FileRecord& r, const char* list) {
    if (r.row >= 0 && r.row < MapLayer::kMaxRows && r.col >= 0 && r.col < MapLayer::kMaxCols) {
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
    if (!readList(in, "timber", 3, records))
        return false;
    for (const FileRecord& r : records) {
        StageLoadReport::Record rec = recordOf("timbers", r);
        if (r.kind != 1 && r.kind != 2) {
            describe(built(rec, nullptr, kNothing));
            continue;
        }
        if (!onGrid(r, "timber")) {
            describe(built(rec, nullptr, kOutside));
            continue;
        }
        INIT_TIMBER_DATA data;
        const NPOINT* centre = getMapLayer()->gridToView(r.row, r.col);
        data.x = centre->x;
        data.y = centre->y;
        data.row = r.row;
        data.col = r.col;
        data.type = r.kind;
        data.map = getMapLayer();
        std::string what;
        ObjBase* timber = buildTimber(data, what);
        describe(built(rec, timber, what));
    }
    return true;
}

bool OpenWorld::loadJarObj(InputStream& in) {
    std::vector<FileRecord> records;
    if (!readList(in, "piece", 4, records))
        return false;
    std::vector<INIT_OBJ_DATA> data(records.size());
    std::vector<bool> placeable(records.size());
    bool anyRandom = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const FileRecord& r = records[i];
        placeable[i] = isPieceKind(r.kind) && onGrid(r, "piece");
        if (!placeable[i])
            continue;
        INIT_OBJ_DATA& d = data[i];
        const NPOINT* centre = getMapLayer()->gridToView(r.row, r.col);
        d.x = centre->x;
        d.y = centre->y;
        d.row = r.row;
        d.col = r.col;
        d.param = r.param;
        d.map = getMapLayer();
        d.type = r.kind;
        anyRandom = anyRandom || r.kind == kRandomJar;
    }
    if (anyRandom && !hasColors()) {
        warn("random-colour pieces but no colour event: they are all colour 1");
    }
    // Fixed pieces first, in file order; then the random-colour jars, each choosing a colour
    // that makes no line with the pieces placed before it. The grid is rebuilt after every
    // record so that each choice sees them.
    std::vector<StageLoadReport::Record> recs(records.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < records.size(); ++i) {
            if ((records[i].kind == kRandomJar) != (pass == 1))
                continue;
            std::string what = isPieceKind(records[i].kind) ? kOutside : kNothing;
            GameObjBase* piece = placeable[i] ? buildPiece(data[i], what) : nullptr;
            recs[i] = built(recordOf("pieces", records[i]), piece, what);
            ObjControl::updataObjArray();
        }
    }
    for (const StageLoadReport::Record& rec : recs) describe(rec);
    return true;
}

bool OpenWorld::loadBuilderObj(InputStream& in) {
    std::vector<FileRecord> records;
    if (!readList(in, "builder", 3, records))
        return false;
    bool anyEntrance = false;
    for (const FileRecord& r : records) anyEntrance = anyEntrance || (r.kind >= 1 && r.kind <= 4);
    if (anyEntrance && !hasColors()) {
        warn("entrances but no colour event: every new piece is colour 1");
    }
    for (const FileRecord& r : records) {
        std::string what = kNothing;
        ObjBase* obj = nullptr;
        if (r.kind >= 1 && r.kind <= 5) {
            if (onGrid(r, "builder")) {
                obj = buildEmitter(r.kind, emitDataOf(r, 0), what);
            } else {
                what = kOutside;
            }
        }
        describe(built(recordOf("builders", r), obj, what));
    }
    return true;
}

bool OpenWorld::loadIceObj(InputStream& in) {
    return loadBuffList(in, "ice", BUFF_ICE);
}

bool OpenWorld::loadLockObj(InputStream& in) {
    return loadBuffList(in, "lock", BUFF_LOCK);
}

bool OpenWorld::loadBuffList(InputStream& in, const char* list, int buffType) {
    std::vector<FileRecord> records;
    if (!readList(in, list, 3, records))
        return false;
    const char* reportName = buffType == BUFF_ICE ? "ice" : "locks";
    for (const FileRecord& r : records) {
        StageLoadReport::Record rec = recordOf(reportName, r);
        if (r.kind != 1) {
            describe(built(rec, nullptr, kNothing));
            continue;
        }
        if (!onGrid(r, list)) {
            describe(built(rec, nullptr, kOutside));
            continue;
        }
        GameObjBase* piece = ObjControl::getGameObj(r.row, r.col);
        if (piece == nullptr) {
            describe(built(rec, nullptr, "nothing (no piece stands there)"));
            continue;
        }
        std::string what;
        attachBuff(piece, buffType, what);
        describe(built(rec, piece, what));
    }
    return true;
}

bool OpenWorld::loadDoorObj(InputStream& in) {
    std::vector<FileRecord> records;
    if (!readList(in, "door", 3, records))
        return false;
    for (const FileRecord& r : records) {
        std::string what = kNothing;
        ObjBase* obj = nullptr;
        const bool in = r.kind >= 1 && r.kind <= 9;
        const bool out = r.kind >= 21 && r.kind <= 29;
        if (in || out) {
            if (onGrid(r, "door")) {
                obj = buildDoor(in, emitDataOf(r, in ? r.kind : r.kind - 20), what);
            } else {
                what = kOutside;
            }
        }
        describe(built(recordOf("doors", r), obj, what));
    }
    return true;
}

INIT_EMIT_DATA OpenWorld::emitDataOf(const FileRecord& r, int number) {
    INIT_EMIT_DATA data;
    const NPOINT* centre = getMapLayer()->gridToView(r.row, r.col);
    data.x = centre->x;
    data.y = centre->y;
    data.row = r.row;
    data.col = r.col;
    data.map = getMapLayer();
    data.number = number;
    return data;
}
