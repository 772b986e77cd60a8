// The fixture tree of the whole application: the runner's fixture tree plus everything the
// front-end screens ask for (logo, cover, buttons, world map, city markers, stage select and
// info, item slots, pause, win, lose, options, dialog, tutorial sprites), a world of three
// cities and the item table. Motions are short so a scenario passes the splash, the loading
// screen and the life animation in a few frames; every button is a square of known size.
#pragma once

#include "testkit/FixtureTree.h"

namespace simtest {

// The world of the application tree.
struct AppWorld {
    // City 1: 13 stages (two pages), 100 open by default, 112 its last.
    static constexpr int kFirstCity = 1;
    static constexpr int kFirstStage = 100;
    static constexpr int kFirstCityStages = 13;
    // City 2: 10 stages (30 stars at most), 200 to 209. City 3: one stage, 300; no next city.
    static constexpr int kSecondCity = 2;
    static constexpr int kSecondCityStages = 10;
    static constexpr int kThirdCity = 3;
    // Where the markers stand on the map.
    static constexpr int kCityX[3] = {170, 460, 300};
    static constexpr int kCityY[3] = {200, 700, 1200};
    // The reward gold of every stage.
    static constexpr int kReward = 100;
    // Frames of the short motions.
    static constexpr int kLogoFrames = 3;
    static constexpr int kDecLifeFrames = 3;
    static constexpr int kTeachFrames = 3;
    // Half side of every button's and marker's tap square.
    static constexpr int kButtonHalf = 30;
};

Tree appTree();

}  // namespace simtest
