// Where the leaderboard server keeps its players and boards. Two back ends share this face:
// a SQLite file (one process, nothing to install) and Redis (any number of stateless
// processes over one Redis or Redis Cluster).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// The three boards, numbered as the top command's request ids.
enum class Board { Score = 1, Gold = 2, Star = 3 };

// Score and stars keep each player's best; gold keeps the latest value posted.
inline bool keepsBest(Board b) {
    return b != Board::Gold;
}
const char* boardName(Board b);

struct BoardRow {
    int rank = 0;  // 1 + the number of players with a strictly higher value; 0 for no row
    std::string name;
    int value = 0;
};

struct BoardView {
    std::vector<BoardRow> top;  // best first; equal values share a rank
    BoardRow own;               // the asking player's row; empty (rank 0) for an unknown id
};

// The store could not be reached or failed; the request gets a 503 and nothing is promised.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LeaderStore {
public:
    virtual ~LeaderStore() = default;
    // Registers a player under a new random id (never 0, never one given before).
    virtual int createPlayer(const std::string& name) = 0;
    // Records a value on a board; false (nothing stored) when the player id is unknown.
    virtual bool post(int playerId, Board board, int value) = 0;
    // The first `limit` rows of the board and the player's own row.
    virtual BoardView top(Board board, int playerId, int limit) = 0;
    // post() then top(), as one request of the top command does; `known` tells whether the
    // value was stored. A back end may do both in fewer round trips.
    virtual BoardView postAndTop(int playerId, Board board, int value, int limit, bool& known) {
        known = post(playerId, board, value);
        return top(board, playerId, limit);
    }
    virtual long long playerCount() = 0;
};

}  // namespace server
