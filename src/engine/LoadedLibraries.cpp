// The shared objects a process has mapped, and pinning the ones a GL driver brought in.
#include "engine/LoadedLibraries.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

std::set<std::string> loadedLibraries() {
    std::set<std::string> names;
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
            return 0;
        },
        &names);
#endif
    return names;
}

void keepLoadedSince(const std::set<std::string>& before) {
#if defined(__linux__)
    for (const std::string& name : loadedLibraries()) {
        // RTLD_NOLOAD takes another reference on the object already mapped (it loads nothing);
        // RTLD_NODELETE makes that object stay when its last reference goes.
        if (before.count(name) == 0)
            dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
#else
    (void)before;
#endif
}

}  // namespace engine
