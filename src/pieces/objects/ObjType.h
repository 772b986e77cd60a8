// Object type codes (ObjBase::getType) and colour codes of the board objects.
#pragma once

enum ObjType {
    OBJ_JAR = 1,
    OBJ_CHERRY_EMITTER = 5,
    OBJ_GAME_OBJ_EMITTER = 6,
    OBJ_PARTICLE = 7,
    OBJ_BLOW = 10,
    OBJ_BULLET = 11,
    OBJ_BOMB = 14,
    OBJ_OBJ_PARTICLE = 15,
    OBJ_TIMBER1 = 17,
    OBJ_CHERRY = 19,
    OBJ_GRASS = 20,
    OBJ_TEXT = 25,
    OBJ_STONE = 28,
    OBJ_ROW_BOMB = 33,
    OBJ_COL_BOMB = 34,
    OBJ_COLORFUL = 35,
    OBJ_LIGHT = 37,
    OBJ_IN_DOOR = 38,
    OBJ_OUT_DOOR = 39,
    OBJ_CHERRY_DOOR = 40,
    OBJ_TIME_BOMB = 41,
    OBJ_BLACK_SPRITE = 42,
    OBJ_BLACK_SPRITE_EMITTER = 43,
    OBJ_TIME_BOMB_EMITTER = 44,
    OBJ_MISS_BULLET = 45,
};

// Jars, the four special pieces and time bombs: the pieces that carry a colour and stand on
// timber.
inline bool isColourPieceType(int type) {
    switch (type) {
        case OBJ_JAR:
        case OBJ_BOMB:
        case OBJ_ROW_BOMB:
        case OBJ_COL_BOMB:
        case OBJ_COLORFUL:
        case OBJ_TIME_BOMB:
            return true;
        default:
            return false;
    }
}

// Those, cherries and black sprites: the pieces that can be swapped and pass through portals.
inline bool isMovablePieceType(int type) {
    return isColourPieceType(type) || type == OBJ_CHERRY || type == OBJ_BLACK_SPRITE;
}

enum ObjColor {
    COLOR_NONE = 0,
    COLOR_RED = 1,
    COLOR_GREEN = 2,
    COLOR_BLUE = 3,
    COLOR_YELLOW = 4,
    COLOR_PURPLE = 5,
    COLOR_SIXTH = 6,
};
