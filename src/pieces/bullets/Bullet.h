// The homing bullet of a won stage's bonus time: it leaves in a random direction, turns
// toward its target piece a little more sharply every frame (so it flies an arc), and on
// arrival asks the piece to level up into a row bomb, column bomb or bomb, with 100 points.
// A trail particle that follows it is all that is seen of it. If its target has gone, it ends
// at once without effect.
#pragma once

#include "pieces/bullets/BulletBase.h"
#include "pieces/objects/ObjType.h"

class GameObjBase;

class Bullet : public BulletBase {
public:
    static constexpr float kFirstTurn = 30.0f;
    static constexpr float kTurnGain = 1.5f;
    static constexpr float kFirstSpeed = 25.0f;
    static constexpr float kSpeedGain = 0.25f;
    static constexpr float kMaxSpeed = 60.0f;
    // Within this distance of its target the bullet has arrived.
    static constexpr int kArrival = 41;
    static constexpr int kTrailParticle = 6000;
    static constexpr int kLevelUpScore = 100;

    void init(INIT_BULLET_DATA& data) override;
    void updata(int arg) override;
    void draw() override {}
    int getType() override { return OBJ_BULLET; }

    // The new heading when turning from `current` toward `desired` by at most `maxTurn`
    // degrees, the shorter way round (degrees, 0 along +x, counter-clockwise).
    static float updataRotateAngle(float current, float desired, float maxTurn);

    // Builds and starts a bullet at (x, y) toward the piece with id targetId.
    static Bullet* fire(int x, int y, int targetId, MapLayer* map);

    float getBodyAngle() const { return bodyAngle; }
    void setBodyAngle(float degrees) { bodyAngle = degrees; }
    float getTurn() const { return turn; }

private:
    void flyOver(GameObjBase* target);

    float bodyAngle = 0.0f;
    float turn = 0.0f;
};
