// The push button: its states as sprite motions (press, down, release, up, show, close), hit
// tests against the current frame, the callback on a lift over the button wherever the touch
// went down, and an invisible button ignoring touches.
#include <gtest/gtest.h>

#include "audio/MusicControl.h"
#include "engine/Audio.h"
#include "fixtures/SpriteFixtures.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"
#include "ui/OuiListener.h"

namespace {

struct Counter : OuiListener {
    void callBack(OuiBase* source) override {
        ++calls;
        last = source;
    }
    int calls = 0;
    OuiBase* last = nullptr;
};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        engine::Services s = engine::services();
        s.audio = &audio;
        services = std::make_unique<engine::ScopedServices>(s);
        MusicControl::reset();
        // Press and release play two frames, close two; "show" only where asked for.
        SpriteFixtures::put(
            assets.files(), "base/ui/button/plain/",
            SpriteFixtures::motionSprite(
                {{"up", 1}, {"down", 1}, {"press", 2}, {"release", 2}, {"close", 2}}, 40));
    }
    ~ButtonTest() override { MusicControl::reset(); }

    std::unique_ptr<OuiButton> make() {
        auto b = std::make_unique<OuiButton>(SpriteList::getButtonSprite("plain"));
        b->setX(100);
        b->setY(100);
        b->addListener(&listener);
        return b;
    }

    ScopedSpriteAssets assets;
    engine::RecordingAudio audio;
    std::unique_ptr<engine::ScopedServices> services;
    Counter listener;
};

TEST_F(ButtonTest, PressedThenDraggedOffItReleasesWithoutACallback) {
    auto b = make();
    EXPECT_EQ(b->getMotion(), "up");
    EXPECT_FALSE(b->touchDown(300, 300));
    EXPECT_TRUE(b->touchDown(110, 90));
    EXPECT_EQ(b->getMotion(), "press");
    b->updata();
    EXPECT_EQ(b->getMotion(), "down");
    // Still over the button: nothing changes.
    EXPECT_FALSE(b->touchMove(120, 100));
    EXPECT_TRUE(b->touchMove(300, 100));
    EXPECT_EQ(b->getMotion(), "release");
    b->updata();
    EXPECT_EQ(b->getMotion(), "up");
    EXPECT_FALSE(b->touchUp(300, 100));
    EXPECT_EQ(listener.calls, 0);
    int clicks = 0;
    for (const engine::AudioCall& call : audio.calls())
        clicks += call.path.find("button.mp3") != std::string::npos;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ALiftOverTheButtonFiresItWhereverTheTouchWentDown) {
    auto b = make();
    EXPECT_TRUE(b->touchUp(95, 105));
    EXPECT_EQ(b->getMotion(), "release");
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, b.get());
}

TEST_F(ButtonTest, ASpriteWithoutAShowMotionIsShownOnTheNextUpdate) {
    auto b = make();
    b->startShow();
    EXPECT_TRUE(b->isShow());
    EXPECT_FALSE(b->isOverShow());
    b->updata();
    EXPECT_TRUE(b->isOverShow());
    EXPECT_EQ(b->getMotion(), "up");
}

TEST_F(ButtonTest, AfterItsCloseMotionTheButtonIsInvisibleAndIgnoresTouches) {
    auto b = make();
    b->startClose();
    EXPECT_TRUE(b->isClose());
    EXPECT_TRUE(b->isVisible());
    // Two frames: the second is the last, reached by the first update.
    b->updata();
    EXPECT_TRUE(b->isOverClose());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getMotion(), "null");
    EXPECT_FALSE(b->touchDown(100, 100));
    EXPECT_FALSE(b->touchUp(100, 100));
    EXPECT_EQ(listener.calls, 0);
    b->setVisible(true);
    // "null" shows nothing, so nothing is hit until another motion is chosen.
    EXPECT_FALSE(b->touchUp(100, 100));
}

TEST_F(ButtonTest, EveryButtonAnimatesItsOwnCopyOfThePoolSprite) {
    auto a = make();
    auto b = make();
    EXPECT_NE(a->getSprite(), SpriteList::getButtonSprite("plain"));
    EXPECT_NE(a->getSprite(), b->getSprite());
    a->touchDown(100, 100);
    EXPECT_EQ(a->getMotion(), "press");
    EXPECT_EQ(b->getMotion(), "up");
}

}  // namespace
