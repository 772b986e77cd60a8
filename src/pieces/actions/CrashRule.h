// What a swap or a landing does with the match it made: the moved piece takes the hit with
// the stage's score for a match of that size and the kind of special piece its line makes,
// then every piece of the match takes a plain hit.
#pragma once

#include <vector>

class GameObjBase;

enum LineType {
    LINE_NONE = 0,
    LINE_ROW = 1,
    LINE_COL = 2,
    LINE_CORNER = 3,
    LINE_FIVE = 4,
};

class CrashRule {
public:
    // The stage's score for a match of n entries (0 without a score table, or outside 1..6).
    static int matchScore(int n);
    // The special piece the owner's line makes: counts the pieces on the owner's row and on
    // its column (within 30 units; the owner, listed twice for a corner, counts each time).
    static int getLineType(GameObjBase* owner, const std::vector<GameObjBase*>& list, int dir);
    // Removes the match: the owner's hit with score and line type, then a plain hit on every
    // listed piece that is still registered.
    static void doCrash(GameObjBase* owner, const std::vector<GameObjBase*>& list, int dir);
    // A match through the owner at its current position (the landing search).
    static std::vector<GameObjBase*> searchAt(GameObjBase* owner);
};
