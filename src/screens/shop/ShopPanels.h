// Connects the shop to the screens that open it: the gold shop (world map, not-enough-gold
// dialog), the life shop (world map, stage info without a life), the swap shop (the game
// screen when swaps or time run out) and the game screen's item buttons.
#pragma once

class ShopPanels {
public:
    static void connect();
};
