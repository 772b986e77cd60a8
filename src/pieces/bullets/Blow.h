// A blast: plays an effect sprite's "s1" motion once and, in every frame it is drawn, hits
// each piece its sprite's collision shapes touch with getHurt(10, 0). A piece already dying
// is skipped, so a blast hurts a piece once; a piece whose ice or lock is ending is hit again.
// The reach of every bomb, beam and combination is the collision shape of its sprite.
#pragma once

#include <vector>

#include "pieces/bullets/BulletBase.h"
#include "pieces/objects/ObjType.h"

class GameObjBase;
class MapLayer;

class Blow : public BulletBase {
public:
    static constexpr int kDepth = 3000;
    static constexpr int kHurtScore = 10;

    void init(INIT_BULLET_DATA& data) override;
    void updata(int arg) override;
    void draw() override;
    int getType() override { return OBJ_BLOW; }

    // Builds and starts a blast of effect sprite `spriteId` at (x, y).
    static Blow* fire(int spriteId, int x, int y, MapLayer* map);

    // The pieces the blast's sprite touches as it is placed now, in list order, without hurting
    // them: asked of the spatial index (the candidates BlastReach finds, each given the exact
    // test), and by the walk over the whole piece list. Both answer the same.
    std::vector<GameObjBase*> touchedPieces();
    std::vector<GameObjBase*> touchedPiecesWalk();

private:
    void updataCollide();

    bool drawn = false;
};
