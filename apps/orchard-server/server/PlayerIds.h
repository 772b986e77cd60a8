// New player ids: uniformly random in 1 .. 2^31 - 1 from the operating system's
// cryptographic generator, so no player can find another's id by counting or guessing.
#pragma once

namespace server {

int randomPlayerId();

}  // namespace server
