// The leaderboard screens' request, layout and tabs.
#include "screens/TopScore.h"

#include <algorithm>
#include <climits>

#include "data/OutputStream.h"
#include "data/UserDB.h"
#include "data/WorldMapEXC.h"
#include "frame/Scene.h"
#include "graphics/GraphicsGL.h"
#include "net/CmdTop.h"
#include "screens/PanelDraw.h"
#include "screens/TopGold.h"
#include "screens/TopStar.h"
#include "screens/Waiting.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"
#include "ui/OuiToggleButton.h"

namespace {

// Fourteen rows, 40 apart from y 715, end at y 195, just above the player's own row at 160.
constexpr int kShownRows = 14;

// What differs between boards is held here as data, so the same layout and request code serves
// them all. The fourth entry points to the row field that drawRow prints as the value.
const TopScore::Kind kScoreKind = {
    1,
    "top_score",
    "score_text",
    &TOP_DATA::score,
    [] { return WorldMapEXC::getScoreCount(); },
    []() -> const std::vector<TOP_DATA>& { return CmdTop::getInstance()->getScoreList(); }};

std::unique_ptr<OuiToggleButton> tab(const char* name, int x, int y, OuiListener* listener) {
    auto t = std::make_unique<OuiToggleButton>(SpriteList::getButtonSprite(name), false);
    t->setX(x);
    t->setY(y);
    t->addListener(listener);
    return t;
}

// Totals are summed in 64 bits; the request carries an int.
int clampToInt(long long v) {
    // A negative total becomes 0, and 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX));
}

}  // namespace

// The plain board passes its own kind; other boards use the constructor below with theirs.
TopScore::TopScore() : TopScore(kScoreKind) {}

TopScore::TopScore(const Kind& kind) : kind_(kind) {
    close3 = std::make_unique<OuiButton>(SpriteList::getButtonSprite("close3"));
    close3->setX(329);
    close3->setY(63);
    close3->addListener(this);
    topScore = tab("top_score", 100, 826, this);
    topStar = tab("top_star", 300, 826, this);
    topGold = tab("top_gold", 500, 826, this);
}

TopScore::~TopScore() = default;

void TopScore::init() {
    // The request body is the user ID followed by the player's value, in that order.
    OutputStream out;
    out.writeInt(UserDB::getUserID());
    out.writeInt(clampToInt(kind_.playerValue()));
    CmdTop::getInstance()->send(kind_.requestId, out);
    // The waiting layer goes on top of this board. The reply isn't handed to this class: each draw
    // reads the list again through kind_, so new rows appear once the list holds them.
    Scene::addLayer(new Waiting);
    for (OuiToggleButton* t : {topScore.get(), topStar.get(), topGold.get()}) {
        t->setSelect(false);
    }
    // Request numbers 1, 2 and 3 stand for the score, gold and star tabs. callBack uses the same
    // pairing, so the two must change together.
    if (kind_.requestId == 1)
        topScore->setSelect(true);
    if (kind_.requestId == 2)
        topGold->setSelect(true);
    if (kind_.requestId == 3)
        topStar->setSelect(true);
}

void TopScore::draw() {
    FSprite* plate = SpriteList::getTopSprite("board");
    if (plate != nullptr)
        plate->setMotion("s1");
    // Draws ten plates, from y 830 down to 110.
    for (int y = 830; y >= 110; y -= 80) PanelDraw::sprite(plate, 320, y);

    FSprite* panel = SpriteList::getTopSprite("panel");
    if (panel != nullptr)
        panel->setMotion("s2");
    PanelDraw::sprite(panel, 0, 0);
    // The drawing order makes the tabs look right: unselected tabs go between the two panel
    // motions, so "s1" is drawn over them, while the selected tab is drawn after it and lies on
    // top.
    OuiToggleButton* tabs[] = {topScore.get(), topStar.get(), topGold.get()};
    for (OuiToggleButton* t : tabs) {
        if (!t->isSelect())
            t->draw();
    }
    if (panel != nullptr)
        panel->setMotion("s1");
    PanelDraw::sprite(panel, 0, 0);
    for (OuiToggleButton* t : tabs) {
        if (t->isSelect())
            t->draw();
    }
    close3->draw();

    PanelDraw::texture(SpriteList::getTopTexture("top_text"), 90, 765, 4);
    PanelDraw::texture(SpriteList::getTopTexture("name_text"), 250, 765, 4);
    PanelDraw::texture(SpriteList::getTopTexture(kind_.head), 480, 765, 4);

    drawTopList();
    drawMyTop();
}

void TopScore::drawRow(const TOP_DATA& row, int x0, int x1, int x2, int y, int anchor, bool gold) {
    const std::string rank = std::to_string(row.rank);
    const std::string value = std::to_string(row.*(kind_.value));
    // Each text is drawn twice: first in black, one unit right and down as a shadow, then in
    // colour over it.
    GraphicsGL::setColor(0, 0, 0, 255);
    GraphicsGL::drawString(rank, x0 + 1, y - 1, anchor);
    GraphicsGL::drawString(row.name, x1 + 1, y - 1, anchor);
    GraphicsGL::drawString(value, x2 + 1, y - 1, anchor);
    if (gold) {
        GraphicsGL::setColor(255, 255, 255, 255, 255, 222, 0, 255);
    } else {
        GraphicsGL::setColor(255, 255, 255, 255);
    }
    GraphicsGL::drawString(rank, x0, y, anchor);
    GraphicsGL::drawString(row.name, x1, y, anchor);
    GraphicsGL::drawString(value, x2, y, anchor);
}

// The size is made an int before 1 is subtracted, so an empty list gives -1, which is raised to 0,
// rather than a huge unsigned number. Ten entries give 9 rows, and thirty give 14.
int TopScore::shownRows() const {
    // The last row is the player's own, drawn at the bottom.
    return std::clamp(static_cast<int>(kind_.list().size()) - 1, 0, kShownRows);
}

void TopScore::drawTopList() {
    if (SpriteList::font1 == nullptr)
        return;
    GraphicsGL::setFont(SpriteList::font1);
    const std::vector<TOP_DATA>& list = kind_.list();
    const int rows = shownRows();
    FSprite* crown = SpriteList::getTopSprite("crown");
    for (int i = 0; i < rows; ++i) {
        const int y = 715 - 40 * i;
        // The gold colour goes by place in the list, the first three rows, and not by the rank
        // stored in the row.
        drawRow(list[static_cast<size_t>(i)], 90, 240, 480, y, 4, i < 3);
        if (crown != nullptr) {
            // The motion is named after the row's rank. The one crown sprite is shared by all
            // rows, so it is set again before each drawing.
            crown->setMotion(std::to_string(list[static_cast<size_t>(i)].rank));
            PanelDraw::sprite(crown, 90, y);
        }
    }
    // The colour is shared drawing state; resetting it to white keeps the last row's colour from
    // tinting what is drawn next.
    GraphicsGL::setColor(255, 255, 255, 255);
}

void TopScore::drawMyTop() {
    const std::vector<TOP_DATA>& list = kind_.list();
    // The empty check has to come before back(), which is undefined on an empty list.
    if (list.empty() || SpriteList::font1 == nullptr)
        return;
    GraphicsGL::setFont(SpriteList::font1);
    // This is the entry that shownRows leaves out. A list with one entry therefore shows only this
    // row.
    drawRow(list.back(), 90, 240, 470, 160, 7, true);
    GraphicsGL::setColor(255, 255, 255, 255);
}

void TopScore::updata(int) {
    close3->updata();
    topScore->updata();
    topStar->updata();
    topGold->updata();
}

void TopScore::touchDown(int x, int y) {
    close3->touchDown(x, y);
    topScore->touchDown(x, y);
    topStar->touchDown(x, y);
    topGold->touchDown(x, y);
}

void TopScore::touchUp(int x, int y) {
    close3->touchUp(x, y);
    topScore->touchUp(x, y);
    topStar->touchUp(x, y);
    topGold->touchUp(x, y);
}

void TopScore::touchMove(int x, int y) {
    close3->touchMove(x, y);
    topScore->touchMove(x, y);
    topStar->touchMove(x, y);
    topGold->touchMove(x, y);
}

void TopScore::callBack(OuiBase* source) {
    if (source == close3.get()) {
        Scene::removeLayer(this);
        return;
    }
    // The cast is unchecked. It holds because this class registers itself only on close3, handled
    // above, and on the three tabs, which are all toggles.
    auto* t = static_cast<OuiToggleButton*>(source);
    const bool own = (t == topScore.get() && kind_.requestId == 1) ||
                     (t == topGold.get() && kind_.requestId == 2) ||
                     (t == topStar.get() && kind_.requestId == 3);
    if (own) {
        // A tap leaves the board's own tab selected.
        t->setSelect(true);
        return;
    }
    // The toggle calls at touch-down (still unselected) and at touch-up (now selected).
    if (!t->isSelect())
        return;
    replaceBy(t == topScore.get() ? "top_score" : t == topGold.get() ? "top_gold" : "top_star");
}

// The name must be one of the three below, the only ones callBack passes, or no board is made.
void TopScore::replaceBy(const std::string& name) {
    LayerBase* next = nullptr;
    if (name == "top_score")
        next = new TopScore;
    if (name == "top_gold")
        next = new TopGold;
    if (name == "top_star")
        next = new TopStar;
    Scene::addLayer(next);
    // Removal comes last, so no member is used after this board has left the stack.
    Scene::removeLayer(this);
}
