// Random player ids from getrandom(2).
#include "server/PlayerIds.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

#include "server/LeaderStore.h"

namespace server {

// Draws 32 bits from the kernel, clears the top bit, and retries on zero or an interrupted call.
// Uniqueness is left to the stores, which draw again on a collision.
int randomPlayerId() {
    for (;;) {
        uint32_t v = 0;
        const ssize_t n = getrandom(&v, sizeof v, 0);
        if (n != static_cast<ssize_t>(sizeof v)) {
            if (n < 0 && errno == EINTR)
                continue;
            throw StoreError("no random numbers from the system");
        }
        const int id = static_cast<int>(v & 0x7FFFFFFFu);
        if (id != 0)
            return id;
    }
}

}  // namespace server
