// The gold shop.
#include "screens/shop/BuyGold.h"

#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "platform/Jni360SDK.h"
#include "screens/PanelDraw.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

namespace {

// Per row: icon y, gold text at (x, y) with its spacing, price text at (x, y).
struct Row {
    int iconY, goldX, goldY, goldSpacing, priceX, priceY;
};
// Indexed by row together with kBuyY, packs and buy, so all four must keep the same order.
constexpr Row kRows[3] = {{485, 117, 462, -4, 357, 462},
                          {375, 112, 352, -5, 357, 352},
                          {265, 112, 242, -5, 362, 242}};
constexpr int kBuyY[3] = {486, 375, 266};

}  // namespace

BuyGold::BuyGold() = default;
BuyGold::~BuyGold() = default;

void BuyGold::init() {
    setPanel(SpriteList::getBuyGoldSprite("panel"));
    title = SpriteList::getBuyGoldTexture("title");
    icon = SpriteList::getBuyGoldTexture("icon");
    info = SpriteList::getBuyGoldTexture("info");
    // Needs at least three entries, because drawContents and callBack index it by row without a
    // check.
    packs = StoreProducts::packs();
    closeButton = addButton("close", 559, 713);
    // buy holds plain pointers that this class does not delete; callBack compares them with the
    // source to find the row.
    for (int row = 0; row < 3; ++row) buy[row] = addButton("buy", 500, kBuyY[row]);
}

void BuyGold::drawContents() {
    PanelDraw::texture(title, 320, 680, GraphicsGL::BOTTOM_CENTER);
    PanelDraw::texture(info, 80, 640, GraphicsGL::LEFT_TOP);
    for (int row = 0; row < 3; ++row) {
        const Row& r = kRows[row];
        PanelDraw::texture(icon, 87, r.iconY, GraphicsGL::CENTER);
        // Amount and price come from the pack as ready-made text, so nothing is calculated or
        // formatted here.
        Util::drawNumber(SpriteList::numList_shop, packs[row].goldShown, -1, r.goldX, r.goldY, 0,
                         r.goldSpacing);
        Util::drawNumber(SpriteList::numList_shop, packs[row].priceShown, -1, r.priceX, r.priceY,
                         1, -6);
    }
}

void BuyGold::callBack(OuiBase* source) {
    // A callback that arrives after closing would otherwise start a second purchase.
    if (isClosed())
        return;
    for (int row = 0; row < 3; ++row) {
        if (source == buy[row]) {
            const GoldPack& pack = packs[row];
            // Only passes the request to the store; no gold is added here, so closing straight
            // afterwards does not depend on the outcome.
            Jni360SDK::getInstance()->buy(pack.name, pack.productId, pack.priceText);
            close();
            return;
        }
    }
    if (source == closeButton)
        close();
}
