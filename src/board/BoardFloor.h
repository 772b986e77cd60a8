// The floor under the board: a tile under every cell, in a checker pattern, and a wooden rim
// where the board ends, around its outline and around every hole, so that the board's shape
// shows even where no piece stands. The map layer builds it once per stage and draws it before
// the objects.
//
// The rim pieces lie outside the cells, in the empty cells and the ring beyond the grid, so no
// piece covers a tile: a strip along each side of a cell that ends the board, a rounded outer
// corner beyond a cell's corner where both its sides there end the board, and an inner corner
// in the corner of an empty cell whose two neighbours at that corner are cells (where their two
// strips meet). The pieces are the motions of the game sprite "floor".
#pragma once

#include <vector>

class MapLayer;

class BoardFloor {
public:
    // The motions of the floor sprite, in the order they are drawn (corners over strip ends).
    enum Kind {
        TILE,
        TILE_ALT,
        EDGE_TOP,
        EDGE_BOTTOM,
        EDGE_LEFT,
        EDGE_RIGHT,
        OUT_TL,
        OUT_TR,
        OUT_BL,
        OUT_BR,
        IN_TL,
        IN_TR,
        IN_BL,
        IN_BR,
        KIND_COUNT
    };
    // The rim's width in board units.
    static constexpr int kRim = 10;

    struct Piece {
        Kind kind;
        // The centre of the piece's square on the screen.
        int x, y;
        bool operator==(const Piece&) const = default;
    };

    static const char* motionName(Kind kind);

    // Lays the floor of the map's cells at its screen offset, keeping only the pieces that
    // reach onto the screen; sorted by kind, so each motion is selected once per draw.
    void build(const MapLayer& map);
    // Draws every piece with the game sprite "floor"; nothing when the sprite is missing or
    // the GL back end is the null one.
    void draw() const;

    const std::vector<Piece>& getPieces() const { return pieces; }

private:
    std::vector<Piece> pieces;
};
