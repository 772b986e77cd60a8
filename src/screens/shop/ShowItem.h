// The aiming overlay of an in-game item, pushed over the running game (which keeps updating
// beneath): a glowing veil, the item on its board at the bottom of the screen and a close
// button in the top right corner. The next touch-down aims the item:
// - hammer (105): strikes the piece under the finger, never a stone;
// - shovel (106): strikes the row of the piece under the finger, from the board's right side;
// - storm (107): anywhere between y 220 and y 830 (both excluded), blasts and shuffles the board.
// The item's sound plays on every touch-down; an item that took effect is taken from the
// player and the overlay closes. Nothing is used once the stage is decided (won or lost):
// the board then belongs to the banners and the result. The close button closes the overlay
// without using anything.
#pragma once

#include <memory>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class ItemBadge;
class OuiButton;
class TextureGL;

class ShowItem : public LayerBase, public OuiListener {
public:
    static constexpr int kHammer = 105;
    static constexpr int kShovel = 106;
    static constexpr int kStorm = 107;
    // The storm is aimed strictly between these heights.
    static constexpr int kStormLow = 220;
    static constexpr int kStormHigh = 830;
    static constexpr int kBoardX = 320;
    static constexpr int kBoardY = 120;

    explicit ShowItem(int itemId);
    ~ShowItem() override;

    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    int getItemId() const { return id; }
    OuiButton* getCloseButton() const { return closeButton.get(); }
    bool isClosed() const { return closed; }

private:
    // Uses the item at the touch; answers whether it took effect.
    bool use(int x, int y);
    void close();

    int id;
    bool closed = false;
    FSprite* background = nullptr;
    TextureGL* board = nullptr;
    std::unique_ptr<OuiButton> closeButton;
    std::unique_ptr<ItemBadge> picture;
};
