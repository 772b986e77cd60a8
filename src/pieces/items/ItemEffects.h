// What the player's board items do to the board: the hammer and the shovel fire a blast at
// the piece under the finger, the storm fires a blast over the board and shuffles it. The item
// panel decides when an item may be used and takes it from the player only when the effect
// answers that it was used.
#pragma once

class ItemEffects {
public:
    // Effect sprites of the three blasts.
    static constexpr int kHammerBlast = 1040;
    static constexpr int kShovelBlast = 1041;
    static constexpr int kStormBlast = 1042;
    // Screen x of the shovel's blast; screen point of the storm's blast.
    static constexpr int kShovelX = 580;
    static constexpr int kStormX = 320;
    static constexpr int kStormY = 120;

    // (x, y) is a screen point. The hammer strikes the piece there, but never a stone; the
    // shovel strikes at x = 580 on the screen, at the piece's height. Each answers whether a
    // blast was fired (false when no piece is there, or for the hammer on a stone).
    static bool useHammer(int x, int y);
    static bool useShovel(int x, int y);
    // A blast at the screen point (320, 120) on the stage in play, then the shuffle; false
    // when no stage is in play.
    static bool useStorm();
};
