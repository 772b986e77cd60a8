// The score leaderboard, and the base of the gold and star boards: it posts the player's value
// when it opens (under the waiting overlay), and draws whatever list the top command holds for
// its board: ten row plates, the panel with the three tabs (its own in front), the column
// heads, up to 14 rows with shadows, the first three white to gold with their crowns, and the
// player's own row at the bottom. Another tab replaces it by that board; "close3" closes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/LayerBase.h"
#include "net/TOP_DATA.h"
#include "ui/OuiListener.h"

class OuiButton;
class OuiToggleButton;

class TopScore : public LayerBase, public OuiListener {
public:
    TopScore();
    ~TopScore() override;

    void init() override;
    void draw() override;
    void updata(int) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    int getType() override { return LAYER_TYPE_TOP_SCORE; }
    void callBack(OuiBase* source) override;

    // What a board posts and shows.
    struct Kind {
        int requestId;               // 1 score, 2 gold, 3 stars
        const char* tab;             // its own tab
        const char* head;            // the value column's head picture
        int TOP_DATA::*value;        // the field its rows carry
        long long (*playerValue)();  // the value it posts
        const std::vector<TOP_DATA>& (*list)();
    };
    const Kind& kind() const { return kind_; }
    // How many rows of the list are drawn above the player's own: at most 14.
    int shownRows() const;

protected:
    explicit TopScore(const Kind& kind);

private:
    void drawTopList();
    void drawMyTop();
    void drawRow(const TOP_DATA& row, int x0, int x1, int x2, int y, int anchor, bool gold);
    // Opens the board of that tab in place of this one.
    void replaceBy(const std::string& tab);

    Kind kind_;
    std::unique_ptr<OuiButton> close3;
    std::unique_ptr<OuiToggleButton> topScore, topStar, topGold;
};
