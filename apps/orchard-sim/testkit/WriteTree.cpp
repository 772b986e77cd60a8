// orchard-sim-fixtures DIR: writes the test kit's asset tree under DIR (DIR/base/...).
#include <cstdio>
#include <string>

#include "testkit/FixtureTree.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orchard-sim-fixtures DIR\n");
        return 2;
    }
    std::string error;
    if (!simtest::writeTree(simtest::fixtureTree(), argv[1], error)) {
        std::fprintf(stderr, "orchard-sim-fixtures: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote the fixture tree to %s\n", argv[1]);
    return 0;
}
