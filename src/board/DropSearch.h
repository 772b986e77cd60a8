// Whether a piece may fall straight down now: the cell below is on the board and the piece
// can fall, and no other piece is directly under it (judged by live positions, so a piece
// still falling between cells is seen where it is).
#pragma once

#include <vector>

#include "graphics/Vec2.h"

class GameObjBase;

class DropSearch {
public:
    static bool checkDrop(GameObjBase* p);
    static bool checkTentacle(GameObjBase* p);
    // The same answer by walking `pieces` (the registry's piece list): the reference the
    // indexed probe is tested against.
    static bool checkTentacleWalk(GameObjBase* p, const std::vector<GameObjBase*>& pieces);
    static bool isCanDrop(GameObjBase* p);
    // The free cells straight under p, nearest first, up to the first occupied one.
    static std::vector<Vec2> getDownTargetGrid(GameObjBase* p);
    // The lowest free cell under p; null when p cannot fall or the cell below is taken.
    static Vec2* getDropTarget(GameObjBase* p);

    // Radius of the probe under a falling piece.
    static constexpr int kProbeRadius = 30;
    // How far under the piece's bottom edge the probe sits.
    static constexpr int kProbeGap = 5;

private:
    static Vec2 dropTarget;
};
