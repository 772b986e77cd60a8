// The platform services the game reaches: clock, settings store, files, audio and text input.
// The host installs its back ends before the application starts (GameRuntime does it for
// every host); tests install theirs with ScopedServices.
#pragma once

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/TextEntry.h"

namespace engine {

struct Services {
    Clock* clock = nullptr;
    SettingsStore* settings = nullptr;
    Files* files = nullptr;
    Audio* audio = nullptr;
    TextInput* textInput = nullptr;
};

// The installed services. Each getter falls back to a process-wide default when nothing was
// installed: the system clock, an in-memory settings store, files rooted at the working folder,
// audio that plays nothing, a text input that never opens.
Services& services();
Clock& clock();
SettingsStore& settings();
Files& files();
Audio& audio();
TextInput& textInput();

// Installs services for the lifetime of the object and restores the previous ones after.
class ScopedServices {
public:
    explicit ScopedServices(const Services& s) : previous_(services()) { services() = s; }
    ~ScopedServices() { services() = previous_; }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services previous_;
};

}  // namespace engine
