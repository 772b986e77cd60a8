// The layer stack: deferred deletion, update order, penetrate, touch routing and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Scene.h"

namespace {

// Checks the layer stack by comparing one shared log with an expected sequence of calls. Probe
// layers append a line to this log from init, draw, updata, the touch callbacks and the
// destructor, so a test sees both what ran and in which order. Layers passed to Scene are made
// with new and freed by Scene, either in a later updata or in destroyAll. Most tests clear the log
// after building the stack, so that the init lines stay out of the comparison.
std::vector<std::string> events;

class Probe : public LayerBase {
public:
    explicit Probe(std::string name, int type = 0, bool touchBack = false)
        : name_(std::move(name)), type_(type), touchBack_(touchBack) {}
    // Logging here shows the moment Scene frees a layer, which is how the tests tell a layer
    // marked dead from one really deleted.
    ~Probe() override { events.push_back(name_ + ".delete"); }
    void init() override {
        events.push_back(name_ + ".init");
        if (penetrateInInit) setPenetrate(true);
    }
    void draw() override { events.push_back(name_ + ".draw"); }
    void updata(int arg) override {
        events.push_back(name_ + ".updata" + std::to_string(arg));
        // The hook runs after the updata line is logged, so whatever it triggers appears later in
        // the log.
        if (onUpdate) onUpdate(this);
    }
    void touchDown(int x, int y) override { touch("down", x, y); }
    void touchMove(int x, int y) override { touch("move", x, y); }
    // The name logged depends on the one-touch flag at release: "tap" if it is still set, "up" if
    // a move came in between. Removing the layer from inside its own callback works because
    // removeLayer just marks it dead; the object lives on until the next updata.
    void touchUp(int x, int y) override {
        touch(isOneTouch() ? "tap" : "up", x, y);
        if (closeOnUp) Scene::removeLayer(this);
    }
    int getType() override { return type_; }
    bool isEnableTouchBack() override { return touchBack_; }

    bool closeOnUp = false;
    bool penetrateInInit = false;
    std::function<void(Probe*)> onUpdate;

private:
    void touch(const char* what, int x, int y) {
        events.push_back(name_ + "." + what + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    std::string name_;
    int type_;
    bool touchBack_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    // The order matters: destroyAll runs the probes' destructors, which write to the log, so the
    // log is cleared after it.
    void TearDown() override {
        Scene::destroyAll();
        events.clear();
    }
    using Events = std::vector<std::string>;
};

TEST_F(SceneTest, LayerClosingInTouchUpIsDrawnThenDeletedBeforeAnyUpdate) {
    Scene::addLayer(new Probe("game"));
    auto* panel = new Probe("panel");
    panel->closeOnUp = true;
    Scene::addLayer(panel);
    events.clear();

    Scene::touchDown(5, 6);
    Scene::touchUp(5, 6);
    Scene::draw();       // still drawn in this frame
    Scene::updata(0);    // deleted first, then the game below is updated
    EXPECT_EQ(events, (Events{"panel.down(5,6)", "panel.tap(5,6)", "game.draw", "panel.draw",
                              "panel.delete", "game.updata0"}));
    EXPECT_EQ(Scene::size(), 1);
}

TEST_F(SceneTest, SetLayerOnAStackOfThreeReplacesThemBottomFirst) {
    Scene::addLayer(new Probe("a"));
    Scene::addLayer(new Probe("b"));
    Scene::addLayer(new Probe("c"));
    events.clear();

    Scene::setLayer(new Probe("d"));
    // The three old layers are dead but still stacked beside the new one, 3 + 1 = 4, until updata
    // frees them.
    EXPECT_EQ(Scene::size(), 4);
    EXPECT_EQ(events, (Events{"d.init"}));
    Scene::updata(0);
    EXPECT_EQ(events, (Events{"d.init", "a.delete", "b.delete", "c.delete", "d.updata0"}));
    EXPECT_EQ(Scene::size(), 1);
}

TEST_F(SceneTest, UpdatePassesDownOnlyThroughPenetratingLayers) {
    Scene::addLayer(new Probe("game", 6));
    Scene::addLayer(new Probe("item"), true);  // an aimed item lets the game keep running
    events.clear();
    Scene::updata(0);
    // Updating goes from the top down: item is penetrating, so game gets its turn after it.
    EXPECT_EQ(events, (Events{"item.updata0", "game.updata0"}));

    // A normal panel on top freezes everything below it.
    Scene::addLayer(new Probe("panel"));
    events.clear();
    Scene::updata(0);
    EXPECT_EQ(events, (Events{"panel.updata0"}));

    // Touches go to the top layer only.
    events.clear();
    Scene::touchDown(1, 2);
    EXPECT_EQ(events, (Events{"panel.down(1,2)"}));
}

TEST_F(SceneTest, PenetrateArgumentWinsOverInit) {
    auto* l = new Probe("l");
    l->penetrateInInit = true;
    // By the time addLayer returns, init has set the flag to true and the explicit false has
    // replaced it.
    Scene::addLayer(l, false);
    EXPECT_FALSE(l->isPenetrate());
    auto* m = new Probe("m");
    m->penetrateInInit = true;
    Scene::addLayer(m);  // without the argument the flag is left as init set it
    EXPECT_TRUE(m->isPenetrate());
}

TEST_F(SceneTest, LayerPushedDuringUpdateWaitsForTheNextFrame) {
    auto* screen = new Probe("screen");
    screen->onUpdate = [](Probe* self) {
        self->onUpdate = nullptr;
        Scene::addLayer(new Probe("pushed"));
    };
    Scene::addLayer(screen);
    events.clear();
    Scene::updata(0);
    // The pushed layer is initialised at once, in the middle of the running updata, but gets no
    // update in that pass. In the next one it is on top and not penetrating, so screen is not
    // reached.
    EXPECT_EQ(events, (Events{"screen.updata0", "pushed.init"}));
    events.clear();
    Scene::updata(0);
    EXPECT_EQ(events, (Events{"pushed.updata0"}));
}

TEST_F(SceneTest, LookupsAndRemovalByType) {
    EXPECT_EQ(Scene::getLayer(6), nullptr);  // no game running
    EXPECT_EQ(Scene::getLayer(), nullptr);
    Scene::removeLayer(15);  // no waiting panel: nothing happens
    Scene::removeLayer();

    auto* game = new Probe("game", 6);
    auto* wait1 = new Probe("wait1", 15);
    auto* wait2 = new Probe("wait2", 15);
    Scene::addLayer(game);
    Scene::addLayer(wait1);
    Scene::addLayer(wait2);
    EXPECT_EQ(Scene::getLayer(6), game);
    EXPECT_EQ(Scene::getLayer(15), wait1);  // the lowest of its type
    EXPECT_EQ(Scene::getLayer(), wait2);

    Scene::removeLayer(15);
    // Reading wait1 after its removal is valid because no updata runs in this test; one added
    // before these checks would free the layer and leave the pointer dangling.
    EXPECT_TRUE(wait1->isDead());
    EXPECT_FALSE(wait2->isDead());

    // A local object that Scene never owned. It must stay unmarked, and it is destroyed at the end
    // of the test body, not by the stack.
    Probe stranger("stranger");
    Scene::removeLayer(&stranger);  // not in the stack: untouched
    EXPECT_FALSE(stranger.isDead());
    Scene::removeLayer(game);
    EXPECT_TRUE(game->isDead());
    // Without an argument the top layer is marked, here wait2, although the two layers under it
    // are already dead.
    Scene::removeLayer();
    EXPECT_TRUE(wait2->isDead());
}

TEST_F(SceneTest, OneTouchFlagTellsATapFromADrag) {
    Scene::addLayer(new Probe("p"));
    events.clear();
    Scene::touchDown(1, 1);
    Scene::touchUp(1, 1);
    Scene::touchDown(1, 1);
    // A move of one pixel, from x = 1 to x = 2, is enough to turn the second gesture from a tap
    // into a drag.
    Scene::touchMove(2, 1);
    Scene::touchUp(3, 1);
    EXPECT_EQ(events, (Events{"p.down(1,1)", "p.tap(1,1)", "p.down(1,1)", "p.move(2,1)", "p.up(3,1)"}));
}

TEST_F(SceneTest, TouchBackOffersTheTouchToTheLayerBelow) {
    Scene::addLayer(new Probe("bottom"));
    Scene::addLayer(new Probe("middle"));
    Scene::addLayer(new Probe("top", 0, true));
    events.clear();
    Scene::touchDown(4, 4);
    Scene::touchUp(4, 4);
    // The top layer is asked first and lets the touch through; middle does not enable touch back,
    // so the touch stops there and bottom logs nothing.
    EXPECT_EQ(events, (Events{"top.down(4,4)", "middle.down(4,4)", "top.tap(4,4)", "middle.tap(4,4)"}));
    EXPECT_TRUE(Scene::layerAt(1)->isOneTouch());  // the layer below had its flag set too
}

TEST_F(SceneTest, DeadLayersStillReceiveTouchesUntilCleared) {
    auto* p = new Probe("p");
    Scene::addLayer(p);
    Scene::removeLayer(p);
    events.clear();
    // Being dead does not filter touches: the layer stays on top of the stack until an updata
    // clears it.
    Scene::touchDown(9, 9);
    EXPECT_EQ(events, (Events{"p.down(9,9)"}));
}

}  // namespace
