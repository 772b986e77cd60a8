// The lose panel.
#include "screens/Over.h"

#include "data/StageEXC.h"
#include "frame/Scene.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "screens/LoadMap.h"
#include "screens/PanelDraw.h"
#include "screens/StageInfo.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Offers the ways out of a lost stage. The constructor only stores the ids; init turns them into
// the stage name, the panel and the buttons, and has to run before any draw, update or touch. From
// callBack, control either goes to a StageInfo laid on top for the same stage, or to LoadMap,
// which replaces the stack, deletes the world and then shows the map.
Over::Over(int cityId, int stageId) : cityId(cityId), stageId(stageId) {}
Over::~Over() = default;

void Over::init() {
    panel = SpriteList::getOverSprite("panel");
    if (panel != nullptr)
        panel->setMotion("s1");
    title = SpriteList::getOverTexture("title");
    text = SpriteList::getOverTexture("text");
    retry = PanelDraw::button("retry", 452, 258, this);
    backMap = PanelDraw::button("back_map", 187, 258, this);
    close = PanelDraw::button("close", 537, 727, this);
    // A stage missing from the table leaves name empty, and the rest of the panel is set up as
    // usual.
    if (const stageexc* stage = StageEXC::getData(stageId))
        name = stage->name;
}

void Over::draw() {
    PanelDraw::veil(128);
    PanelDraw::sprite(panel, 320, 480);
    Util::drawNumber(SpriteList::numList_stage, name, -1, 320, 696, 4, -12);
    PanelDraw::texture(title, 320, 695, GraphicsGL::BOTTOM_CENTER);
    retry->draw();
    backMap->draw();
    close->draw();
    PanelDraw::texture(text, 105, 445, GraphicsGL::LEFT_TOP);
}

void Over::updata(int) {
    if (panel != nullptr)
        panel->nextFrame();
    retry->updata();
    backMap->updata();
    close->updata();
}

void Over::touchDown(int x, int y) {
    retry->touchDown(x, y);
    backMap->touchDown(x, y);
    close->touchDown(x, y);
}

void Over::touchMove(int x, int y) {
    retry->touchMove(x, y);
    backMap->touchMove(x, y);
    close->touchMove(x, y);
}

void Over::touchUp(int x, int y) {
    retry->touchUp(x, y);
    backMap->touchUp(x, y);
    close->touchUp(x, y);
}

void Over::callBack(OuiBase* source) {
    // Once the way to the map is chosen, further reports are dropped, retry included. Otherwise a
    // second LoadMap could be created, or a StageInfo added over the first.
    if (leaving)
        return;
    if (source == retry.get()) {
        // leaving stays false, because this panel remains in the stack below StageInfo and its
        // buttons must still answer if that layer is closed.
        Scene::addLayer(new StageInfo(cityId, stageId));
    } else if (source == backMap.get() || source == close.get()) {
        leaving = true;
        Scene::setLayer(new LoadMap());
    }
}
