// The application runner: start-up through the runtime object, input by frame or as soon as
// the stack settles, the bot on game screens, dumps and pictures.
#include "App.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "board/ObjControl.h"
#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "data/LifeDB.h"
#include "data/StageDB.h"
#include "data/UserDB.h"
#include "data/WorldMapDB.h"
#include "engine/headless/HeadlessHost.h"
#include "frame/Scene.h"
#include "frame/app/GameRuntime.h"
#include "game/Game.h"
#include "game/GameTips.h"
#include "game/LoadGame.h"
#include "graphics/GraphicsGL.h"
#include "graphics/gl/EglContext.h"
#include "net/CmdTop.h"
#include "net/HttpManager.h"
#include "net/LeaderboardNetwork.h"
#include "pieces/objects/GameObjBase.h"
#include "platform/LocalStore.h"
#include "platform/PlatformPeer.h"
#include "rules/EventControl.h"
#include "rules/MoveEvents.h"
#include "rules/ScoreEvents.h"
#include "screens/LoadMap.h"
#include "screens/MainLoad.h"
#include "screens/Splash.h"
#include "screens/StageInfo.h"
#include "screens/Teach.h"
#include "screens/TopScore.h"
#include "sim/Args.h"
#include "sim/BoardDump.h"
#include "sim/Bots.h"
#include "sim/InputLog.h"
#include "sim/Json.h"
#include "sim/PngOut.h"
#include "sprite/FSprite.h"

namespace fs = std::filesystem;

namespace {

// One press and release at a logical point. The run loop makes taps in the order given, whatever
// their frames.
struct Tap {
    int x = 0;
    int y = 0;
    long frame = -1;  // -1: as soon as the stack has settled
};

// Everything the command line sets, with the defaults used when an option is absent. A renderAt of
// -1 means no picture; parseArguments makes sure it is set exactly when render is.
struct AppOptions {
    std::string assets;
    std::string dataDir;
    bool fresh = false;
    int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::vector<Tap> taps;
    std::vector<sim::TouchEvent> events;
    std::vector<std::string> texts;
    std::string bot;
    long seed = 1;
    long maxFrames = 20000;
    std::set<long> dumpAt;
    bool json = false;
    std::string render;
    long renderAt = -1;
    LocalStore::Answer store = LocalStore::Answer::Never;
    std::string server;
};

// Splits at the first comma and at an "@" after it. In "320,480@60" the comma is at 3 and the "@"
// at 7, so y is the 3 characters from index 4 and the frame is 60. Without "@" the frame stays -1.
// The tap is written only when every part is valid.
bool parseTap(const std::string& text, Tap& tap) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    const size_t at = text.find('@', comma);
    long x = 0, y = 0, frame = -1;
    if (!sim::parseLong(text.substr(0, comma), x, 0, 640) ||
        !sim::parseLong(
            text.substr(comma + 1, at == std::string::npos ? std::string::npos : at - comma - 1), y,
            0, 960)) {
        return false;
    }
    if (at != std::string::npos && !sim::parseLong(text.substr(at + 1), frame, 1, 100000000))
        return false;
    tap = {static_cast<int>(x), static_cast<int>(y), frame};
    return true;
}

bool parseDate(const std::string& text, AppOptions& o) {
    int n = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &o.year, &o.month, &o.day, &o.hour,
                        &o.minute, &o.second);
    // Only a bare date (3 fields) or a full date and time (6) is accepted; "2026-02-14T09:30"
    // yields 5 and is refused. A bare date leaves the time at its midnight default.
    if (n != 3 && n != 6)
        return false;
    return o.year >= 1970 && o.year < 2100 && o.month >= 1 && o.month <= 12 && o.day >= 1 &&
           o.day <= 31 && o.hour >= 0 && o.hour < 24 && o.minute >= 0 && o.minute < 60 &&
           o.second >= 0 && o.second < 60;
}

// A checked option (see cli::checkedOption).
CLI::Option* checked(CLI::App& app, const std::string& name, const std::string& value,
                     const std::string& help, std::function<std::string(const std::string&)> apply,
                     bool repeatable = false) {
    return cli::checkedOption(app, name, value, help, std::move(apply), repeatable);
}

// Answers -1 to go on, else the exit status.
int parseArguments(int argc, char** argv, AppOptions& o) {
    // Status 2 marks a usage error; failures of the run itself answer 1.
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "orchard-sim app: %s\n", why.c_str());
        return 2;
    };
    // Builds a checker that answers an empty string for a good value and the complaint otherwise,
    // the convention of all the checked options here. It keeps a reference to out, which therefore
    // has to live until parsing is done.
    auto frameNumber = [](const char* option, long& out) {
        return [option, &out](const std::string& v) {
            return sim::parseLong(v, out, 1, 100000000)
                       ? std::string()
                       : std::string(option) + " wants a frame number, got '" + v + "'";
        };
    };
    CLI::App app(
        "Runs the whole game headless from start-up (splash, loading, cover, world map, stage\n"
        "select and info, the stage, its panels) at virtual 30 frames a second, with the\n"
        "player's records in a folder, and prints the layer stack, the records and the game.\n"
        "\n"
        "The run ends when the input has run out and the stack has settled with no game in\n"
        "play, or at --max-frames. JSON: layers (bottom to top, class name and type id),\n"
        "records (user, gold, life, lifeTime, items, stages, cities), game (when one is open),\n"
        "top (when a leaderboard is open: its request id and rows, the player's own last).",
        "orchard-sim app");
    cli::configure(app);
    app.add_option("--assets", o.assets, "the asset tree (the folder holding base/)")
        ->type_name("DIR");
    app.add_option("--data-dir", o.dataDir,
                   "keep the records in DIR/settings.db, so a second run continues where the "
                   "first stopped")
        ->type_name("DIR");
    app.add_flag("--fresh", o.fresh,
                 "start a new player: in a temporary folder, or with --data-dir in that folder, "
                 "whose records are removed first");
    checked(app, "--date", "Y-M-D[Thh:mm:ss]",
            "the virtual calendar at start-up (default 2026-01-01)", [&o](const std::string& v) {
                return parseDate(v, o)
                           ? std::string()
                           : "--date wants YYYY-MM-DD or YYYY-MM-DDThh:mm:ss, got '" + v + "'";
            });
    checked(
        app, "--tap", "X,Y[@FRAME]",
        "a tap at logical (X, Y); at FRAME, or without one as soon as the stack has settled (no "
        "splash, loading or tips screen on top, no tutorial step or life animation playing, no "
        "game on its way to its result or played by the bot, the last tap taken); repeatable, "
        "made in order",
        [&o](const std::string& v) {
            Tap tap;
            if (!parseTap(v, tap))
                return "--tap wants X,Y or X,Y@FRAME inside 640 x 960, got '" + v + "'";
            o.taps.push_back(tap);
            return std::string();
        },
        true);
    checked(app, "--input", "LOG", "touches from an input log, by frame",
            [&o](const std::string& v) {
                sim::InputLog log;
                std::string error;
                if (!sim::InputLog::load(v, log, error))
                    return error;
                // The events replace the list only after the log has loaded; a load error is
                // passed on as the option's own complaint.
                o.events = log.events;
                return std::string();
            });
    app.add_option("--text", o.texts, "typed (then return) when a text-entry box is open")
        ->type_name("STRING")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    checked(app, "--server", "URL",
            "the leaderboard server (http:// or https://, kept in the records' settings); while "
            "a request is answered under the waiting overlay, frames run at real time",
            [&o](const std::string& v) {
                if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                    return "--server wants an http:// or https:// URL, got '" + v + "'";
                o.server = v;
                return std::string();
            });
    checked(app, "--bot", "greedy|random",
            "plays whenever a game screen is on top and waits for a move",
            [&o](const std::string& v) {
                if (v != "greedy" && v != "random")
                    return "--bot wants greedy or random, got '" + v + "'";
                o.bot = v;
                return std::string();
            });
    checked(app, "--seed", "N", "the bot's and the game's random seed (default 1)",
            [&o](const std::string& v) {
                return sim::parseLong(v, o.seed, 0, 0x7FFFFFFFL)
                           ? std::string()
                           : "--seed wants a whole number from 0 to 2147483647, got '" + v + "'";
            });
    checked(app, "--store", "approve|decline|never",
            "how the store answers a gold-pack purchase (default never); the answer comes before "
            "the next frame",
            [&o](const std::string& v) {
                return LocalStore::parseAnswer(v, o.store)
                           ? std::string()
                           : "--store wants approve, decline or never, got '" + v + "'";
            });
    checked(app, "--max-frames", "N", "stop after N frames (default 20000)",
            [&o](const std::string& v) {
                return sim::parseLong(v, o.maxFrames, 1, 100000000)
                           ? std::string()
                           : "--max-frames wants a positive count, got '" + v + "'";
            });
    // Scratch space for the checker below, which writes the parsed number here before it goes into
    // the set. It must stay in scope until cli::parse has run, because the lambdas hold it by
    // reference.
    long dumpFrame = 0;
    checked(
        app, "--dump-at", "FRAME", "print the state after FRAME; repeatable",
        [&o, &dumpFrame, check = frameNumber("--dump-at", dumpFrame)](const std::string& v) {
            std::string why = check(v);
            if (why.empty())
                o.dumpAt.insert(dumpFrame);
            return why;
        },
        true);
    app.add_flag("--json", o.json, "print the final state (and the dumps) as JSON");
    app.add_option("--render", o.render,
                   "draw the frame --at FRAME with real GL (EGL on Mesa) to a PNG")
        ->type_name("FILE.png");
    checked(app, "--at", "FRAME", "the frame --render draws", frameNumber("--at", o.renderAt));
    // A status of 0 or more means parsing has already decided the exit, so it is handed straight
    // up; the checks below need the complete set of options.
    if (const int status = cli::parse(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    if (o.assets.empty())
        return fail("give --assets DIR (the folder holding base/)");
    // Both sides are true when neither option was given and false when both were; they differ only
    // when one is missing.
    if (o.render.empty() != (o.renderAt < 0))
        return fail("--render and --at go together");
    return -1;
}

// Names the object's real class, not LayerBase, because typeid is applied to the dereferenced
// polymorphic object. The demangled name is allocated with malloc and so is released with free; if
// demangling fails, the mangled name is used.
std::string className(LayerBase* layer) {
    int status = 0;
    const char* mangled = typeid(*layer).name();
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && name != nullptr ? name : mangled;
    std::free(name);
    return out;
}

// Null when the stack is empty or when another layer, such as a panel, lies over the game.
Game* gameOnTop() {
    return dynamic_cast<Game*>(Scene::getLayer());
}

// A screen that is on its way somewhere by itself: taps wait for it to pass.
bool isTransient(LayerBase* layer) {
    // StageInfo counts only once play has been accepted; before that it is waiting for a tap, and
    // holding taps back would stall the run. Teach likewise counts only while its sprite is still
    // playing.
    return dynamic_cast<Splash*>(layer) || dynamic_cast<MainLoad*>(layer) ||
           dynamic_cast<LoadMap*>(layer) || dynamic_cast<LoadGame*>(layer) ||
           dynamic_cast<GameTips*>(layer) ||
           (dynamic_cast<StageInfo*>(layer) && static_cast<StageInfo*>(layer)->isPlayAccepted()) ||
           // A tutorial step still playing ignores touches.
           (dynamic_cast<Teach*>(layer) && static_cast<Teach*>(layer)->getSprite() != nullptr &&
            !static_cast<Teach*>(layer)->getSprite()->isOver());
}

// No splash or loading screen on top, no layer waiting to be deleted, and no game that is
// still moving towards its result or, with a bot, being played by it.
// A leaderboard request or reply still on its way while the waiting overlay shows.
bool awaitingReply() {
    // Both conditions are needed: traffic with no waiting overlay does not hold up taps or the end
    // of the run, and neither does an overlay with nothing pending.
    return Scene::getLayer(LAYER_TYPE_WAITING) != nullptr &&
           HttpManager::pendingSends() + HttpManager::pendingReplies() > 0;
}

// Decides both when an unframed tap may be made and when the run may end. For taps the loop passes
// whether a bot exists, so none lands in a game the bot is playing; for the ending it passes false
// and tests the bot's game separately.
bool settled(bool botPlays) {
    LayerBase* top = Scene::getLayer();
    if (top == nullptr || isTransient(top) || awaitingReply())
        return false;
    // The whole stack is searched, not just the top, since a dead layer anywhere means the stack
    // is about to change.
    for (int i = 0; i < Scene::size(); ++i) {
        if (Scene::layerAt(i)->isDead())
            return false;
    }
    if (Game* game = gameOnTop()) {
        // A game already won or lost may still report the playing state, so both results are asked
        // for as well; otherwise a tap could land before its result panel opens.
        const int s = game->getState();
        if (botPlays || s != Game::STATE_PLAYING || Game::checkGameWin() || Game::checkGameOver())
            return false;
    }
    return true;
}

// Stricter than the playing state alone: the still time must have reached 100, so the bot does not
// choose from a board in motion. Accepts null, which gameOnTop answers when no game is on top.
bool readyForMove(Game* game) {
    return game != nullptr && game->getState() == Game::STATE_PLAYING &&
           game->getStillTime() >= 100 && !Game::checkGameWin() && !Game::checkGameOver();
}

// The touch point of a piece is its own position plus its map offset. An empty cell answers false
// and leaves x and y untouched.
bool piecePoint(int row, int col, int& x, int& y) {
    GameObjBase* piece = ObjControl::getGameObj(row, col);
    if (piece == nullptr)
        return false;
    x = piece->getX() + piece->getMapX();
    y = piece->getY() + piece->getMapY();
    return true;
}

// Reads the live stack and records at the moment of the call, so a dump must be built in its own
// frame and cannot be put off until the end. The same function serves the dumps and the final
// state.
std::string stateJson(long frame) {
    sim::Json j;
    j.beginObject();
    j.key("frame").value(frame);
    j.key("layers").beginArray();
    for (int i = 0; i < Scene::size(); ++i) {
        LayerBase* layer = Scene::layerAt(i);
        j.beginObject();
        j.key("class").value(className(layer));
        j.key("type").value(layer->getType());
        // Written only for a dying layer, so a missing key means the layer is alive.
        if (layer->isDead())
            j.key("dead").value(true);
        j.endObject();
    }
    j.endArray();
    j.key("records").beginObject();
    j.key("user").beginObject();
    j.key("id").value(UserDB::getUserID());
    j.key("name").value(UserDB::getUserName());
    j.key("music").value(UserDB::isMusic());
    j.key("sound").value(UserDB::isSound());
    j.endObject();
    j.key("gold").value(GoldDB::getGold());
    j.key("life").value(LifeDB::getLife());
    j.key("lifeTime").value(LifeDB::getLifeTime());
    j.key("items").beginArray();
    for (const dbitem* item : ItemDB::getRmsList()) {
        j.beginObject().key("id").value(item->id).key("num").value(item->num).endObject();
    }
    j.endArray();
    j.key("stages").beginArray();
    for (const dbstage* s : StageDB::getRmsList()) {
        j.beginObject();
        j.key("id").value(s->id).key("score").value(s->score).key("star").value(s->star);
        j.key("lock").value(s->lock).key("first").value(s->first);
        j.endObject();
    }
    j.endArray();
    j.key("cities").beginArray();
    for (const dbworldmap* c : WorldMapDB::getRmsList()) {
        j.beginObject().key("id").value(c->id).key("lock").value(c->lock);
        j.key("star").value(c->star).endObject();
    }
    j.endArray();
    j.endObject();
    // Looked up by type in the whole stack, so the board is reported even with another layer over
    // it.
    if (auto* board = dynamic_cast<TopScore*>(Scene::getLayer(LAYER_TYPE_TOP_SCORE))) {
        j.key("top").beginObject();
        j.key("request").value(board->kind().requestId);
        j.key("rows").beginArray();
        for (const TOP_DATA& row : board->kind().list()) {
            j.beginObject().key("rank").value(row.rank).key("name").value(row.name);
            // The kind holds a pointer to the TOP_DATA member that its board ranks by, so one loop
            // serves every kind of leaderboard.
            j.key("value").value(row.*(board->kind().value)).endObject();
        }
        j.endArray();
        j.endObject();
    }
    // Also found under a panel, unlike gameOnTop, so the finished game still appears while its
    // result is showing.
    if (auto* game = static_cast<Game*>(Scene::getLayer(LAYER_TYPE_GAME))) {
        j.key("game").beginObject();
        j.key("city").value(game->getCityId());
        j.key("stage").value(game->getStageId());
        j.key("state").value(game->getState());
        // Each rule event may be absent from a stage; its key is then left out, not written as
        // zero.
        if (auto* score = static_cast<ScoreEvent*>(EventControl::getEvent(EVENT_SCORE)))
            j.key("score").value(score->getScore());
        if (auto* stars = static_cast<ThreeStarEvent*>(EventControl::getEvent(EVENT_THREE_STAR)))
            j.key("stars").value(stars->getStar());
        if (auto* swaps = static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP)))
            j.key("swaps_left").value(swaps->getMaxSwap() - swaps->getCurSwap());
        // Inserted raw because it is already JSON. The qualifier picks the board dump of the sim
        // namespace, not this function.
        j.key("board").raw(sim::stateJson());
        j.endObject();
    }
    j.endObject();
    return j.str();
}

// The short form for people: it leaves out items, user settings, leaderboard rows and the board.
// Every branch ends with a line break, which the final printf relies on.
std::string stateText(long frame) {
    std::string out = "frame    " + std::to_string(frame) + "\nlayers  ";
    for (int i = 0; i < Scene::size(); ++i) {
        LayerBase* layer = Scene::layerAt(i);
        out += " " + className(layer) + "(" + std::to_string(layer->getType()) + ")";
    }
    out += "\ngold     " + std::to_string(GoldDB::getGold()) + "\nlives    " +
           std::to_string(LifeDB::getLife()) + "\n";
    for (const dbworldmap* c : WorldMapDB::getRmsList()) {
        out += "city     " + std::to_string(c->id) + " lock " + c->lock + " stars " +
               std::to_string(c->star) + "\n";
    }
    for (const dbstage* s : StageDB::getRmsList()) {
        // Prints only stages with some progress: unlocked, no longer first, or holding a star.
        // Untouched stages would bury the rest.
        if (s->lock == "no" || s->first == "no" || s->star > 0) {
            out += "stage    " + std::to_string(s->id) + " lock " + s->lock + " first " + s->first +
                   " stars " + std::to_string(s->star) + " score " + std::to_string(s->score) +
                   "\n";
        }
    }
    if (auto* game = static_cast<Game*>(Scene::getLayer(LAYER_TYPE_GAME)))
        out += "game     stage " + std::to_string(game->getStageId()) + " state " +
               std::to_string(game->getState()) + "\n";
    return out;
}

// The folder of a fresh player's records for the length of the run.
class TempFolder {
public:
    // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
    // string. The path stays empty when the folder cannot be made.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orchard-app-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~TempFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor; the
        // empty path of a failed creation is skipped.
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

// Runs in a fixed order: options, records folder, GL context if a picture is wanted, host,
// runtime, then the frame loop and the report. Answers 0 on success, 2 for bad usage, and 1 when
// the context, start-up or picture fails.
int runAppCommand(int argc, char** argv) {
    AppOptions o;
    if (const int status = parseArguments(argc, argv, o); status >= 0)
        return status;
    if (!fs::is_directory(fs::path(o.assets) / "base")) {
        std::fprintf(stderr, "orchard-sim app: %s holds no base/ folder (not an asset tree)\n",
                     o.assets.c_str());
        return 2;
    }

    // Declared before the host, store and runtime so that it is destroyed after them: the folder
    // must outlast everything that may still use the records. It is created even when --data-dir
    // is given and then simply goes unused.
    TempFolder temp;
    std::string folder = o.dataDir;
    if (folder.empty()) {
        if (!o.fresh) {
            std::fprintf(stderr, "orchard-sim app: give --data-dir DIR, or --fresh\n");
            return 2;
        }
        folder = temp.path;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string settings = (fs::path(folder) / "settings.db").string();
    if (o.fresh && !o.dataDir.empty()) {
        // SQLite's -wal and -shm side files have to go with the database, or an old log could be
        // applied to the new one. Files that do not exist are no error here.
        for (const char* suffix : {"", "-wal", "-shm", ".damaged"})
            fs::remove(settings + suffix, ec);
    }

    // The context lives until the process ends: tearing Mesa down unloads its driver while
    // some of its allocations are still held.
    static gl::EglContext* context = nullptr;
    if (!o.render.empty()) {
        // release gives up ownership on purpose, so no destructor runs for the context when the
        // command returns.
        context = gl::EglContext::create().release();
        if (!context || !context->makeCurrent()) {
            std::fprintf(stderr, "orchard-sim app: no headless GL context (EGL on Mesa)\n");
            return 1;
        }
    }

    engine::HeadlessConfig hostConfig;
    hostConfig.assetRoot = o.assets;
    hostConfig.settingsPath = settings;
    // Comes before the server address is set, because that address is kept in the settings the
    // host opens.
    engine::HeadlessHost host(hostConfig);
    if (!o.server.empty())
        LeaderboardNetwork::setBaseURL(o.server);
    // Set before the runtime starts, so that start-up already sees the virtual date and not the
    // machine's.
    host.clock().setLocalDate(o.year, o.month, o.day, o.hour, o.minute, o.second);
    // Each text is paired with its own return, so successive entry boxes take successive --text
    // values.
    for (const std::string& text : o.texts) {
        host.textInput().queueText(text);
        host.textInput().queueReturn();
    }
    RuntimeBackends backends;
    backends.services = host.backends();
    // Without --render no GL interface is handed over, and the run needs no graphics driver.
    if (context)
        backends.gl = &context->api();
    RuntimeOptions options;
    // The game's generator and the bot below get the same seed, so equal options can replay the
    // same run.
    options.reseed = true;
    options.seed = o.seed;
    // The platform store, played without Java: its answer to a purchase is waited for before
    // each frame, so the gold arrives on the frame after the request in every run.
    LocalStore store(LocalStore::scripted(o.store));
    // Installed before the runtime is built and declared after the store, so it is removed while
    // the store still exists.
    ScopedPlatformPeer storeInstalled(&store);
    GameRuntime runtime(backends, std::move(options));
    if (!runtime.start()) {
        std::fprintf(stderr, "orchard-sim app: the application did not start\n");
        return 1;
    }

    std::unique_ptr<sim::Bot> bot;
    if (!o.bot.empty())
        bot = sim::makeBot(o.bot, static_cast<uint64_t>(o.seed));

    size_t nextTap = 0;
    size_t nextEvent = 0;
    // Touches waiting for their frame. A swipe is queued whole and spread over several frames;
    // while any of it remains, neither the bot nor a tap adds more.
    std::vector<sim::TouchEvent> pending;
    long lastInput = 0;
    // Frames count from 1, as the options do, which refuse frame 0.
    long frame = 1;
    std::vector<std::string> dumps;
    bool rendered = false;
    int swipes = 0;
    for (; frame <= o.maxFrames; ++frame) {
        Game* game = gameOnTop();
        // The gap after lastInput leaves one full frame without touches: after a touch in frame 10
        // the earliest new move is in frame 12, once the game has had a chance to react.
        if (bot && pending.empty() && frame > lastInput + 1 && readyForMove(game)) {
            sim::Move move;
            int x = 0, y = 0;
            // Either call may fail, when the bot finds no move or the cell is empty; nothing is
            // queued then and the next frame tries again.
            if (bot->choose(move) && piecePoint(move.row, move.col, x, y)) {
                pending = sim::swipeEvents(frame, x, y, move.dir);
                ++swipes;
            }
        }
        // Stops at the first event of a later frame, so the log is taken to be in frame order.
        // Unlike taps, its events join the queue even while others are pending.
        while (nextEvent < o.events.size() && o.events[nextEvent].frame <= frame)
            pending.push_back(o.events[nextEvent++]);
        // At most one tap per frame, and only the next in line is looked at. Given taps @100 and
        // @50, the second waits for the first and is made in frame 101 if nothing else is pending.
        if (nextTap < o.taps.size() && pending.empty()) {
            const Tap& tap = o.taps[nextTap];
            // A tap with a frame is made without asking whether the stack has settled, and late
            // rather than never if its frame was busy.
            const bool due = tap.frame >= 0 ? tap.frame <= frame
                                            : frame > lastInput + 1 && settled(bot != nullptr);
            if (due) {
                pending.push_back({frame, sim::TouchEvent::Down, tap.x, tap.y});
                pending.push_back({frame, sim::TouchEvent::Up, tap.x, tap.y});
                ++nextTap;
            }
        }
        // Sends what is due in queue order and keeps the rest for later frames. The press and
        // release of a tap both arrive before this frame's step.
        std::vector<sim::TouchEvent> later;
        for (const sim::TouchEvent& e : pending) {
            if (e.frame > frame) {
                later.push_back(e);
                continue;
            }
            const float x = static_cast<float>(e.x), y = static_cast<float>(e.y);
            if (e.kind == sim::TouchEvent::Down)
                runtime.touchDown(x, y);
            else if (e.kind == sim::TouchEvent::Move)
                runtime.touchMove(x, y);
            else
                runtime.touchUp(x, y);
            lastInput = frame;
        }
        pending = std::move(later);

        // The server answers in real time: so does the waiting overlay's time-out.
        if (awaitingReply())
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        if (context)
            gl::api().clear(gl::COLOR_BUFFER_BIT);
        // The clock moves first so the step sees the new time, then store answers are collected so
        // the step can act on them. Typed text is delivered last, after any entry box has been
        // opened by the step.
        host.advanceClock();
        store.waitForAnswers();
        runtime.step();
        host.textInput().deliver();

        // Taken after the step, so the dump shows the result of FRAME. Dumps are held back and
        // printed at the end, which keeps the JSON output a single document.
        if (o.dumpAt.count(frame) != 0)
            dumps.push_back(o.json ? stateJson(frame) : stateText(frame));
        if (frame == o.renderAt) {
            std::string error;
            // Reads the frame just drawn, before the next round clears it. The context cannot be
            // null here: renderAt matches a frame only if --at was given, and that requires
            // --render.
            const auto pixels = sim::readFrame(context->width(), context->height());
            if (!sim::writePngFile(o.render, pixels, context->width(), context->height(), error)) {
                std::fprintf(stderr, "orchard-sim app: %s\n", error.c_str());
                return 1;
            }
            rendered = true;
        }
        // A picture still to come counts as input, so a settled stack does not end the run before
        // --at.
        const bool inputLeft = nextTap < o.taps.size() || nextEvent < o.events.size() ||
                               !pending.empty() || (o.renderAt > frame);
        // With a bot, a game on top keeps the run going. Once a panel covers it the bot can do
        // nothing more, and the run may end when the stack settles.
        const bool playing = bot && Scene::getLayer(LAYER_TYPE_GAME) != nullptr &&
                             dynamic_cast<Game*>(Scene::getLayer()) != nullptr;
        // The one-frame gap lets the last touch take effect; without it the run could end on a
        // stack that had not yet answered the tap.
        if (!inputLeft && !playing && frame > lastInput + 1 && settled(false))
            break;
    }
    // A loop that runs out leaves frame one past the limit, 20001 for the default 20000, while a
    // break leaves it at the last frame run.
    if (frame > o.maxFrames)
        frame = o.maxFrames;
    // Since the loop waits for --at, this is reached only when --max-frames comes first.
    if (!o.render.empty() && !rendered) {
        std::fprintf(stderr, "orchard-sim app: the run ended at frame %ld, before --at %ld\n",
                     frame, o.renderAt);
        return 1;
    }
    if (o.json) {
        sim::Json j;
        // The state and the dumps are finished JSON texts and go in raw; as plain values they
        // would be quoted as strings.
        j.beginObject().key("state").raw(stateJson(frame)).key("swipes").value(swipes);
        j.key("taps_left").value(static_cast<long>(o.taps.size() - nextTap));
        j.key("dumps").beginArray();
        for (const std::string& d : dumps) j.raw(d);
        j.endArray().endObject();
        std::printf("%s\n", j.str().c_str());
    } else {
        for (const std::string& d : dumps) std::printf("dump\n%s", d.c_str());
        std::printf("%sswipes   %d\n", stateText(frame).c_str(), swipes);
        // Taps left over do not change the exit status; they are only reported, as taps_left is in
        // the JSON.
        if (nextTap < o.taps.size())
            std::printf("taps     %zu not made (the run ended first)\n", o.taps.size() - nextTap);
        if (rendered)
            std::printf("rendered frame %ld to %s\n", o.renderAt, o.render.c_str());
    }
    return 0;
}
