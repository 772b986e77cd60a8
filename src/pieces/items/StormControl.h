// The board shuffle: the plain pieces that are free of ice and lock change places among
// themselves and fly to their new cells. Used by the storm item and by the game screen when
// no move is left. Every other piece stays where it is.
#pragma once

#include <memory>
#include <vector>

class GameObjBase;

// One cell of the shuffle and the piece that will fly to it.
struct SORT_DATA {
    int row = 0;
    int col = 0;
    GameObjBase* piece = nullptr;
};

class StormControl {
public:
    // Exchanges tried at most to break lines the shuffle itself would make.
    static constexpr int kMaxExchanges = 100;

    // Shuffles: builds the assignment of pieces to cells, breaks the lines of three it makes
    // among the shuffled pieces (giving up after 100 exchanges), then sends every piece flying
    // to its cell.
    static void stormBegin();
    // The exchanges the last shuffle made while breaking lines.
    static int getLastExchanges() { return lastExchanges; }

private:
    // The free plain pieces in registry order, each given the cell of a piece drawn at random.
    static void buildSortList();
    // Answers the number of exchanges made.
    static int swapSortList();
    // The first record whose piece completes a line of three with the pieces assigned to its
    // two horizontal or two vertical neighbour cells; -1 when there is none.
    static int findLine();
    static void flySortList();

    static std::vector<std::unique_ptr<SORT_DATA>> sortList;
    static int lastExchanges;
};
