// The shop's hooks.
#include "screens/shop/ShopPanels.h"

#include "game/GameItemSlot.h"
#include "game/GamePanels.h"
#include "screens/ScreenHooks.h"
#include "screens/shop/BuyGold.h"
#include "screens/shop/BuyLife.h"
#include "screens/shop/BuySwap.h"
#include "screens/shop/Item.h"

// Fills the hooks with factories, so the callers work with base types and need not know the shop's
// classes. It has to run before a hook is called. The panels come back as raw pointers, the slot
// as a unique_ptr.
void ShopPanels::connect() {
    ScreenHooks& hooks = screenHooks();
    hooks.createBuyGold = []() -> LayerBase* { return new BuyGold(); };
    hooks.createBuyLife = []() -> LayerBase* { return new BuyLife(); };
    gamePanels().createBuySwap = []() -> LayerBase* { return new BuySwap(); };
    gamePanels().createItemSlot = [](int itemId) -> std::unique_ptr<GameItemSlot> {
        return std::make_unique<Item>(itemId);
    };
}
