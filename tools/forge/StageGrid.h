// The cell tokens of a stage source's board grid. One token per cell says what the cell is
// and everything the stage file places on it:
//
//   base (first):  .  no cell          -  an empty cell
//                  r g b y p  a jar of that colour        ?  a jar of a random colour
//                  C cherry   S stone   K black sprite    G1 G2 G3  grass of 1 to 3 layers
//                  T<colour><moves>  a time bomb, e.g. Tr9 (colours r g b y p o)
//   marks (after the base, in this order):
//                  i ice   l lock   w timber   W timber of two layers
//                  ^ entrance (^C cherries, ^T time bombs, ^K black sprites)   v cherry door
//                  >N portal entry N   <N portal exit N (N from 1 to 9)
//
// So "?i^" is an iced random jar under an entrance, "-w" a timber under an empty cell.
#pragma once

#include <optional>
#include <string>

namespace forge {

// What a grid token stands for, in stage-file kinds (0: nothing of that list).
struct GridCell {
    bool isCell = false;  // cell code 1; false: code 0
    int pieceKind = 0;
    int pieceParam = 0;  // a time bomb's countdown
    int timberKind = 0;
    int builderKind = 0;
    int iceKind = 0;
    int lockKind = 0;
    int doorKind = 0;

    bool operator==(const GridCell&) const = default;
};

// The cell a token stands for; none (with the reason in `error`) for a malformed token.
std::optional<GridCell> parseCellToken(const std::string& token, std::string* error);

// The token of a cell; none when the grid cannot say it (a kind without a token, a jar with
// a parameter, a time bomb with a negative countdown).
std::optional<std::string> cellToken(const GridCell& cell);

}  // namespace forge
