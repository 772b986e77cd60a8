// The plain coloured piece. It falls when it can, dies quietly when hit, and turns into a
// special piece when the match it made by moving was a line of four or five or a corner.
#pragma once

#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

class JarObj : public GameObjBase {
public:
    JarObj();
    // Object sprites by colour 1..6.
    static constexpr int kFirstSprite = 1000;

    void init(INIT_OBJ_DATA& data) override;
    int getHurt(int score, int lineType) override;
    int getSensor(SensorBase& sensor) override;
    int getType() override { return OBJ_JAR; }
};
