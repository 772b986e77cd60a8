// Storage for the game screen's hooks.
#include "game/GamePanels.h"

GamePanels& gamePanels() {
    static GamePanels panels;
    return panels;
}
