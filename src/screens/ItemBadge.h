// What the pre-stage item slots and the in-game item buttons share: the item's picture (the
// item sprite the item table names, motion "s1") and the mark beside it, at (x + 30, y - 35):
// "ok" when the slot is selected, otherwise "buy" when none is owned, "9" above 8, else the
// count owned. Each holds its own sprites, so slots never share an animation.
#pragma once

#include <memory>
#include <string>

class FSprite;

class ItemBadge {
public:
    explicit ItemBadge(int itemId);
    ~ItemBadge();
    ItemBadge(const ItemBadge&) = delete;
    ItemBadge& operator=(const ItemBadge&) = delete;

    // The mark's motion for an item, selected or not, with the count now owned.
    static std::string markMotion(int itemId, bool selected);

    void drawPicture(int x, int y);
    void drawMark(int x, int y, bool selected);
    // Whether a touch at (tx, ty) lands on the picture drawn at (x, y).
    bool isOverPicture(int x, int y, int tx, int ty);

private:
    int id;
    std::unique_ptr<FSprite> picture;
    std::unique_ptr<FSprite> mark;
};
