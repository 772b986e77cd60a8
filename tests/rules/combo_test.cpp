// The combo counter: landing matches count up, a swap resets, and after more than a second
// of quiet a combo of 3 or 4 shows the good banner once, 5 or more the great one.
#include <gtest/gtest.h>

#include "fixtures/RulesFixtures.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

namespace {

class Combo : public ::testing::Test {
protected:
    void SetUp() override {
        EventControl::clear();
        combo = EventControl::buildCombo();
        combo->init(100);
    }
    void TearDown() override { EventControl::clear(); }

    void landings(int n) {
        for (int k = 0; k < n; ++k) {
            IncComboSensor inc;
            SensorControl::activeSencor(inc);
        }
    }
    void swap() {
        ResetComboSensor reset;
        SensorControl::activeSencor(reset);
    }

    ScopedRunClock clock;
    ComboEvent* combo = nullptr;
};

TEST_F(Combo, LandingsCountUpAndASwapResets) {
    landings(3);
    EXPECT_EQ(combo->getComboNumber(), 3);
    swap();
    EXPECT_EQ(combo->getComboNumber(), 0);
    landings(1);
    EXPECT_EQ(combo->getComboNumber(), 1);
    EXPECT_FLOAT_EQ(combo->getComboRate(), 1.0f);
}

TEST_F(Combo, BannerComesOnceAfterMoreThanOneSecondOfQuiet) {
    ScopedGameScreen game;
    struct Case {
        int combo;
        int good;
        int great;
        int left;  // the count after the banner
    };
    const Case cases[] = {
        {2, 0, 0, 2}, {3, 1, 0, 0}, {4, 1, 0, 0}, {5, 0, 1, 0}, {9, 0, 1, 0},
    };
    for (const Case& c : cases) {
        swap();
        game.screen().good = game.screen().great = 0;
        clock.advance(5000);
        EventControl::updata();  // a quiet second has passed already: the clock restarts
        landings(c.combo);
        clock.advance(1000);
        EventControl::updata();
        EXPECT_EQ(game.screen().good + game.screen().great, 0) << "exactly a second: too soon";
        EXPECT_EQ(combo->getComboNumber(), c.combo);
        clock.advance(1);
        EventControl::updata();
        EXPECT_EQ(game.screen().good, c.good) << "combo " << c.combo;
        EXPECT_EQ(game.screen().great, c.great) << "combo " << c.combo;
        EXPECT_EQ(combo->getComboNumber(), c.left);
        // Quiet goes on: no second banner.
        for (int k = 0; k < 5; ++k) {
            clock.advance(1001);
            EventControl::updata();
        }
        EXPECT_EQ(game.screen().good, c.good);
        EXPECT_EQ(game.screen().great, c.great);
    }
}

TEST_F(Combo, EveryLandingPutsTheBannerOffAgain) {
    ScopedGameScreen game;
    landings(3);
    for (int k = 0; k < 3; ++k) {
        clock.advance(900);
        EventControl::updata();
        landings(1);
    }
    EXPECT_EQ(game.screen().good, 0);
    EXPECT_EQ(combo->getComboNumber(), 6);
    clock.advance(1001);
    EventControl::updata();
    EXPECT_EQ(game.screen().great, 1);
    EXPECT_EQ(game.screen().good, 0);
}

TEST_F(Combo, WithoutAGameScreenNoBannerAndTheCountStays) {
    landings(4);
    clock.advance(1500);
    EventControl::updata();
    EXPECT_EQ(combo->getComboNumber(), 4);
    // Once the game screen is there, the next quiet second shows the banner.
    ScopedGameScreen game;
    clock.advance(1001);
    EventControl::updata();
    EXPECT_EQ(game.screen().good, 1);
    EXPECT_EQ(combo->getComboNumber(), 0);
}

}  // namespace
