// The short black loading screen on the way back to the map after a stage: the shared loading
// animation for 20 updates, then the board object registry is cleared, the banner closed and
// a new world map replaces the stack (on the 21st update). Touches are ignored.
#pragma once

#include "frame/LayerBase.h"

class LoadMap : public LayerBase {
public:
    static constexpr int kStep = 5;
    static constexpr int kMapStep = 100;

    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}

private:
    int counter = 0;
};
