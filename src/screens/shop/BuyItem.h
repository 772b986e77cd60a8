// The item shop for one item: 1, 2 or 5 of it at the item table's prices. Buying charges the
// row's price and adds the quantity, or opens the not-enough-gold dialog when the gold is
// short (the panel stays open).
#pragma once

#include <memory>

#include "screens/shop/ShopPanel.h"

class FSprite;
class TextureGL;

class BuyItem : public ShopPanel {
public:
    static constexpr int kQuantities[3] = {1, 2, 5};

    explicit BuyItem(int itemId);
    ~BuyItem() override;
    void init() override;
    void callBack(OuiBase* source) override;

    OuiButton* getCloseButton() const { return closeButton; }
    OuiButton* getBuyButton(int row) const { return buy[row]; }
    int getPrice(int row) const { return prices[row]; }

protected:
    void drawContents() override;

private:
    int id;
    int prices[3] = {};
    std::unique_ptr<FSprite> picture;
    FSprite* itemInfo = nullptr;
    TextureGL* title = nullptr;
    TextureGL* goldText = nullptr;
    TextureGL* goldIcon = nullptr;
    OuiButton* closeButton = nullptr;
    OuiButton* buy[3] = {};
};
