// The panels and platform calls that the front-end screens open but that belong to other
// subsystems (the shop, the leaderboards, the advertisement bridge). Each is set by its
// subsystem when it is connected; an empty hook means the panel is not there, and the button
// that would open it does nothing.
#pragma once

#include <functional>

class LayerBase;

struct ScreenHooks {
    std::function<LayerBase*()> createBuyGold;
    std::function<LayerBase*()> createBuyLife;
    // The leaderboard, for a registered player, and the name entry otherwise.
    std::function<LayerBase*()> createTopScore;
    std::function<LayerBase*()> createInputName;
    // The interstitial shown after the logo, and the banner closed on the way back to the map.
    std::function<void()> showInsert;
    std::function<void()> closeBanner;
};

ScreenHooks& screenHooks();

// Pushes the layer a hook makes, when the hook is set and makes one.
void pushFromHook(const std::function<LayerBase*()>& hook);
