// StageGrid: reading and writing the board grid's cell tokens.
#include "forge/StageGrid.h"

#include <cctype>

#include "board/StageFormat.h"

namespace forge {

namespace {

using namespace StageFormat;

// Converts between a board cell's kinds and its short token, in both directions. parseCellToken
// lets parseBase take the piece at the front and then reads marks until the token ends; cellToken
// writes the base and then the marks in one fixed order. Reading accepts marks in any order, so
// "rli" comes back as "ril". Both directions share this letter table, where a colour's number is
// its index plus one. Failure is an empty optional, and only the reading side gives a reason.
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
    // The caller has ruled out an empty token and passes a real string for error, which is written
    // here without a null check.
    const char c = token[0];
    cell.isCell = c != '.';
    switch (c) {
        case '.':
        case '-':
            return 1;
        case '?':
            cell.pieceKind = kRandomJar;
            return 1;
        case 'C':
            cell.pieceKind = kCherry;
            return 1;
        case 'S':
            cell.pieceKind = kStone;
            return 1;
        case 'K':
            cell.pieceKind = kBlackSprite;
            return 1;
        case 'G': {
            if (token.size() < 2 || token[1] < '1' || token[1] > '3') {
                *error = "grass takes its layers, G1 to G3";
                return 0;
            }
            cell.pieceKind = grassKind(token[1] - '0');
            return 2;
        }
        case 'T': {
            // For "Tr9i" the colour is 1 and end stops at 3, on the mark, giving a countdown of 9.
            // A lone "T" gets colour 0 and is refused below.
            const int colour = token.size() > 1 ? colourOfLetter(token[1]) : 0;
            size_t end = 2;
            while (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end]))) {
                ++end;
            }
            // end == 2 means no digits followed the colour. Six digits at most keeps std::stoi in
            // range and matches the 999999 limit in cellToken.
            if (colour == 0 || end == 2 || end - 2 > 6) {
                *error = "a time bomb is T, a colour (r g b y p o) and its moves, e.g. Tr9";
                return 0;
            }
            cell.pieceKind = timeBombKind(colour);
            cell.pieceParam = std::stoi(token.substr(2, end - 2));
            return end;
        }
        default: {
            const int colour = colourOfLetter(c);
            // A jar's kind is its colour number, so the colour is stored unchanged.
            if (isJarKind(colour)) {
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
    // A mark sets one field, and a field already nonzero means a second mark of the same group,
    // which is refused rather than overwritten.
    while (i < token.size()) {
        const char m = token[i++];
        switch (m) {
            case 'i':
            case 'l': {
                int& kind = m == 'i' ? cell.iceKind : cell.lockKind;
                if (kind)
                    return fail(std::string("'") + m + "' given twice");
                kind = kBuffOn;
                break;
            }
            case 'w':
            case 'W':
                if (cell.timberKind)
                    return fail("two timbers on one cell");
                cell.timberKind = m == 'w' ? kTimberOne : kTimberTwo;
                break;
            // Entrances and the cherry door share builderKind, so a cell can hold one or the
            // other.
            case '^':
            case 'v': {
                if (cell.builderKind)
                    return fail("two entrances or doors in the builder list");
                int kind = m == 'v' ? kCherryDoor : kJarEntrance;
                if (m == '^' && i < token.size()) {
                    const char e = token[i];
                    if (e == 'C')
                        kind = kCherryEntrance;
                    if (e == 'T')
                        kind = kTimeBombEntrance;
                    if (e == 'K')
                        kind = kBlackSpriteEntrance;
                    // The letter is consumed only if it changed the kind. In "^i" the i stays for
                    // the next round and is read as ice.
                    if (kind != kJarEntrance)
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
                // ">3" stores 3 and "<3" stores 3 + kOutDoorOffset. One digit is taken, so in
                // ">12" the 2 is then refused as an unknown mark.
                const int number = token[i++] - '0';
                cell.doorKind = m == '>' ? number : number + kOutDoorOffset;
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
        // An empty cell has no place for a parameter, so dropping it silently would lose data.
        if (cell.pieceParam)
            return std::nullopt;
        t = cell.isCell ? "-" : ".";
    } else if (!cell.isCell) {
        return std::nullopt;  // every piece token stands for a cell
    } else if (isTimeBombKind(k)) {
        if (cell.pieceParam < 0 || cell.pieceParam > 999999)
            return std::nullopt;
        t = std::string("T") + kColourLetters[timeBombColor(k) - 1] +
            std::to_string(cell.pieceParam);
    } else {
        // Only a time bomb's token has room for a parameter.
        if (cell.pieceParam != 0)
            return std::nullopt;
        if (isJarKind(k)) {
            t = std::string(1, kColourLetters[k - 1]);
        } else if (grassLevel(k) != 0) {
            t = "G" + std::to_string(grassLevel(k));
        } else if (k == kCherry) {
            t = "C";
        } else if (k == kStone) {
            t = "S";
        } else if (k == kRandomJar) {
            t = "?";
        } else if (k == kBlackSprite) {
            t = "K";
        } else {
            return std::nullopt;
        }
    }
    // Kinds with no mark add nothing in these steps; the check at the end turns them into a
    // failure.
    if (cell.iceKind == kBuffOn)
        t += 'i';
    if (cell.lockKind == kBuffOn)
        t += 'l';
    if (cell.timberKind == kTimberOne || cell.timberKind == kTimberTwo)
        t += cell.timberKind == kTimberOne ? "w" : "W";
    // Builder kinds 1 to 5 in order.
    static const char* const kBuilders[] = {"", "^", "^C", "^T", "^K", "v"};
    // The kind is the index into the table: 3 gives "^T".
    if (isBuilderKind(cell.builderKind))
        t += kBuilders[cell.builderKind];
    if (isInDoorKind(cell.doorKind))
        t += ">" + std::to_string(doorNumber(cell.doorKind));
    if (isOutDoorKind(cell.doorKind))
        t += "<" + std::to_string(doorNumber(cell.doorKind));
    const bool unknownMark =
        (cell.iceKind && cell.iceKind != kBuffOn) || (cell.lockKind && cell.lockKind != kBuffOn) ||
        (cell.timberKind && cell.timberKind > kTimberTwo) ||
        (cell.builderKind && cell.builderKind > kCherryDoor) ||
        (cell.doorKind && !isInDoorKind(cell.doorKind) && !isOutDoorKind(cell.doorKind));
    // The upper-limit tests above let negative timber and builder kinds pass, so they are caught
    // here.
    if (unknownMark || cell.timberKind < 0 || cell.builderKind < 0 || cell.iceKind < 0 ||
        cell.lockKind < 0) {
        return std::nullopt;
    }
    return t;
}

}  // namespace forge
