// The options panel.
#include "screens/Option.h"

#include "audio/MusicControl.h"
#include "data/UserDB.h"
#include "frame/Scene.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"
#include "ui/OuiToggleButton.h"

// Lays two toggles and a close button over a veiled background and passes touches and updates on
// to them. The toggles take their first state from MusicControl; when one reports through
// callBack, its state goes both to MusicControl and to the user record. init must run before the
// layer is drawn, updated or touched, because the controls are created there and used without null
// checks.
Option::Option() = default;
Option::~Option() = default;

void Option::init() {
    panel = SpriteList::getOptionSprite("panel");
    // The sprite comes from SpriteList and may be missing; PanelDraw::sprite() makes the same
    // check when drawing.
    if (panel != nullptr)
        panel->setMotion("s1");
    title = SpriteList::getOptionTexture("title");
    close = std::make_unique<OuiButton>(SpriteList::getButtonSprite("close"));
    close->setX(542);
    close->setY(638);
    close->addListener(this);
    // Starts from the switch now in force, so the panel opens showing the real state.
    music = std::make_unique<OuiToggleButton>(SpriteList::getButtonSprite("music"),
                                              MusicControl::isMusicOpen());
    music->setX(327);
    music->setY(518);
    music->addListener(this);
    sound = std::make_unique<OuiToggleButton>(SpriteList::getButtonSprite("sound"),
                                              MusicControl::isSoundOpen());
    sound->setX(327);
    sound->setY(403);
    sound->addListener(this);
}

void Option::draw() {
    PanelDraw::veil(128);
    PanelDraw::sprite(panel, 320, 480);
    close->draw();
    music->draw();
    sound->draw();
    PanelDraw::texture(title, 320, 595, GraphicsGL::BOTTOM_CENTER);
}

// Advances the controls only; the panel's animation is not stepped here.
void Option::updata(int) {
    close->updata();
    music->updata();
    sound->updata();
}

void Option::touchDown(int x, int y) {
    close->touchDown(x, y);
    music->touchDown(x, y);
    sound->touchDown(x, y);
}

void Option::touchMove(int x, int y) {
    close->touchMove(x, y);
    music->touchMove(x, y);
    sound->touchMove(x, y);
}

void Option::touchUp(int x, int y) {
    close->touchUp(x, y);
    music->touchUp(x, y);
    sound->touchUp(x, y);
}

void Option::callBack(OuiBase* source) {
    if (source == close.get()) {
        Scene::removeLayer(this);
    } else if (source == music.get()) {
        // The same state goes to two places: MusicControl for the running game, and UserDB, from
        // which MainLoad::loadAll() sets the switch at the next start.
        MusicControl::setMusicOpen(music->isSelect());
        UserDB::saveMusic(music->isSelect());
    } else if (source == sound.get()) {
        MusicControl::setSoundOpen(sound->isSelect());
        UserDB::saveSound(sound->isSelect());
    }
}
