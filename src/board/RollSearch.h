// Whether a piece may roll diagonally down-left (LeftRollSearch) or down-right
// (RightRollSearch) now. A piece rolls only when it rests on something, cannot fall straight,
// no piece above the side column is about to fall into it, the diagonal cell is on the board,
// and that cell is neither occupied nor claimed by a moving piece. The two searches are
// mirror images: RollSearch holds the shared rule, `side` is -1 for left and +1 for right.
#pragma once

#include <vector>

#include "graphics/Vec2.h"

class GameObjBase;

class RollSearch {
public:
    static bool checkHaveBase(GameObjBase* p);
    // Every cell under q (below, below-left, below-right) is off the board or holds a
    // stopped piece.
    static bool checkTBase(GameObjBase* q);
    static bool checkRoll(GameObjBase* p, int side);
    static bool checkUpNotMove(GameObjBase* p, int side);
    // The first piece feeding the side column: the one in the side cell, else the nearest on
    // the side cell's up list; null when none.
    static GameObjBase* getUpObj(GameObjBase* p, int side);
    static bool checkDownAbleMove(GameObjBase* p, int side);
    static bool checkBlock(int x, int y, GameObjBase* p);
    // Whether the piece the grid holds in the cell diagonally below p on that side blocks the
    // probe checkBlock(x, y, p) makes: when it does, checkBlock answers true.
    static bool isDiagonalTaken(int x, int y, GameObjBase* p, int side);
    static bool checkTentacle(GameObjBase* p, int side);
    static bool isCanDrop(int x, int y, GameObjBase* p, int side);
    // The same answers by walking `pieces` (the registry's piece list) for the two probes:
    // the references the indexed probes and the grid's shortcut are tested against.
    static bool checkBlockWalk(int x, int y, GameObjBase* p,
                               const std::vector<GameObjBase*>& pieces);
    static bool checkTentacleWalk(GameObjBase* p, int side,
                                  const std::vector<GameObjBase*>& pieces);
    static bool isCanDropWalk(int x, int y, GameObjBase* p, int side,
                              const std::vector<GameObjBase*>& pieces);
    static Vec2* getRollTarget(GameObjBase* p, int side);

private:
    static Vec2 rollTarget[2];
};

class LeftRollSearch {
public:
    static bool checkHaveBase(GameObjBase* p) { return RollSearch::checkHaveBase(p); }
    static bool checkRoll(GameObjBase* p) { return RollSearch::checkRoll(p, -1); }
    static bool checkLeftUpNotMove(GameObjBase* p) { return RollSearch::checkUpNotMove(p, -1); }
    static GameObjBase* getLeftUpObj(GameObjBase* p) { return RollSearch::getUpObj(p, -1); }
    static bool checkLeftDownAbleMove(GameObjBase* p) {
        return RollSearch::checkDownAbleMove(p, -1);
    }
    static bool checkBlock(int x, int y, GameObjBase* p) { return RollSearch::checkBlock(x, y, p); }
    static bool checkTentacle(GameObjBase* p) { return RollSearch::checkTentacle(p, -1); }
    static bool isCanDrop(int x, int y, GameObjBase* p) {
        return RollSearch::isCanDrop(x, y, p, -1);
    }
    static Vec2* getRollTarget(GameObjBase* p) { return RollSearch::getRollTarget(p, -1); }
};

class RightRollSearch {
public:
    static bool checkHaveBase(GameObjBase* p) { return RollSearch::checkHaveBase(p); }
    static bool checkRoll(GameObjBase* p) { return RollSearch::checkRoll(p, 1); }
    static bool checkRightUpNotMove(GameObjBase* p) { return RollSearch::checkUpNotMove(p, 1); }
    static GameObjBase* getRightUpObj(GameObjBase* p) { return RollSearch::getUpObj(p, 1); }
    static bool checkRightDownAbleMove(GameObjBase* p) {
        return RollSearch::checkDownAbleMove(p, 1);
    }
    static bool checkBlock(int x, int y, GameObjBase* p) { return RollSearch::checkBlock(x, y, p); }
    static bool checkTentacle(GameObjBase* p) { return RollSearch::checkTentacle(p, 1); }
    static bool isCanDrop(int x, int y, GameObjBase* p) {
        return RollSearch::isCanDrop(x, y, p, 1);
    }
    static Vec2* getRollTarget(GameObjBase* p) { return RollSearch::getRollTarget(p, 1); }
};
