// The panels and platform calls that the game screen and the stage loading screen reach but
// that belong to other screens (tutorial, swap shop, in-game item buttons, pause, win and lose
// panels, the player's sound switches, the advertisement banner). Each is a hook that the
// screens' subsystem sets when it is connected; an empty hook means the screen is not there.
//
// Without a swap shop, a stage whose swaps or time run out goes straight to its loss, as if
// the player had declined to buy; without a win or lose panel the game stays in its result
// state, where a runner reads the outcome; without item buttons the screen shows none.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class GameItemSlot;
class LayerBase;

struct GamePanels {
    // Whether the stage has a tutorial to show before play, and the tutorial panel.
    std::function<bool(int stageId)> isNeedTeach;
    std::function<LayerBase*(int stageId)> createTeach;
    // The shop that offers extra swaps or time when they run out.
    std::function<LayerBase*()> createBuySwap;
    // The in-game item button of an item (105 hammer, 106 shovel, 107 storm).
    std::function<std::unique_ptr<GameItemSlot>(int itemId)> createItemSlot;
    std::function<LayerBase*(int cityId, int stageId)> createPause;
    std::function<LayerBase*(int cityId, int stageId)> createWin;
    std::function<LayerBase*(int cityId, int stageId)> createOver;
    // The player's music and sound switches, applied when a stage has loaded; unset, the
    // switches in force before the load are restored.
    std::function<bool()> isMusic;
    std::function<bool()> isSound;
    std::function<void()> showBanner;
};

GamePanels& gamePanels();
