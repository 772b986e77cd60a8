// Internal contracts: conditions the code itself guarantees (a payload holds the values its
// kind needs before they are read, an index lies on the grid it indexes, game state is touched
// on the game's thread only). A broken contract is a bug in the game, not bad input: bad input
// is refused with a message where it is read. ORCHARD_ASSERT(cond, msg) logs the file, line,
// condition and message and aborts, so the fault shows where it happens instead of as damage
// later.
//
// Contracts are checked in every build but plain Release (Debug, the dev, tsan and fuzz
// presets, RelWithDebInfo); the build defines ORCHARD_CONTRACTS=1 then. Unchecked, the
// condition is not evaluated, so it must have no side effects.
#pragma once

#include <thread>

namespace engine {

// Logs "contract broken at FILE:LINE: COND (MESSAGE)" to the engine's log and to standard
// error, then aborts.
[[noreturn]] void contractFailed(const char* file, int line, const char* condition,
                                 const char* message);

// The game's thread: the one that runs frames, touches and every board, rule and record
// object. A host binds it when it starts the game and unbinds it at teardown; while none is
// bound (tests that drive parts of the game directly), every thread passes the check.
void bindGameThread();
void unbindGameThread();
bool isOnGameThread();

}  // namespace engine

#if defined(ORCHARD_CONTRACTS) && ORCHARD_CONTRACTS
#define ORCHARD_CONTRACTS_CHECKED 1
#define ORCHARD_ASSERT(cond, msg)                                       \
    do {                                                                \
        if (!(cond)) [[unlikely]]                                       \
            ::engine::contractFailed(__FILE__, __LINE__, #cond, (msg)); \
    } while (0)
#else
#define ORCHARD_CONTRACTS_CHECKED 0
#define ORCHARD_ASSERT(cond, msg) \
    do {                          \
        (void)sizeof(!(cond));    \
    } while (0)
#endif

// Game state may be touched on the game's thread only.
#define ORCHARD_ASSERT_GAME_THREAD() \
    ORCHARD_ASSERT(::engine::isOnGameThread(), "game state touched off the game's thread")
