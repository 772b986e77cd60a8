// The gold shop: three gold packs sold through the platform store. A "buy" asks the store for
// the row's pack and closes at once; the gold arrives whenever the store reports success.
#pragma once

#include <vector>

#include "platform/StoreProducts.h"
#include "screens/shop/ShopPanel.h"

class TextureGL;

class BuyGold : public ShopPanel {
public:
    BuyGold();
    ~BuyGold() override;
    void init() override;
    void callBack(OuiBase* source) override;

    OuiButton* getCloseButton() const { return closeButton; }
    OuiButton* getBuyButton(int row) const { return buy[row]; }

protected:
    void drawContents() override;

private:
    TextureGL* title = nullptr;
    TextureGL* icon = nullptr;
    TextureGL* info = nullptr;
    OuiButton* closeButton = nullptr;
    OuiButton* buy[3] = {};
    std::vector<GoldPack> packs;
};
