// An in-game item button (105 hammer, 106 shovel, 107 storm) on the game screen: the item's
// picture and its mark (the count owned, "9" above 8, "buy" when none). A touch-up over the
// picture opens the aiming overlay over the running game when the player owns at least one,
// and the item shop otherwise.
#pragma once

#include <memory>
#include <string>

#include "game/GameItemSlot.h"

class ItemBadge;

class Item : public GameItemSlot {
public:
    explicit Item(int itemId);
    ~Item() override;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    void setX(int v) override { x = v; }
    void setY(int v) override { y = v; }
    int getX() const { return x; }
    int getY() const { return y; }
    int getID() const { return id; }
    void draw() override;
    void drawMark();
    bool touchUp(int tx, int ty) override;
    // The in-game buttons are never selected; the flag keeps the mark's rule of the slots.
    bool isSelect() const { return select; }
    std::string markMotion() const;

private:
    int id;
    int x = 0;
    int y = 0;
    bool select = false;
    std::unique_ptr<ItemBadge> badge;
};
