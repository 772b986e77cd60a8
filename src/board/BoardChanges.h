// A count of the changes to the board that a piece's fall checks can see: a piece's position,
// cell, target or board, its action type, its buffs, a piece joining or leaving the piece list,
// a new content of the cell grid, the board's cells or screen offset. While the count stays the
// same, every fall check answers as it did, so a standing piece that found no fall may skip
// asking again (its own changes count too).
#pragma once

#include <cstdint>

class BoardChanges {
public:
    static uint64_t now() { return count; }
    static void note() { ++count; }

private:
    static inline uint64_t count = 0;
};
