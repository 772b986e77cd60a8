// The swap shop, opened by the game screen when a stage's swaps or time run out (the game
// waits under it). "buy" charges item 104's price once and gives 5 more swaps and 30 more
// seconds, to whichever of the two the stage counts; the game then decides again whether the
// stage is lost. "close" loses the stage.
#pragma once

#include "screens/shop/ShopPanel.h"

class TextureGL;

class BuySwap : public ShopPanel {
public:
    static constexpr int kItemId = 104;
    static constexpr int kSwaps = 5;
    static constexpr int kMillis = 30000;

    BuySwap();
    ~BuySwap() override;
    void init() override;
    void callBack(OuiBase* source) override;

    OuiButton* getCloseButton() const { return closeButton; }
    OuiButton* getBuyButton() const { return buyButton; }
    int getPrice() const { return price; }

protected:
    void drawContents() override;

private:
    TextureGL* title = nullptr;
    TextureGL* text = nullptr;
    TextureGL* icon = nullptr;
    TextureGL* goldIcon = nullptr;
    OuiButton* closeButton = nullptr;
    OuiButton* buyButton = nullptr;
    int price = 0;
};
