// orchard-sim-fixtures [--app] DIR: writes the test kit's asset tree under DIR (DIR/base/...);
// with --app, the application tree (the screens and a world of cities as well).
#include <cstdio>
#include <cstring>
#include <string>

#include "testkit/AppTree.h"
#include "testkit/FixtureTree.h"

int main(int argc, char** argv) {
    const bool app = argc == 3 && std::strcmp(argv[1], "--app") == 0;
    if (argc != 2 && !app) {
        std::fprintf(stderr, "usage: orchard-sim-fixtures [--app] DIR\n");
        return 2;
    }
    const char* dir = argv[argc - 1];
    std::string error;
    if (!simtest::writeTree(app ? simtest::appTree() : simtest::fixtureTree(), dir, error)) {
        std::fprintf(stderr, "orchard-sim-fixtures: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote the %s tree to %s\n", app ? "application" : "fixture", dir);
    return 0;
}
