// The four special pieces. They differ only in type, sprite and blast: a bomb blasts the
// cells around it, a row bomb its row, a column bomb its column, and a colourful piece
// clears every piece of one random colour in turn. Each plays its birth animation first,
// dies through the special dead action (which fires the blast when the animation ends) and
// carries no level-up action.
#pragma once

#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

// What the four share: the same actions, the same hit and the same reaction to a
// neighbour's death.
class SpecialPiece : public GameObjBase {
public:
    SpecialPiece();
    void init(INIT_OBJ_DATA& data) override;
    int getHurt(int score, int lineType) override;
    int getSensor(SensorBase& sensor) override;

protected:
    // The object sprite for a colour (the colourful piece has one sprite).
    virtual int spriteFor(int c) const = 0;
    // The colour the piece takes from its creation record.
    virtual int colorFrom(int recordColor) const { return recordColor; }
};

class ColBombObj : public SpecialPiece {
public:
    int getType() override { return OBJ_COL_BOMB; }

protected:
    int spriteFor(int c) const override { return 1010 + c - 1; }
};

class RowBombObj : public SpecialPiece {
public:
    int getType() override { return OBJ_ROW_BOMB; }

protected:
    int spriteFor(int c) const override { return 1020 + c - 1; }
};

class BombObj : public SpecialPiece {
public:
    int getType() override { return OBJ_BOMB; }

protected:
    int spriteFor(int c) const override { return 1030 + c - 1; }
};

class ColorfulObj : public SpecialPiece {
public:
    int getType() override { return OBJ_COLORFUL; }

protected:
    int spriteFor(int) const override { return 1040; }
    int colorFrom(int) const override { return COLOR_NONE; }
};
