// Laying the board's floor from the map's cells, and drawing it.
#include "board/BoardFloor.h"

#include <algorithm>

#include "board/MapLayer.h"
#include "graphics/gl/GLApi.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 960;

}  // namespace

const char* BoardFloor::motionName(Kind kind) {
    static const char* const names[KIND_COUNT] = {
        "tile",   "tile_alt", "edge_top", "edge_bottom", "edge_left", "edge_right", "out_tl",
        "out_tr", "out_bl",   "out_br",   "in_tl",       "in_tr",     "in_bl",      "in_br"};
    return kind >= 0 && kind < KIND_COUNT ? names[kind] : "";
}

void BoardFloor::build(const MapLayer& map) {
    pieces.clear();
    const int size = map.getGridWidth();
    const int half = size / 2;
    // From a cell's centre to the centre of a rim piece beyond its side, and from an empty
    // cell's centre to the centre of a corner square inside it.
    const int beyond = half + kRim / 2;
    const int inside = half - kRim / 2;
    auto cell = [&](int r, int c) { return map.standable(r, c); };
    // A piece of half width hw and half height hh centred at (x, y), when it reaches onto
    // the screen.
    auto add = [&](Kind kind, int x, int y, int hw, int hh) {
        if (x + hw <= 0 || x - hw >= kScreenWidth || y + hh <= 0 || y - hh >= kScreenHeight)
            return;
        pieces.push_back({kind, x, y});
    };
    const int rim = kRim / 2;
    // The ring of empty places just beyond the grid holds rim too.
    for (int r = -1; r <= map.getRow(); ++r) {
        for (int c = -1; c <= map.getCol(); ++c) {
            int x = 0, y = 0;
            map.cellCentre(r, c, x, y);
            x += map.getMapX();
            y += map.getMapY();
            if (cell(r, c)) {
                add((r + c) % 2 == 0 ? TILE : TILE_ALT, x, y, half, half);
                const bool up = cell(r + 1, c), down = cell(r - 1, c);
                const bool left = cell(r, c - 1), right = cell(r, c + 1);
                if (!up)
                    add(EDGE_TOP, x, y + beyond, half, rim);
                if (!down)
                    add(EDGE_BOTTOM, x, y - beyond, half, rim);
                if (!left)
                    add(EDGE_LEFT, x - beyond, y, rim, half);
                if (!right)
                    add(EDGE_RIGHT, x + beyond, y, rim, half);
                if (!up && !left && !cell(r + 1, c - 1))
                    add(OUT_TL, x - beyond, y + beyond, rim, rim);
                if (!up && !right && !cell(r + 1, c + 1))
                    add(OUT_TR, x + beyond, y + beyond, rim, rim);
                if (!down && !left && !cell(r - 1, c - 1))
                    add(OUT_BL, x - beyond, y - beyond, rim, rim);
                if (!down && !right && !cell(r - 1, c + 1))
                    add(OUT_BR, x + beyond, y - beyond, rim, rim);
            } else {
                const bool up = cell(r + 1, c), down = cell(r - 1, c);
                const bool left = cell(r, c - 1), right = cell(r, c + 1);
                if (up && left)
                    add(IN_TL, x - inside, y + inside, rim, rim);
                if (up && right)
                    add(IN_TR, x + inside, y + inside, rim, rim);
                if (down && left)
                    add(IN_BL, x - inside, y - inside, rim, rim);
                if (down && right)
                    add(IN_BR, x + inside, y - inside, rim, rim);
            }
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.kind < b.kind; });
}

void BoardFloor::draw() const {
    // The floor is pictures only: no collision and nothing of the game's state depends on it,
    // so a back end that draws nothing skips it (it would cost a headless game a fifth of its
    // time).
    if (pieces.empty() || &gl::api() == &gl::nullApi())
        return;
    FSprite* sprite = SpriteList::getGameSprite("floor");
    if (sprite == nullptr)
        return;
    int current = -1;
    for (const Piece& p : pieces) {
        if (p.kind != current) {
            current = p.kind;
            sprite->setMotion(motionName(p.kind));
        }
        sprite->setX(p.x);
        sprite->setY(p.y);
        sprite->draw();
    }
}
