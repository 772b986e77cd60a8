// The life shop: one life or a full set for gold. A purchase goes through even when the lives
// are already full (the count is capped at 5 by the record).
#pragma once

#include "screens/shop/ShopPanel.h"

class TextureGL;

class BuyLife : public ShopPanel {
public:
    BuyLife();
    ~BuyLife() override;
    void init() override;
    void callBack(OuiBase* source) override;

    OuiButton* getCloseButton() const { return closeButton; }
    OuiButton* getBuyOneButton() const { return buyOne; }
    OuiButton* getBuyFullButton() const { return buyFull; }

protected:
    void drawContents() override;

private:
    void buy(int price, int lives);

    TextureGL* title = nullptr;
    TextureGL* lifeOne = nullptr;
    TextureGL* lifeFull = nullptr;
    TextureGL* info = nullptr;
    TextureGL* goldIcon = nullptr;
    OuiButton* closeButton = nullptr;
    OuiButton* buyOne = nullptr;
    OuiButton* buyFull = nullptr;
};
