// The headless game run: set-up, the frame loop with its input, the outcome.
#include "sim/SimRun.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include "board/GameControl.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "data/StageEXC.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/headless/HeadlessHost.h"
#include "frame/Scene.h"
#include "frame/app/GameRuntime.h"
#include "game/Game.h"
#include "game/LoadGame.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureAtlas.h"
#include "graphics/gl/EglContext.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/ScoreEvents.h"
#include "sim/BoardDump.h"
#include "sim/Json.h"
#include "sim/PngOut.h"
#include "sprite/FSprite.h"

namespace sim {

namespace {

// The resource path a stage file from outside the tree is served at.
const std::string kOutsideStage = "data/stage/sim-stage.ocg";

// The tree, plus one stage file read from outside it and served from memory at a fixed
// resource path, so a file name given on the command line never reaches the file layer.
class OverlayFiles : public engine::Files {
public:
    OverlayFiles(engine::Files& base, std::string resource, std::vector<uint8_t> bytes)
        : base(base), resource(std::move(resource)), bytes(std::move(bytes)) {}
    std::string fullPath(const std::string& path) const override {
        return path == resource ? "overlay:/" + path : base.fullPath(path);
    }
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override {
        if (fullPath == "overlay:/" + resource)
            return bytes;
        return base.readFile(fullPath);
    }
    std::optional<std::vector<uint8_t>> readFileQuietly(
        const std::string& fullPath) const override {
        if (fullPath == "overlay:/" + resource)
            return bytes;
        return base.readFileQuietly(fullPath);
    }
    bool readPieces(const std::string& fullPath,
                    const std::function<void(const uint8_t*, size_t)>& visit) const override {
        if (fullPath == "overlay:/" + resource)
            return engine::Files::readPieces(fullPath, visit);
        return base.readPieces(fullPath, visit);
    }

private:
    engine::Files& base;
    std::string resource;
    std::vector<uint8_t> bytes;
};

// The tree on disk as the run reads it, noting the files the game asks for and cannot read:
// a tree without what the run needs (a stage file with no tree, a folder that is not the
// build's tree) refuses the run instead of playing it without sprites.
class WatchedFiles : public engine::Files {
public:
    WatchedFiles(engine::Files& base, std::string root) : base(base), root(std::move(root)) {}
    std::string fullPath(const std::string& path) const override { return base.fullPath(path); }
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override {
        auto bytes = base.readFile(fullPath);
        if (!bytes)
            noteUnread(fullPath);
        return bytes;
    }
    // A read ahead notes nothing: the game's own read of the same file later does.
    std::optional<std::vector<uint8_t>> readFileQuietly(
        const std::string& fullPath) const override {
        return base.readFileQuietly(fullPath);
    }
    bool readPieces(const std::string& fullPath,
                    const std::function<void(const uint8_t*, size_t)>& visit) const override {
        const bool read = base.readPieces(fullPath, visit);
        if (!read)
            noteUnread(fullPath);
        return read;
    }
    // A file found missing by a look of the run's own.
    void note(const std::string& fullPath) const {
        if (missing++ == 0)
            first = fullPath;
    }
    // The refusal: "the asset tree DIR lacks base/..., which the run reads".
    std::string refusal() const {
        std::string path = first;
        if (path.rfind(root, 0) == 0)
            path = path.substr(root.size());
        while (!path.empty() && path.front() == '/') path.erase(0, 1);
        return "the asset tree " + root + " lacks " + path +
               (missing > 1 ? " and " + std::to_string(missing - 1) + " more file(s)" : "") +
               ", which the run reads (orchard-forge check " + root + " lists what is missing)";
    }

    bool watching = false;
    mutable int missing = 0;

private:
    void noteUnread(const std::string& fullPath) const {
        if (watching && !optional(fullPath)) {
            if (missing == 0)
                first = fullPath;
            ++missing;
        }
    }
    // The atlas table is looked for in every tree and may be absent: a tree without one
    // reads each picture from its own file.
    static bool optional(const std::string& fullPath) {
        const std::string table = std::string("/") + TextureAtlas::kIndexName;
        return fullPath.size() >= table.size() &&
               fullPath.compare(fullPath.size() - table.size(), table.size(), table) == 0;
    }

    engine::Files& base;
    std::string root;
    mutable std::string first;
};

// Passes log lines on until the first missing file: the run is refused then, in one line,
// and the lines that only follow from what is missing are not repeated.
class UntilMissingLog : public engine::LogSink {
public:
    explicit UntilMissingLog(const WatchedFiles& files)
        : files(files), next(engine::logSink()), previous(engine::setLogSink(this)) {}
    ~UntilMissingLog() override { engine::setLogSink(previous); }
    void write(const std::string& tag, const std::string& line) override {
        if (files.missing == 0)
            next.write(tag, line);
    }

private:
    const WatchedFiles& files;
    engine::LogSink& next;
    engine::LogSink* previous;
};

bool exists(const std::string& resource) {
    engine::Files& files = engine::files();
    return files.readFile(files.fullPath(resource)).has_value();
}

// One headless GL context for the whole process: tearing Mesa down unloads its driver while
// some of its allocations are still held, so the context is kept until the process ends.
gl::EglContext* sharedContext() {
    static gl::EglContext* shared = gl::EglContext::create().release();
    return shared;
}

Game* runningGame() {
    return static_cast<Game*>(Scene::getLayer(LAYER_TYPE_GAME));
}

// The loading screen while it is on the stack (it is deleted once the game replaces it, and
// a layer made afterwards may take its place in memory: only a loading screen there is it).
LoadGame* onStack(LoadGame* loader) {
    if (loader == nullptr)
        return nullptr;
    for (int i = 0; i < Scene::size(); ++i) {
        LayerBase* layer = Scene::layerAt(i);
        if (layer == loader && dynamic_cast<LoadGame*>(layer) != nullptr)
            return loader;
    }
    return nullptr;
}

// Whether a player would move now: the game is on top, in play, its board has been still
// for two frames and the stage is neither won nor lost.
bool readyForMove(Game* game) {
    return game != nullptr && Scene::getLayer() == game &&
           game->getState() == Game::STATE_PLAYING && game->getStillTime() >= 100 &&
           !Game::checkGameWin() && !Game::checkGameOver();
}

// The screen point of the centre of cell (row, col): the piece there, else the cell.
bool cellPoint(int row, int col, int& x, int& y) {
    if (GameObjBase* piece = ObjControl::getGameObj(row, col)) {
        x = piece->getX() + piece->getMapX();
        y = piece->getY() + piece->getMapY();
        return true;
    }
    MapLayer* map = GameControl::getMap();
    if (map == nullptr)
        return false;
    x = col * map->getGridWidth() + map->getGridWidth() / 2 + map->getMapX();
    y = row * map->getGridHeight() + map->getGridHeight() / 2 + map->getMapY();
    return true;
}

void deliver(GameRuntime& runtime, const TouchEvent& e) {
    switch (e.kind) {
        case TouchEvent::Down:
            runtime.touchDown(static_cast<float>(e.x), static_cast<float>(e.y));
            break;
        case TouchEvent::Move:
            runtime.touchMove(static_cast<float>(e.x), static_cast<float>(e.y));
            break;
        case TouchEvent::Up:
            runtime.touchUp(static_cast<float>(e.x), static_cast<float>(e.y));
            break;
    }
}

std::string joinItems(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& item : items) s += (s.empty() ? "" : ",") + item;
    return s;
}

}  // namespace

void readMovesAndTime(RunResult& r) {
    if (auto* swaps = static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP))) {
        r.movesUsed = swaps->getCurSwap();
        r.movesMax = swaps->getMaxSwap();
    }
    if (auto* timer = static_cast<TimerEvent*>(EventControl::getEvent(EVENT_TIMER))) {
        r.timeUsedMs = timer->getCurTime();
        r.timeMaxMs = timer->getMaxTime();
    }
}

void readOutcome(RunResult& r, Game* game, bool decided) {
    if (!decided)
        readMovesAndTime(r);
    if (auto* score = static_cast<ScoreEvent*>(EventControl::getEvent(EVENT_SCORE)))
        r.score = score->getScore();
    if (auto* stars = static_cast<ThreeStarEvent*>(EventControl::getEvent(EVENT_THREE_STAR)))
        r.stars = stars->getStar();
    for (EventBase* e : EventControl::getEventList()) {
        if (!Missions::isMission(e->getType()))
            continue;
        auto* m = static_cast<MissionEvent*>(e);
        r.missions.push_back({eventName(e->getType()), m->getCurScore(), m->getMaxScore()});
    }
    if (game != nullptr)
        r.states = game->getStateHistory();
    r.hash = boardHash();
}

bool resolveStage(RunConfig& config, std::string& error) {
    // A tree in memory is read by the run itself.
    if (config.stageId != 0 || config.files != nullptr)
        return true;
    engine::HeadlessConfig hostConfig;
    hostConfig.assetRoot = config.assetRoot;
    engine::HeadlessHost host(hostConfig);
    StageEXC::load("data/stage.data");
    const std::vector<stageexc*> table = StageEXC::getDataList();
    const int first = table.empty() ? 0 : table.front()->id;
    StageEXC::clear();
    if (first == 0 && config.stageFile.empty() && config.stageResource.empty()) {
        error = "the stage table (base/data/stage.data) holds no stage";
        return false;
    }
    config.stageId = first != 0 ? first : 1;
    return true;
}

void resetGameStatics() { GameRuntime::resetGameStatics(); }

RunResult runGame(const RunConfig& config) {
    RunResult result;

    gl::EglContext* context = nullptr;
    const bool realGL = config.realGL || config.renderAt >= 0;
    if (realGL) {
        context = sharedContext();
        if (context == nullptr || !context->makeCurrent()) {
            result.error = "no headless GL context (EGL on Mesa) on this machine";
            return result;
        }
    }

    engine::HeadlessConfig hostConfig;
    hostConfig.assetRoot = config.files != nullptr ? "" : config.assetRoot;
    engine::HeadlessHost host(hostConfig);
    RuntimeBackends backends;
    backends.services = host.backends();
    if (config.files != nullptr)
        backends.services.files = config.files;
    if (realGL)
        backends.gl = &context->api();

    std::string stageResource = config.stageResource;
    std::unique_ptr<OverlayFiles> overlay;
    if (!config.stageFile.empty()) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!engine::readWholeFile(config.stageFile, bytes, error)) {
            result.error = "cannot read the stage file " + error;
            return result;
        }
        overlay = std::make_unique<OverlayFiles>(*backends.services.files,
                                                 "base/" + kOutsideStage, std::move(bytes));
        backends.services.files = overlay.get();
        stageResource = kOutsideStage;
    }
    std::unique_ptr<WatchedFiles> watched;
    std::optional<UntilMissingLog> quietAfterMissing;
    if (config.files == nullptr) {
        watched = std::make_unique<WatchedFiles>(*backends.services.files, config.assetRoot);
        backends.services.files = watched.get();
        quietAfterMissing.emplace(*watched);
    }

    // Under the null back end nothing is drawn, so textured quads are only counted (the draw
    // calls stay the same); the mode ends with the run.
    struct CountOnlyDrawing {
        explicit CountOnlyDrawing(bool on) : previous(GraphicsGL::isCountOnly()) {
            GraphicsGL::setCountOnly(on);
        }
        ~CountOnlyDrawing() { GraphicsGL::setCountOnly(previous); }
        bool previous;
    } countOnly(!realGL);

    LoadGame* loader = nullptr;
    int stageId = config.stageId;
    RuntimeOptions options;
    // What the start screen loads before any stage can be played.
    options.loadStartScreenResources = true;
    options.firstScreen = [&config, &loader, &stageId, stageResource] {
        loader = new LoadGame(config.cityId, stageId, config.items, stageResource);
        return loader;
    };
    options.reseed = true;
    options.seed = config.seed;
    // Every return below ends the run through the runtime's teardown.
    GameRuntime runtime(backends, std::move(options));

    if (stageResource.empty() || stageId == 0) {
        if (watched && !exists("base/data/stage.data")) {
            watched->note(engine::files().fullPath("base/data/stage.data"));
            result.error = watched->refusal();
            return result;
        }
        StageEXC::load("data/stage.data");
        const std::vector<stageexc*> table = StageEXC::getDataList();
        if (stageId == 0 && !table.empty())
            stageId = table.front()->id;
        if (stageId == 0 && stageResource.empty()) {
            result.error = "the stage table (base/data/stage.data) holds no stage";
            return result;
        }
        if (stageId == 0)
            stageId = 1;
        if (stageResource.empty() && StageEXC::getData(stageId) == nullptr) {
            result.error = "stage " + std::to_string(stageId) +
                           " is not in the stage table (base/data/stage.data)";
            return result;
        }
    }
    result.stageId = stageId;
    const bool shaders =
        exists(GraphicsGL::kColorShaderPath) && exists(GraphicsGL::kTextureShaderPath);
    if (realGL && !shaders) {
        result.error = "the asset tree has no shaders (base/shaders/), which real GL needs";
        return result;
    }
    if (watched)
        watched->watching = true;
    if (!runtime.start()) {
        result.error =
            watched && watched->missing ? watched->refusal() : "the application did not start";
        return result;
    }
    if (watched && watched->missing) {
        result.error = watched->refusal();
        return result;
    }

    std::unique_ptr<Bot> bot;
    if (!config.bot.empty()) {
        bot = makeBot(config.bot, static_cast<uint64_t>(config.seed));
        if (!bot) {
            result.error = "unknown bot '" + config.bot + "' (random, greedy or lookahead)";
            return result;
        }
    }
    const bool scripted = !bot;
    size_t nextEvent = 0;
    size_t nextSwipe = 0;
    std::vector<TouchEvent> pending;
    long lastInputFrame = 0;

    Game* game = nullptr;
    bool decided = false;
    long frame = 1;
    for (; frame <= config.maxFrames; ++frame) {
        game = runningGame();
        // A player's next gesture, started once the board is still.
        if (pending.empty() && frame > lastInputFrame + 1 && readyForMove(game)) {
            Move move;
            bool chosen = false;
            if (bot) {
                chosen = bot->choose(move);
            } else if (nextSwipe < config.swipes.size()) {
                move = config.swipes[nextSwipe++];
                chosen = true;
            }
            int x = 0;
            int y = 0;
            if (chosen && cellPoint(move.row, move.col, x, y)) {
                pending = swipeEvents(frame, x, y, move.dir);
                ++result.swipesMade;
            }
        }
        while (nextEvent < config.events.size() && config.events[nextEvent].frame <= frame) {
            pending.push_back(config.events[nextEvent++]);
        }
        std::vector<TouchEvent> later;
        for (const TouchEvent& e : pending) {
            if (e.frame > frame) {
                later.push_back(e);
                continue;
            }
            TouchEvent delivered = e;
            delivered.frame = frame;
            deliver(runtime, delivered);
            result.log.events.push_back(delivered);
            lastInputFrame = frame;
        }
        pending = std::move(later);

        if (realGL)
            gl::api().clear(gl::COLOR_BUFFER_BIT);
        if (config.beforeStep)
            config.beforeStep(frame);
        host.advanceClock();
        const long drawCallsBefore = gl::api().drawCalls();
        runtime.step();
        const long frameDrawCalls = gl::api().drawCalls() - drawCallsBefore;
        result.drawCalls += frameDrawCalls;
        if (frameDrawCalls > result.busiestFrameDrawCalls) {
            result.busiestFrameDrawCalls = frameDrawCalls;
            result.busiestFrame = frame;
        }
        // Nothing presents a headless frame, so without a finish Mesa queues the work of every
        // frame and its memory grows with the length of the run (past a gigabyte in a long game).
        if (realGL)
            gl::api().finish();
        game = runningGame();
        if (!decided && game != nullptr &&
            (game->getState() == Game::STATE_WIN || game->getState() == Game::STATE_LOST)) {
            decided = true;
            readMovesAndTime(result);
        }
        if (watched && watched->missing) {
            result.error = watched->refusal();
            return result;
        }
        if (config.observer)
            config.observer(frame, game);
        if (config.dumpAt.count(frame) != 0) {
            Json j;
            j.beginObject();
            j.key("frame").value(frame);
            j.key("state").value(game != nullptr ? game->getState() : 0);
            j.key("board").raw(stateJson());
            j.endObject();
            result.dumps.emplace_back(frame, j.str());
        }
        if (frame == config.renderAt) {
            std::string error;
            const auto pixels = readFrame(context->width(), context->height());
            if (!writePngFile(config.renderFile, pixels, context->width(), context->height(),
                              error)) {
                result.error = error;
                return result;
            }
            result.rendered = true;
        }
        LoadGame* loading = onStack(loader);
        if (loading != nullptr && loading->isFailed()) {
            result.error = "the stage could not be loaded (see the log above)";
            return result;
        }
        // Once off the stack the loading screen is deleted: its address is nobody's to ask.
        if (loading == nullptr)
            loader = nullptr;
        if (game != nullptr &&
            (game->getState() == Game::STATE_RESULT || game->getState() == Game::STATE_LOST)) {
            result.outcome = game->getState() == Game::STATE_RESULT ? "won" : "lost";
            break;
        }
        // Scripted input that has run out on a board waiting for a move ends the run: the
        // hint has been searched and found a move, and no clock or countdown can end it.
        const bool inputLeft = nextEvent < config.events.size() ||
                               nextSwipe < config.swipes.size() || !pending.empty();
        if (scripted && !inputLeft && game != nullptr && game->getState() == Game::STATE_PLAYING &&
            game->getStillTime() > Game::kHintStill + 50 && game->getArrow() != nullptr &&
            game->getArrow()->getMotion() != "null" &&
            EventControl::getEvent(EVENT_TIMER) == nullptr) {
            break;
        }
    }
    result.frames = frame > config.maxFrames ? config.maxFrames : frame;
    if (result.outcome.empty())
        result.outcome = "unfinished";
    readOutcome(result, game, decided);
    result.ok = true;
    recordFacts(config, result, result.log);
    return result;
}

void recordFacts(const RunConfig& config, const RunResult& result, InputLog& log) {
    log.facts["city"] = std::to_string(config.cityId);
    log.facts["stage"] = std::to_string(result.stageId != 0 ? result.stageId : config.stageId);
    if (!config.stageFile.empty())
        log.facts["stage_file"] = config.stageFile;
    if (!config.stageResource.empty())
        log.facts["stage_resource"] = config.stageResource;
    if (!config.assetRoot.empty())
        log.facts["assets"] = config.assetRoot;
    log.facts["seed"] = std::to_string(config.seed);
    log.facts["items"] = joinItems(config.items);
    log.facts["max_frames"] = std::to_string(config.maxFrames);
    if (!config.bot.empty())
        log.facts["played_by"] = config.bot;
    log.facts["outcome"] = result.outcome;
    log.facts["frames"] = std::to_string(result.frames);
    log.facts["hash"] = result.hash;
}

bool configFromLog(const InputLog& log, RunConfig& config, std::string& error) {
    auto number = [&](const std::string& key, long fallback, long& out) {
        const std::string text = log.fact(key);
        if (text.empty()) {
            out = fallback;
            return true;
        }
        char* end = nullptr;
        out = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || *end != '\0') {
            error = "the log's '" + key + "' is not a number: " + text;
            return false;
        }
        return true;
    };
    long city = 1, stage = 1, seed = 1, maxFrames = config.maxFrames;
    if (!number("city", 1, city) || !number("stage", 1, stage) || !number("seed", 1, seed) ||
        !number("max_frames", config.maxFrames, maxFrames)) {
        return false;
    }
    config.cityId = static_cast<int>(city);
    config.stageId = static_cast<int>(stage);
    config.seed = seed;
    config.maxFrames = maxFrames;
    config.stageFile = log.fact("stage_file");
    config.stageResource = log.fact("stage_resource");
    if (config.assetRoot.empty())
        config.assetRoot = log.fact("assets");
    config.items.clear();
    std::istringstream items(log.fact("items"));
    std::string item;
    while (std::getline(items, item, ',')) {
        if (!item.empty())
            config.items.push_back(item);
    }
    config.events = log.events;
    config.bot.clear();
    config.swipes.clear();
    return true;
}

std::string resultJson(const RunResult& r) {
    Json j;
    j.beginObject();
    j.key("outcome").value(r.outcome);
    j.key("stars").value(r.stars);
    j.key("score").value(r.score);
    j.key("moves_used").value(r.movesUsed);
    j.key("moves_max").value(r.movesMax);
    j.key("time_used_ms").value(r.timeUsedMs);
    j.key("time_max_ms").value(r.timeMaxMs);
    j.key("missions").beginArray();
    for (const MissionResult& m : r.missions) {
        j.beginObject();
        j.key("name").value(m.name);
        j.key("count").value(m.count);
        j.key("target").value(m.target);
        j.endObject();
    }
    j.endArray();
    j.key("frames").value(r.frames);
    j.key("swipes").value(r.swipesMade);
    j.key("states").beginArray();
    for (int s : r.states) j.value(s);
    j.endArray();
    j.key("hash").value(r.hash);
    j.endObject();
    return j.str();
}

std::string resultText(const RunResult& r) {
    std::ostringstream out;
    out << "outcome  " << r.outcome << "\n";
    out << "stars    " << r.stars << "\n";
    out << "score    " << r.score << "\n";
    out << "moves    " << r.movesUsed;
    if (r.movesMax >= 0)
        out << " of " << r.movesMax;
    out << "\n";
    if (r.timeMaxMs >= 0)
        out << "time     " << r.timeUsedMs << " ms of " << r.timeMaxMs << "\n";
    for (const MissionResult& m : r.missions) {
        out << "mission  " << m.name << " " << m.count << "/" << m.target << "\n";
    }
    out << "frames   " << r.frames << " (" << r.frames / 30.0 << " s of play)\n";
    out << "states  ";
    for (int s : r.states) out << " " << s;
    out << "\n";
    out << "hash     " << r.hash << "\n";
    return out.str();
}

}  // namespace sim
