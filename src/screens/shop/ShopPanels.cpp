// The shop's hooks.
#include "screens/shop/ShopPanels.h"

#include "screens/ScreenHooks.h"
#include "screens/shop/BuyGold.h"
#include "screens/shop/BuyLife.h"

void ShopPanels::connect() {
    ScreenHooks& hooks = screenHooks();
    hooks.createBuyGold = []() -> LayerBase* { return new BuyGold(); };
    hooks.createBuyLife = []() -> LayerBase* { return new BuyLife(); };
}
