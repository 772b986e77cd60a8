// The pause panel.
#include "screens/Pause.h"

#include "audio/MusicControl.h"
#include "data/UserDB.h"
#include "frame/Scene.h"
#include "graphics/GraphicsGL.h"
#include "screens/LoadMap.h"
#include "screens/PanelDraw.h"
#include "screens/StageInfo.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"
#include "ui/OuiToggleButton.h"

namespace {
// Does for toggles what PanelDraw::button() does for plain buttons. `on` is the state the toggle
// starts with, so the caller must read the current switch before the call. The caller owns the
// result, and the listener is only registered with it.
std::unique_ptr<OuiToggleButton> toggle(const char* name, int x, int y, bool on,
                                        OuiListener* listener) {
    auto t = std::make_unique<OuiToggleButton>(SpriteList::getButtonSprite(name), on);
    t->setX(x);
    t->setY(y);
    t->addListener(listener);
    return t;
}
}  // namespace

// Keeps the ids only to hand them to StageInfo on retry. The controls are created in init(), which
// must run before the layer is drawn, updated or touched.
Pause::Pause(int cityId, int stageId) : cityId(cityId), stageId(stageId) {}
Pause::~Pause() = default;

void Pause::init() {
    title = SpriteList::getPauseTexture("title");
    panel = SpriteList::getPauseSprite("panel");
    if (panel != nullptr)
        panel->setMotion("s1");
    close = PanelDraw::button("close", 542, 727, this);
    backMap = PanelDraw::button("back_map", 193, 370, this);
    retry = PanelDraw::button("retry", 447, 370, this);
    // Both toggles start from MusicControl, so they agree with a change made earlier in the
    // options panel.
    music = toggle("music", 327, 605, MusicControl::isMusicOpen(), this);
    sound = toggle("sound", 327, 490, MusicControl::isSoundOpen(), this);
}

void Pause::draw() {
    PanelDraw::veil(128);
    PanelDraw::sprite(panel, 320, 480);
    close->draw();
    backMap->draw();
    retry->draw();
    music->draw();
    sound->draw();
    PanelDraw::texture(title, 320, 695, GraphicsGL::BOTTOM_CENTER);
}

void Pause::updata(int) {
    // The panel sprite may be missing and is checked; the controls are not, because init() always
    // creates them.
    if (panel != nullptr)
        panel->nextFrame();
    close->updata();
    backMap->updata();
    retry->updata();
    music->updata();
    sound->updata();
}

void Pause::touchDown(int x, int y) {
    // The touch is offered to all five controls in turn; there is no hit test at this level.
    close->touchDown(x, y);
    backMap->touchDown(x, y);
    retry->touchDown(x, y);
    music->touchDown(x, y);
    sound->touchDown(x, y);
}

void Pause::touchMove(int x, int y) {
    close->touchMove(x, y);
    backMap->touchMove(x, y);
    retry->touchMove(x, y);
    music->touchMove(x, y);
    sound->touchMove(x, y);
}

void Pause::touchUp(int x, int y) {
    close->touchUp(x, y);
    backMap->touchUp(x, y);
    retry->touchUp(x, y);
    music->touchUp(x, y);
    sound->touchUp(x, y);
}

void Pause::callBack(OuiBase* source) {
    // The toggles come before the leaving check, so a switch changed while the stack is being
    // replaced is still applied and stored, and the toggle and MusicControl stay in step.
    if (source == music.get()) {
        MusicControl::setMusicOpen(music->isSelect());
        UserDB::saveMusic(music->isSelect());
    } else if (source == sound.get()) {
        MusicControl::setSoundOpen(sound->isSelect());
        UserDB::saveSound(sound->isSelect());
    } else if (leaving) {
        // The stack is being replaced: nothing more to open.
    } else if (source == close.get()) {
        // Removes this layer alone and keeps the stack below, so leaving is not set.
        Scene::removeLayer(this);
    } else if (source == backMap.get()) {
        // Set before the stack is replaced, so a later report from close, back_map or retry ends
        // in the empty branch above instead of opening another layer.
        leaving = true;
        Scene::setLayer(new LoadMap());
    } else if (source == retry.get()) {
        // The pause panel stays in the stack under StageInfo. leaving remains false, so its
        // buttons still answer if StageInfo is closed.
        Scene::addLayer(new StageInfo(cityId, stageId));
    }
}
