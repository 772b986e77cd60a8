// StageGrid: reading and writing the board grid's cell tokens.
#include "forge/StageGrid.h"

#include <cctype>

namespace forge {

namespace {

const char kColourLetters[] = "rgbypo";  // colours 1 to 6

int colourOfLetter(char c) {
    for (int i = 0; i < 6; ++i) {
        if (kColourLetters[i] == c)
            return i + 1;
    }
    return 0;
}

// Reads the base at the front of `token`; answers the length taken, 0 when malformed.
size_t parseBase(const std::string& token, GridCell& cell, std::string* error) {
    const char c = token[0];
    cell.isCell = c != '.';
    switch (c) {
        case '.':
        case '-':
            return 1;
        case '?':
            cell.pieceKind = 13;
            return 1;
        case 'C':
            cell.pieceKind = 10;
            return 1;
        case 'S':
            cell.pieceKind = 12;
            return 1;
        case 'K':
            cell.pieceKind = 21;
            return 1;
        case 'G': {
            static const int kGrass[] = {11, 14, 22};
            if (token.size() < 2 || token[1] < '1' || token[1] > '3') {
                *error = "grass takes its layers, G1 to G3";
                return 0;
            }
            cell.pieceKind = kGrass[token[1] - '1'];
            return 2;
        }
        case 'T': {
            const int colour = token.size() > 1 ? colourOfLetter(token[1]) : 0;
            size_t end = 2;
            while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end]))) {
                ++end;
            }
            if (colour == 0 || end == 2 || end - 2 > 6) {
                *error = "a time bomb is T, a colour (r g b y p o) and its moves, e.g. Tr9";
                return 0;
            }
            cell.pieceKind = 14 + colour;
            cell.pieceParam = std::stoi(token.substr(2, end - 2));
            return end;
        }
        default: {
            const int colour = colourOfLetter(c);
            if (colour >= 1 && colour <= 5) {
                cell.pieceKind = colour;
                return 1;
            }
            *error = "unknown cell '" + std::string(1, c) + "'";
            return 0;
        }
    }
}

}  // namespace

std::optional<GridCell> parseCellToken(const std::string& token, std::string* error) {
    std::string reason;
    GridCell cell;
    size_t i = token.empty() ? 0 : parseBase(token, cell, &reason);
    if (i == 0) {
        if (error)
            *error = "'" + token + "': " + (reason.empty() ? "empty cell" : reason);
        return std::nullopt;
    }
    auto fail = [&](const std::string& what) -> std::optional<GridCell> {
        if (error)
            *error = "'" + token + "': " + what;
        return std::nullopt;
    };
    while (i < token.size()) {
        const char m = token[i++];
        switch (m) {
            case 'i':
            case 'l': {
                int& kind = m == 'i' ? cell.iceKind : cell.lockKind;
                if (kind)
                    return fail(std::string("'") + m + "' given twice");
                kind = 1;
                break;
            }
            case 'w':
            case 'W':
                if (cell.timberKind)
                    return fail("two timbers on one cell");
                cell.timberKind = m == 'w' ? 1 : 2;
                break;
            case '^':
            case 'v': {
                if (cell.builderKind)
                    return fail("two entrances or doors in the builder list");
                int kind = m == 'v' ? 5 : 1;
                if (m == '^' && i < token.size()) {
                    const char e = token[i];
                    if (e == 'C')
                        kind = 2;
                    if (e == 'T')
                        kind = 3;
                    if (e == 'K')
                        kind = 4;
                    if (kind != 1)
                        ++i;
                }
                cell.builderKind = kind;
                break;
            }
            case '>':
            case '<': {
                if (cell.doorKind)
                    return fail("two portal doors on one cell");
                if (i >= token.size() || token[i] < '1' || token[i] > '9') {
                    return fail("a portal door takes its number, 1 to 9");
                }
                const int number = token[i++] - '0';
                cell.doorKind = m == '>' ? number : number + 20;
                break;
            }
            default:
                return fail("unknown mark '" + std::string(1, m) + "'");
        }
    }
    return cell;
}

std::optional<std::string> cellToken(const GridCell& cell) {
    std::string t;
    const int k = cell.pieceKind;
    if (k == 0) {
        if (cell.pieceParam)
            return std::nullopt;
        t = cell.isCell ? "-" : ".";
    } else if (!cell.isCell) {
        return std::nullopt;  // every piece token stands for a cell
    } else if (k >= 15 && k <= 20) {
        if (cell.pieceParam < 0 || cell.pieceParam > 999999)
            return std::nullopt;
        t = std::string("T") + kColourLetters[k - 15] + std::to_string(cell.pieceParam);
    } else {
        if (cell.pieceParam != 0)
            return std::nullopt;
        switch (k) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
                t = std::string(1, kColourLetters[k - 1]);
                break;
            case 10:
                t = "C";
                break;
            case 11:
                t = "G1";
                break;
            case 14:
                t = "G2";
                break;
            case 22:
                t = "G3";
                break;
            case 12:
                t = "S";
                break;
            case 13:
                t = "?";
                break;
            case 21:
                t = "K";
                break;
            default:
                return std::nullopt;
        }
    }
    if (cell.iceKind == 1)
        t += 'i';
    if (cell.lockKind == 1)
        t += 'l';
    if (cell.timberKind == 1 || cell.timberKind == 2)
        t += cell.timberKind == 1 ? "w" : "W";
    static const char* const kBuilders[] = {"", "^", "^C", "^T", "^K", "v"};
    if (cell.builderKind >= 1 && cell.builderKind <= 5)
        t += kBuilders[cell.builderKind];
    if (cell.doorKind >= 1 && cell.doorKind <= 9)
        t += ">" + std::to_string(cell.doorKind);
    if (cell.doorKind >= 21 && cell.doorKind <= 29) {
        t += "<" + std::to_string(cell.doorKind - 20);
    }
    const bool unknownMark =
        (cell.iceKind && cell.iceKind != 1) || (cell.lockKind && cell.lockKind != 1) ||
        (cell.timberKind && cell.timberKind > 2) || (cell.builderKind && cell.builderKind > 5) ||
        (cell.doorKind &&
         (cell.doorKind < 1 || cell.doorKind > 29 || (cell.doorKind > 9 && cell.doorKind < 21)));
    if (unknownMark || cell.timberKind < 0 || cell.builderKind < 0 || cell.iceKind < 0 ||
        cell.lockKind < 0) {
        return std::nullopt;
    }
    return t;
}

}  // namespace forge
