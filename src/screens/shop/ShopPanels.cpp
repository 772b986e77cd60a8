// The shop's hooks.
#include "screens/shop/ShopPanels.h"

#include "game/GamePanels.h"
#include "screens/ScreenHooks.h"
#include "screens/shop/BuyGold.h"
#include "screens/shop/BuyLife.h"
#include "screens/shop/BuySwap.h"

void ShopPanels::connect() {
    ScreenHooks& hooks = screenHooks();
    hooks.createBuyGold = []() -> LayerBase* { return new BuyGold(); };
    hooks.createBuyLife = []() -> LayerBase* { return new BuyLife(); };
    gamePanels().createBuySwap = []() -> LayerBase* { return new BuySwap(); };
}
