// The installed platform services and their defaults.
#include "engine/Services.h"

namespace engine {

// Keeps one process-wide record that the getters read on each call, so a newly installed service
// takes effect at once. An empty slot yields that getter's own static default, built on its first
// call even when a service is installed.
Services& services() {
    static Services installed;
    return installed;
}

Clock& clock() {
    static SystemClock fallback;
    return services().clock ? *services().clock : fallback;
}

SettingsStore& settings() {
    static SqliteSettings fallback(":memory:");
    return services().settings ? *services().settings : fallback;
}

Files& files() {
    static DiskFiles fallback("");
    return services().files ? *services().files : fallback;
}

Audio& audio() {
    static NullAudio fallback;
    return services().audio ? *services().audio : fallback;
}

TextInput& textInput() {
    static NullTextInput fallback;
    return services().textInput ? *services().textInput : fallback;
}

}  // namespace engine
