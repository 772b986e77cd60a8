// Wiring the leaderboard commands to the records and the screens.
#include "frame/app/Leaderboards.h"

#include "data/UserDB.h"
#include "frame/Scene.h"
#include "frame/app/RootLayer.h"
#include "net/CmdLogin.h"
#include "net/LeaderboardNetwork.h"
#include "screens/InputName.h"
#include "screens/ScreenHooks.h"
#include "screens/TopScore.h"

// Starts the network, then installs callbacks that run later: two create screens on request, and
// one handles a newly created player.
void startLeaderboards() {
    LeaderboardNetwork::start();
    ScreenHooks& hooks = screenHooks();
    hooks.createTopScore = [] { return static_cast<LayerBase*>(new TopScore); };
    hooks.createInputName = [] {
        // The keyboard is looked up when the screen is created, because the root layer runs this
        // start-up before its keyboard exists.
        return static_cast<LayerBase*>(new InputName(RootLayer::getKeyBoard()));
    };
    CmdLogin::getInstance()->onPlayerCreated = [](int id, const std::string& name) {
        UserDB::saveUserID(id);
        UserDB::saveUserName(name);
        Scene::addLayer(new TopScore);
    };
}
