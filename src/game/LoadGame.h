// The stage loading screen: a black screen with the loading animation that replaces the
// whole layer stack, builds the stage's World from its stage file over a few frames, adds the
// four standing events (score, gold, ice, combo) after the stage file's own, and then
// replaces itself with the game screen. It lives 21 updates (0.7 s at 30 frames a second).
//
// By update: the third (step 10) mutes sound, deletes the previous World and loads the
// stage; the fifth (step 20) adds the standing events; the twenty-first (step 100) updates the
// World once and puts the game screen on the stack. A stage that cannot be loaded leaves the
// screen on the loading animation, with the reason logged.
//
// The stage's objects are built kBuildSteps records an update, from the third update on, in
// file order (a stage of 64 x 64 cells has about 4,000, which in one update would take that
// update far past a frame's time); a stage of up to kBuildSteps records is built whole on the
// third update, and whatever is left is built on the twenty-first before the World's first
// update. Nothing sees the objects before then: the screen draws only its animation.
//
// The updates that neither load the stage nor build its objects (the first two, and those
// after the building up to the twentieth) also ready, kCheckBufferStep bytes at a time, the
// buffer in which a headless run checks pictures on a tree that does not seal them, so the
// game screen's pictures are checked in memory already touched. The first of those updates
// after the load also reads and parses, quietly, the game screen's sprite descriptions, which
// the game screen then takes when the files still hold what was parsed; and those updates find,
// kSearchStep pieces at a time, the pieces near each piece that the landing searches of the
// board's first update ask for, which they take while the pieces stand where they were.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frame/LayerBase.h"

class LoadGame : public LayerBase {
public:
    static constexpr int kStep = 5;
    static constexpr int kLoadStep = 10;
    static constexpr int kEventStep = 20;
    static constexpr int kGameStep = 100;
    static constexpr const char* kLogTag = "load game";
    // Object records built an update while the screen shows.
    static constexpr int kBuildSteps = 512;
    // Bytes of the picture checks' buffer readied an update that builds nothing
    // (TextureGL::prepareChecks): the game screen's first update checks its pictures in full
    // on a tree that does not seal them, and would otherwise touch that memory first itself.
    static constexpr size_t kCheckBufferStep = 1 << 20;
    // Pieces whose near pieces are found ahead in one update (about 0.5 M instructions).
    static constexpr size_t kSearchStep = 1024;

    // stagePath, when given, is the stage file's resource path (e.g. "data/stage/3.ocg") to
    // load instead of the one the stage table names for stageId.
    LoadGame(int cityId, int stageId, std::vector<std::string> itemNames,
             std::string stagePath = "");

    ~LoadGame() override;

    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}

    int getStep() const { return step; }
    // Whether the stage file was loaded (false before step 10 and after a refusal).
    bool isLoaded() const { return loaded; }
    // Whether the stage was refused (or is not in the stage table): the screen then stays.
    bool isFailed() const { return step > kLoadStep && !loaded; }
    // The stage file path used, before the language prefix ("" when the table has no entry).
    const std::string& getStagePath() const { return stagePath; }

    // Deletes the World in play, if any, with every board object and event of it.
    static void deleteWorld();

private:
    void loadStage();
    void addStandingEvents();
    void startGame();

    int cityId;
    int stageId;
    std::vector<std::string> itemNames;
    std::string stagePath;
    bool explicitPath;
    int step = 0;
    bool loaded = false;
    // Object records of the stage are still waiting to be built.
    bool building = false;
    // The game screen's sprites were parsed ahead (Game::prepareSprites).
    bool spritesPrepared = false;
    // The pieces of the piece list whose landing searches' near pieces were found ahead
    // (RectSearch::prepare), from the first on.
    size_t searchesPrepared = 0;
    bool musicWasOpen = true;
    bool soundWasOpen = true;
};
