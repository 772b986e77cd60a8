// The shared objects a process has mapped, and pinning the ones a GL driver brought in.
//
// Mesa's EGL unloads its driver (and the libraries the driver pulled in) when its display is
// terminated or in its own handler at exit, while blocks the driver allocated are still held
// and its thread-local blocks are still listed for the threads that used them. Once the
// driver is unmapped, the sanitizer builds' leak check finds the pointers to those blocks
// gone (and reports them as lost), or walks a thread-local block that is no longer there
// (and crashes at exit). Keeping what the context brought in mapped until the process ends
// avoids both; a process makes its GL context once or a few times, so nothing piles up.
#pragma once

#include <set>
#include <string>

namespace engine {

// The shared objects mapped now, by path (empty where the platform cannot tell).
std::set<std::string> loadedLibraries();

// Keeps every shared object mapped now that is not in `before` mapped until the process ends.
void keepLoadedSince(const std::set<std::string>& before);

}  // namespace engine
