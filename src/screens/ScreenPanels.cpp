// The game screen's hooks, served by the front-end screens.
#include "screens/ScreenPanels.h"

#include "data/UserDB.h"
#include "game/GamePanels.h"
#include "screens/Over.h"
#include "screens/Pause.h"
#include "screens/Teach.h"
#include "screens/Win.h"
#include "screens/shop/ShopPanels.h"

// Fills the game screen's shared panel table with small functions that do their work only when
// called. Each panel is therefore built fresh on request, and the music and sound switches are
// read at that moment, so a later change is seen without connecting again. The shop's hooks are
// connected last.
void ScreenPanels::connect() {
    GamePanels& panels = gamePanels();
    panels.isNeedTeach = [](int stageId) { return Teach::isNeedTeach(stageId); };
    panels.createTeach = [](int stageId) -> LayerBase* { return new Teach(stageId); };
    panels.createPause = [](int cityId, int stageId) -> LayerBase* {
        return new Pause(cityId, stageId);
    };
    panels.createWin = [](int cityId, int stageId) -> LayerBase* {
        return new Win(cityId, stageId);
    };
    panels.createOver = [](int cityId, int stageId) -> LayerBase* {
        return new Over(cityId, stageId);
    };
    panels.isMusic = [] { return UserDB::isMusic(); };
    panels.isSound = [] { return UserDB::isSound(); };
    ShopPanels::connect();
}
