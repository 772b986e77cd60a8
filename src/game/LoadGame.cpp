// The stage loading screen's steps.
#include "game/LoadGame.h"

#include <array>

#include "audio/MusicControl.h"
#include "board/GameControl.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/OpenWorld.h"
#include "board/RectSearch.h"
#include "board/World.h"
#include "engine/Log.h"
#include "frame/Language.h"
#include "frame/Scene.h"
#include "game/Game.h"
#include "game/GamePanels.h"
#include "game/GameTips.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureGL.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/GoldEvents.h"
#include "rules/IceEvent.h"
#include "rules/ScoreEvents.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

LoadGame::LoadGame(int cityId, int stageId, std::vector<std::string> itemNames, std::string path)
    : cityId(cityId),
      stageId(stageId),
      itemNames(std::move(itemNames)),
      stagePath(std::move(path)),
      explicitPath(!stagePath.empty()) {}

void LoadGame::init() {
    if (SpriteList::loading != nullptr) {
        SpriteList::loading->setMotion("s1");
        SpriteList::loading->setX(320);
        SpriteList::loading->setY(200);
    }
}

void LoadGame::draw() {
    GraphicsGL::setColor(0, 0, 0, 1);
    GraphicsGL::fillRect(0, 0, 1000, 1000);
    if (SpriteList::loading != nullptr) {
        SpriteList::loading->draw();
        SpriteList::loading->nextFrame();
    }
}

LoadGame::~LoadGame() {
    // A screen left before it finished building leaves a World that the next loading screen
    // deletes; the steps it did not run would build into it.
    if (building)
        OpenWorld::abandon();
    SpriteList::forgetPreparedSprites();
}

void LoadGame::updata(int) {
    switch (step) {
        case kLoadStep:
            loadStage();
            break;
        case kEventStep:
            if (loaded)
                addStandingEvents();
            break;
        case kGameStep:
            if (loaded)
                startGame();
            break;
        default:
            break;
    }
    // The stage's objects, kBuildSteps records an update from the load on (the standing
    // events and the objects do not see one another while they are made).
    if (building && step < kGameStep) {
        building = OpenWorld::buildSome(kBuildSteps);
    } else if (step != kLoadStep && step < kGameStep) {
        // The first of these updates once the stage is loaded also parses the game screen's
        // sprites, which the game screen's start would otherwise read and parse on the
        // loading screen's last and busiest update.
        if (loaded && !spritesPrepared) {
            Game::prepareSprites();
            spritesPrepared = true;
        }
        // And, a share an update, the near pieces of each piece, which the landing searches of
        // the board's first update would otherwise all look for in that update.
        if (loaded && searchesPrepared < static_cast<size_t>(ObjControl::getGameObjCount()))
            searchesPrepared = RectSearch::prepare(searchesPrepared, kSearchStep);
        TextureGL::prepareChecks(kCheckBufferStep);
    }
    // A refused stage stays here instead of opening a game without a board.
    if (step < kGameStep || loaded)
        step += kStep;
}

void LoadGame::deleteWorld() {
    OpenWorld::abandon();
    delete GameControl::getWorld();
    GameControl::setWorld(nullptr);
    GameControl::setMap(nullptr);
    // A World owns its layers, which clear the registries; a stage refused half-way leaves
    // no World, so clear them here too.
    ObjControl::clear();
    EventControl::clear();
}

void LoadGame::loadStage() {
    musicWasOpen = MusicControl::isMusicOpen();
    soundWasOpen = MusicControl::isSoundOpen();
    MusicControl::setMusicOpen(false);
    MusicControl::setSoundOpen(false);
    deleteWorld();
    if (!explicitPath)
        stagePath = GameTips::stageFilePath(stageId);
    if (stagePath.empty()) {
        engine::logFormat(kLogTag, "stage %d is not in the stage table", stageId);
        return;
    }
    const std::array<WorldBase*, 3> layers = OpenWorld::open(Language::RES(stagePath));
    if (layers[World::kMapLayer] == nullptr) {
        engine::logFormat(kLogTag, "stage %d (%s) was refused: %s", stageId, stagePath.c_str(),
                          OpenWorld::getError().c_str());
        return;
    }
    auto* world = new World(layers);
    GameControl::setWorld(world);
    GameControl::setMap(static_cast<MapLayer*>(world->getMapLayer()));
    loaded = true;
    building = OpenWorld::isBuilding();
}

void LoadGame::addStandingEvents() {
    EventControl::buildScore()->init();
    EventControl::buildGold()->init();
    EventControl::buildIce()->init();
    EventControl::buildCombo()->init(0);
}

void LoadGame::startGame() {
    if (building) {
        OpenWorld::buildAll();
        building = false;
    }
    if (World* world = GameControl::getWorld())
        world->updata();
    Scene::setLayer(new Game(cityId, stageId, itemNames, stagePath));
    // Whatever the game screen did not take is not kept.
    SpriteList::forgetPreparedSprites();
    GamePanels& panels = gamePanels();
    MusicControl::setMusicOpen(panels.isMusic ? panels.isMusic() : musicWasOpen);
    MusicControl::setSoundOpen(panels.isSound ? panels.isSound() : soundWasOpen);
    if (panels.showBanner)
        panels.showBanner();
}
