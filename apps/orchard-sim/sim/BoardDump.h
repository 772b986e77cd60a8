// The board of the stage in play as JSON, and its hash: every piece in registry order (id,
// kind, colour, cell, position, action, buffs, a time bomb's countdown), the count of the
// other board objects, and every event's counters in event-list order. The hash is FNV-1a
// (64 bits) over the JSON text, so two runs have the same hash exactly when they end on the
// same board with the same counters.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

std::string boardJson();
std::string eventsJson();
// {"pieces": ..., "objects": n, "events": ...}
std::string stateJson();
uint64_t fnv1a64(const std::string& text);
// The hash of stateJson(), as 16 lower-case hex digits.
std::string boardHash();

const char* objKindName(int type);
const char* eventName(int type);

}  // namespace sim
