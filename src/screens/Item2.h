// A pre-stage item slot of the stage info panel: the item's picture, its mark ("ok" when
// taken along, else the number owned, "9" above 8, or "buy" when none), the gold picture and
// the price for one. A touch-up over the picture of an owned item toggles whether it is taken
// along; with none owned it buys one for gold and takes it along, or opens the
// not-enough-gold dialog when the gold is short.
#pragma once

#include <memory>
#include <string>

class ItemBadge;
class TextureGL;

class Item2 {
public:
    explicit Item2(int itemId);
    ~Item2();

    void setX(int v) { x = v; }
    void setY(int v) { y = v; }
    void draw();
    void drawMark();
    void drawGold();
    bool touchUp(int tx, int ty);
    bool isSelect() const { return select; }
    int getID() const { return id; }
    const std::string& getName() const { return name; }
    // The mark's motion for the current state.
    std::string markMotion() const;

private:
    int id;
    std::string name;
    int price = 0;
    int x = 0;
    int y = 0;
    bool select = false;
    std::unique_ptr<ItemBadge> badge;
    TextureGL* gold = nullptr;
};
