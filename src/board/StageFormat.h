// The stage file format in one place: its sections, record lengths, and every kind code a
// record can hold. The stage loader, the mission list reader, assetkit's stage writer and the
// content compiler's stage parser, grid tokens and decompiler all take their numbers from here.
//
// Every value in a stage file is a big-endian 32-bit int:
//   header
//   event count, then per event: kind, reserved, payload (eventPayloadLength(kind) ints)
//   rows, cols, two unused ints, rows * cols cell codes (row 0, the bottom row, first)
//   six object lists in ObjectList order, each a count and fixed-size records:
//   (kind, row, col), and (kind, row, col, param) for the piece list.
#pragma once

namespace StageFormat {

// Ints before an event's payload (kind, reserved), and before the map's cells (rows, cols,
// two unused ints).
inline constexpr int kEventHeadInts = 2;
inline constexpr int kMapHeadInts = 4;
// Boards are 1 to 64 rows by 1 to 64 columns.
inline constexpr int kMaxRows = 64;
inline constexpr int kMaxCols = 64;

// Event kinds.
inline constexpr int kEventTime = 1;   // time limit in ms
inline constexpr int kEventSwaps = 2;  // swap limit
inline constexpr int kEventExp = 3;
inline constexpr int kEventScores = 4;     // the points of a match of 1 to 6 pieces
inline constexpr int kEventCombo = 5;      // percent
inline constexpr int kEventThreeStar = 6;  // the score of three stars
inline constexpr int kEventNoneFirst = 7;  // 7 to 9: kinds that build nothing
inline constexpr int kEventNoneLast = 9;
inline constexpr int kEventMissionFirst = 10;  // red, green, blue, yellow, purple,
inline constexpr int kEventMissionLast = 18;   // timber, cherry, grass, score
inline constexpr int kEventMissionTimber = 15;
inline constexpr int kEventMissionCherry = 16;
inline constexpr int kEventMissionGrass = 17;
inline constexpr int kEventMissionScore = 18;
inline constexpr int kEventRewardGold = 19;
inline constexpr int kEventColors = 20;  // six flags, colours 1 to 6
inline constexpr int kScoreValues = 6;
inline constexpr int kColorFlags = 6;

// The payload ints of an event kind; 0 for kinds that carry none (7 to 9, 21 and above...).
constexpr int eventPayloadLength(int kind) {
    if (kind == kEventScores || kind == kEventColors)
        return 6;
    if ((kind >= kEventTime && kind <= kEventThreeStar) ||
        (kind >= kEventMissionFirst && kind <= kEventRewardGold)) {
        return 1;
    }
    return 0;
}

// The object lists, in file order.
enum ObjectList { kTimbers, kPieces, kBuilders, kIce, kLocks, kDoors, kListCount };

// Ints per record of a list: the piece list carries a parameter.
constexpr int recordInts(ObjectList list) {
    return list == kPieces ? 4 : 3;
}

// The name of a list in messages ("the timber list ...").
constexpr const char* listName(ObjectList list) {
    constexpr const char* kNames[] = {"timber", "piece", "builder", "ice", "lock", "door"};
    return kNames[list];
}

// Timber kinds: one or two layers.
inline constexpr int kTimberOne = 1;
inline constexpr int kTimberTwo = 2;

// Piece kinds.
inline constexpr int kJarFirst = 1;  // jars of colour 1 (red) to 5 (purple): colour = kind
inline constexpr int kJarLast = 5;
inline constexpr int kCherry = 10;
inline constexpr int kGrassOne = 11;
inline constexpr int kStone = 12;
inline constexpr int kRandomJar = 13;  // a jar whose colour is drawn when the stage starts
inline constexpr int kGrassTwo = 14;
inline constexpr int kTimeBombFirst = 15;  // time bombs of colour 1 to 6: colour = kind - 14,
inline constexpr int kTimeBombLast = 20;   // the record's parameter is the countdown
inline constexpr int kBlackSprite = 21;
inline constexpr int kGrassThree = 22;

constexpr bool isJarKind(int kind) {
    return kind >= kJarFirst && kind <= kJarLast;
}
constexpr bool isTimeBombKind(int kind) {
    return kind >= kTimeBombFirst && kind <= kTimeBombLast;
}
constexpr int timeBombColor(int kind) {
    return kind - (kTimeBombFirst - 1);
}
constexpr int timeBombKind(int color) {
    return color + (kTimeBombFirst - 1);
}
// Grass layers of a grass kind, 0 for other kinds; and the kind of 1 to 3 layers.
constexpr int grassLevel(int kind) {
    return kind == kGrassOne ? 1 : kind == kGrassTwo ? 2 : kind == kGrassThree ? 3 : 0;
}
constexpr int grassKind(int level) {
    return level == 1 ? kGrassOne : level == 2 ? kGrassTwo : level == 3 ? kGrassThree : 0;
}
// Whether a piece record of this kind builds a piece.
constexpr bool isPieceKind(int kind) {
    return isJarKind(kind) || (kind >= kCherry && kind <= kGrassThree);
}

// Builder kinds: the four entrances (of jars, cherries, time bombs, black sprites) and the
// cherry door.
inline constexpr int kJarEntrance = 1;
inline constexpr int kCherryEntrance = 2;
inline constexpr int kTimeBombEntrance = 3;
inline constexpr int kBlackSpriteEntrance = 4;
inline constexpr int kCherryDoor = 5;
constexpr bool isEntranceKind(int kind) {
    return kind >= kJarEntrance && kind <= kBlackSpriteEntrance;
}
constexpr bool isBuilderKind(int kind) {
    return kind >= kJarEntrance && kind <= kCherryDoor;
}

// The ice and lock lists' one kind.
inline constexpr int kBuffOn = 1;

// Door kinds: portal entries 1 to 9 (the door number), exits 21 to 29 (number + 20).
inline constexpr int kDoorNumberMax = 9;
inline constexpr int kOutDoorOffset = 20;
constexpr bool isInDoorKind(int kind) {
    return kind >= 1 && kind <= kDoorNumberMax;
}
constexpr bool isOutDoorKind(int kind) {
    return kind > kOutDoorOffset && kind <= kOutDoorOffset + kDoorNumberMax;
}
constexpr int doorNumber(int kind) {
    return isOutDoorKind(kind) ? kind - kOutDoorOffset : kind;
}

// Cell codes: 1 a cell that can hold a piece, 0 none.
inline constexpr int kNoCell = 0;
inline constexpr int kCell = 1;

}  // namespace StageFormat
