// Records as Base64 text in the settings store.
#include "data/RMSControl.h"

#include <vector>

#include "data/ZBase64.h"
#include "engine/Contract.h"
#include "engine/Log.h"
#include "engine/Services.h"

// Saving encodes the stream's bytes as text, stores it and flushes; loading decodes the text into
// the caller's stream. Both load and isHave ask isUnreadable first, because the text alone could
// not tell an unreadable record from an absent one.
void RMSControl::save(const std::string& name, const OutputStream& out) {
    // Store and network callbacks hand their results to the game's thread before a record
    // changes.
    ORCHARD_ASSERT_GAME_THREAD();
    std::vector<uint8_t> bytes(static_cast<size_t>(out.getSize()));
    out.getBuf(bytes.data(), out.getSize());
    engine::settings().setString(name, ZBase64::Encode(bytes));
    if (!engine::settings().flush())
        engine::logFormat("records", "record %s was not written to disk", name.c_str());
}

void RMSControl::load(const std::string& name, InputStream& in) {
    if (isUnreadable(name)) {
        engine::logFormat("records", "record %s exists but cannot be read", name.c_str());
        return;
    }
    // A missing key yields the same empty text as a record stored empty, and isHave counts both as
    // absent.
    const std::string text = engine::settings().getString(name, "");
    int count = 0;
    std::vector<uint8_t> bytes = ZBase64::Decode(text.data(), static_cast<int>(text.size()), count);
    // The length comes from Decode's count, not from the vector's size. Bytes are appended, so the
    // caller should pass a fresh stream.
    in.open(bytes.data(), count);
}

bool RMSControl::isHave(const std::string& name) {
    return isUnreadable(name) || !engine::settings().getString(name, "").empty();
}

bool RMSControl::isUnreadable(const std::string& name) {
    return engine::settings().keyState(name) == engine::KeyState::unreadable;
}
