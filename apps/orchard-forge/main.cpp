// orchard-forge: the content compiler. The commands live in the orchard_forge library.
#include <iostream>

#include "forge/Commands.h"

int main(int argc, char** argv) {
    return forge::runForge(forge::Args(argv + 1, argv + argc), std::cout, std::cerr);
}
