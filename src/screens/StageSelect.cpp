// The stage select panel.
#include "screens/StageSelect.h"

#include "data/WorldMapEXC.h"
#include "engine/Log.h"
#include "frame/Scene.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "screens/StageObj.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Splits a city's stage list into pages of buttons and shows one page at a time. init creates the
// close and arrow buttons, builds all pages once and opens one of them. showPage fills current
// with plain pointers to that page's buttons, and drawing, updates and touches go through current.
// The buttons are owned by pages, so current has to be refilled whenever pages is rebuilt. Arrow
// taps come back through callBack to showPage.
StageSelect::StageSelect(int cityId) : cityId(cityId) {}
StageSelect::~StageSelect() = default;

void StageSelect::init() {
    title = SpriteList::getStageSelectTexture("title");
    panel = SpriteList::getStageSelectSprite("panel");
    if (panel != nullptr)
        panel->setMotion("s1");
    close = std::make_unique<OuiButton>(SpriteList::getButtonSprite("close"));
    close->setX(565);
    close->setY(776);
    left = std::make_unique<OuiButton>(SpriteList::getButtonSprite("left"));
    right = std::make_unique<OuiButton>(SpriteList::getButtonSprite("right"));
    for (OuiButton* b : {close.get(), left.get(), right.get()}) b->addListener(this);
    // The order matters: getMaxPage searches the pages built here, and showPage places the arrows,
    // which must already exist.
    initStageObjList();
    showPage(getMaxPage());
}

void StageSelect::initStageObjList() {
    pages.clear();
    excworldmap* city = WorldMapEXC::getData(cityId);
    if (city == nullptr) {
        engine::logFormat("stage select", "city %d is not in the world map table", cityId);
        return;
    }
    for (size_t i = 0; i < city->stageList.size(); ++i) {
        // Starts a page at index 0, 12, 24 and so on, so 30 stages give pages of 12, 12 and 6.
        if (i % kPageSize == 0)
            pages.emplace_back();
        pages.back().push_back(std::make_unique<StageObj>(cityId, city->stageList[i]));
    }
}

int StageSelect::getMaxPage() const {
    // Searching backwards means locked stages in between don't matter. If the last open stage has
    // index 14, the answer is page 1.
    for (int p = static_cast<int>(pages.size()) - 1; p >= 0; --p) {
        for (auto it = pages[p].rbegin(); it != pages[p].rend(); ++it) {
            if ((*it)->getLock() == "no")
                return p;
        }
    }
    // With no pages this gives 0 rather than -1.
    return pages.empty() ? 0 : static_cast<int>(pages.size()) - 1;
}

void StageSelect::showPage(int p) {
    page = p;
    current.clear();
    // A page number out of range leaves no stage buttons shown, as happens with 0 when the city is
    // unknown.
    if (p < 0 || p >= static_cast<int>(pages.size()))
        return;
    for (const auto& obj : pages[p]) current.push_back(obj.get());
    for (size_t i = 0; i < current.size(); ++i) {
        // Fills rows from the left and downwards, y growing upwards. Index 5 is column 1 of row 1,
        // at x 250 and y 500.
        current[i]->setX(static_cast<int>(i % 4) * 130 + 120);
        current[i]->setY(640 - static_cast<int>(i / 4) * 140);
    }
    placeArrows();
}

void StageSelect::placeArrows() {
    left->setX(140);
    left->setY(215);
    right->setX(500);
    right->setY(215);
    const int last = static_cast<int>(pages.size()) - 1;
    left->setVisible(page > 0);
    right->setVisible(page == 0 || page < last);
}

void StageSelect::draw() {
    PanelDraw::veil(128);
    PanelDraw::sprite(panel, 320, 480);
    PanelDraw::texture(title, 320, 740, GraphicsGL::BOTTOM_CENTER);
    close->draw();
    for (StageObj* obj : current) obj->draw();
    left->draw();
    right->draw();
}

void StageSelect::updata(int) {
    close->updata();
    right->updata();
    left->updata();
    for (StageObj* obj : current) obj->updata();
}

void StageSelect::touchDown(int x, int y) {
    close->touchDown(x, y);
    left->touchDown(x, y);
    right->touchDown(x, y);
    for (StageObj* obj : current) obj->touchDown(x, y);
}

void StageSelect::touchMove(int x, int y) {
    close->touchMove(x, y);
    left->touchMove(x, y);
    right->touchMove(x, y);
}

void StageSelect::touchUp(int x, int y) {
    close->touchUp(x, y);
    left->touchUp(x, y);
    right->touchUp(x, y);
    // A page change in a callback above replaces the list; walk a copy.
    const std::vector<StageObj*> shown = current;
    // The copied pointers stay valid because a page change refills current but leaves pages, which
    // owns the buttons, alone. The loop stops at the first hit, so one touch opens at most one
    // stage info.
    for (StageObj* obj : shown) {
        if (obj->touchUp(x, y))
            break;
    }
}

void StageSelect::callBack(OuiBase* source) {
    const int last = static_cast<int>(pages.size()) - 1;
    if (source == left.get()) {
        // Both arrows stop at the ends: a tap there shows the same page again instead of wrapping
        // round.
        showPage(page > 0 ? page - 1 : 0);
    } else if (source == right.get()) {
        showPage(page < last ? page + 1 : page);
    } else if (source == close.get()) {
        Scene::removeLayer(this);
    }
}
