// The two-state toggle: its motions follow the state, one tap calls the listener twice (old
// state at touch-down, new state at touch-up), a drag off it changes nothing, and an invisible
// toggle ignores touches.
#include <gtest/gtest.h>

#include "fixtures/SpriteFixtures.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiListener.h"
#include "ui/OuiToggleButton.h"

namespace {

struct StateLog : OuiListener {
    void callBack(OuiBase* source) override {
        states.push_back(static_cast<OuiToggleButton*>(source)->isSelect());
    }
    std::vector<bool> states;
};

class ToggleTest : public ::testing::Test {
protected:
    ToggleTest() {
        SpriteFixtures::put(assets.files(), "base/ui/button/music/",
                            SpriteFixtures::motionSprite({{"yes", 2}, {"no", 2}}, 40));
    }
    std::unique_ptr<OuiToggleButton> make(bool selected) {
        auto t = std::make_unique<OuiToggleButton>(SpriteList::getButtonSprite("music"), selected);
        t->setX(300);
        t->setY(500);
        t->addListener(&log);
        return t;
    }
    ScopedSpriteAssets assets;
    StateLog log;
};

TEST_F(ToggleTest, ATapInvertsTheStateWithTwoCallbacks) {
    auto t = make(true);
    EXPECT_EQ(t->getSprite()->getMotion(), "yes");
    EXPECT_TRUE(t->touchDown(310, 495));
    EXPECT_TRUE(t->isSelect());
    EXPECT_TRUE(t->touchUp(310, 495));
    EXPECT_FALSE(t->isSelect());
    EXPECT_EQ(t->getSprite()->getMotion(), "no");
    EXPECT_EQ(log.states, (std::vector<bool>{true, false}));
    // The sprite is the pool's own instance, not a copy.
    EXPECT_EQ(t->getSprite(), SpriteList::getButtonSprite("music"));
}

TEST_F(ToggleTest, TouchesOffTheToggleOrWhileHiddenDoNothing) {
    auto t = make(false);
    EXPECT_FALSE(t->touchDown(10, 10));
    EXPECT_FALSE(t->touchMove(305, 505));  // a move never claims the touch
    EXPECT_FALSE(t->touchUp(10, 10));
    EXPECT_FALSE(t->isSelect());
    t->setVisible(false);
    EXPECT_FALSE(t->touchDown(300, 500));
    EXPECT_FALSE(t->touchUp(300, 500));
    EXPECT_FALSE(t->isSelect());
    EXPECT_TRUE(log.states.empty());
    // setSelect shows the state without telling the listener.
    t->setSelect(true);
    EXPECT_EQ(t->getSprite()->getMotion(), "yes");
    EXPECT_TRUE(log.states.empty());
}

TEST_F(ToggleTest, UpdatesAdvanceTheSpriteOnlyWhileVisible) {
    auto t = make(true);
    t->updata();
    EXPECT_EQ(t->getSprite()->getFrameIndex(), 1);
    t->setVisible(false);
    t->updata();
    EXPECT_EQ(t->getSprite()->getFrameIndex(), 1);
}

}  // namespace
