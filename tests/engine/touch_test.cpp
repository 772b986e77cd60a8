// Targeted single-touch dispatch and the mapping of surface pixels to logical units.
#include <gtest/gtest.h>

#include "engine/Director.h"

namespace {

class Recorder : public engine::Layer {
public:
    explicit Recorder(bool claims) : claims_(claims) {}
    bool touchBegan(const engine::Touch& t) override {
        note('B', t);
        return claims_;
    }
    void touchMoved(const engine::Touch& t) override { note('M', t); }
    void touchEnded(const engine::Touch& t) override { note('E', t); }
    void touchCancelled(const engine::Touch& t) override { note('C', t); }
    std::string log;

private:
    void note(char what, const engine::Touch& t) {
        log += what;
        log += std::to_string(t.id);
    }
    bool claims_;
};

TEST(TouchDispatcher, OneFingerAtATimeGoesToTheClaimingDelegate) {
    engine::TouchDispatcher d;
    Recorder low(true), high(true);
    d.addTargetedDelegate(&low, 5, true);
    d.addTargetedDelegate(&high, 1, true);  // lower priority value is asked first

    d.touchBegan({0, 1, 1});
    d.touchBegan({1, 2, 2});  // a second finger while the first is down: ignored
    d.touchMoved({1, 2, 2});
    d.touchMoved({0, 1, 1});
    d.touchEnded({1, 2, 2});
    d.touchEnded({0, 1, 1});
    EXPECT_EQ(high.log, "B0M0E0");
    EXPECT_EQ(low.log, "");

    d.touchBegan({1, 1, 1});  // after the first finger is up, a new one is taken
    d.touchCancelled({1, 1, 1});
    EXPECT_EQ(high.log, "B0M0E0B1C1");
    d.removeDelegate(&low);
    d.removeDelegate(&high);
}

TEST(TouchDispatcher, UnclaimedTouchGetsNoMovesAndFallsThrough) {
    engine::TouchDispatcher d;
    Recorder declines(false), claims(true);
    d.addTargetedDelegate(&declines, 1, true);
    d.addTargetedDelegate(&claims, 2, true);
    d.touchBegan({0, 0, 0});
    d.touchMoved({0, 0, 0});
    d.touchEnded({0, 0, 0});
    EXPECT_EQ(declines.log, "B0");
    EXPECT_EQ(claims.log, "B0M0E0");
    d.removeDelegate(&declines);
    d.removeDelegate(&claims);
}

TEST(GLView, ExactFitStretchesEachAxisAndFlipsY) {
    engine::GLView view(320, 240);  // half as wide, a quarter as tall as the design
    view.setDesignResolutionSize(640, 960, engine::GLView::ExactFit);
    engine::Touch t = view.toLogical(0, 160, 60);
    EXPECT_FLOAT_EQ(t.x, 320);
    EXPECT_FLOAT_EQ(t.y, 960 - 240);
    engine::Touch corner = view.toLogical(0, 0, 240);
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
}

}  // namespace
