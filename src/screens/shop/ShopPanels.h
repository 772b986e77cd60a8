// Connects the shop to the screens that open it: the gold shop (world map, not-enough-gold
// dialog) and the life shop (world map, stage info without a life).
#pragma once

class ShopPanels {
public:
    static void connect();
};
