// Connects the game screen's panel hooks to the screens that serve them: the tutorial (and
// which stages have one), the pause, win and lose panels, and the player's stored music and
// sound switches. The application calls it once, before its first screen.
#pragma once

class ScreenPanels {
public:
    static void connect();
};
