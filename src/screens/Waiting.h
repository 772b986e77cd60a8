// The overlay shown while a leaderboard request is under way: a dark veil and the waiting
// animation. It swallows touches, and closes the lowest waiting overlay (type 15) once its
// time-out has passed (6 s unless given); a reply closes one the same way.
#pragma once

#include <cstdint>

#include "frame/LayerBase.h"

class Waiting : public LayerBase {
public:
    static constexpr int kDefaultTimeout = 6000;

    Waiting();
    explicit Waiting(int timeoutMillis);
    void init() override;
    void draw() override;
    void updata(int) override {}
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}
    int getType() override { return LAYER_TYPE_WAITING; }

private:
    int timeout;
    int64_t startTime = 0;
};
