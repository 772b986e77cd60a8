// The top command: requests 1, 2 and 3 post the player's total score, gold or total stars;
// replies 101, 102 and 103 carry that board. The last board received of each kind is kept
// here for the leaderboard screens, the player's own row last.
#pragma once

#include <vector>

#include "net/CmdBase.h"
#include "net/TOP_DATA.h"

class CmdTop : public CmdBase {
public:
    static CmdTop* getInstance();

    void recv(int replyId, InputStream& stream) override;

    const std::vector<TOP_DATA>& getScoreList() const { return scoreList_; }
    const std::vector<TOP_DATA>& getGoldList() const { return goldList_; }
    const std::vector<TOP_DATA>& getStarList() const { return starList_; }
    void clearLists();

private:
    CmdTop() = default;
    void recvTopScore(InputStream& stream);
    void recvTopGold(InputStream& stream);
    void recvTopStar(InputStream& stream);
    // Reads a board into `list`, setting `field` of each row. A reply that is cut short or
    // claims more rows than it holds is logged and leaves the list as it was.
    void recvTop(InputStream& stream, std::vector<TOP_DATA>& list, int TOP_DATA::*field,
                 const char* board);

    std::vector<TOP_DATA> scoreList_;
    std::vector<TOP_DATA> goldList_;
    std::vector<TOP_DATA> starList_;
};
