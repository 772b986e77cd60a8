// Application lifecycle and the single-instance registration.
#include "engine/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

bool Application::run() { return applicationDidFinishLaunching(); }

Application* Application::sharedApplication() { return current; }

}  // namespace engine
