// orchard-forge: the content compiler. The commands live in the orchard_forge library.
#include <cerrno>
#include <cstring>
#include <iostream>

#include "forge/Commands.h"

int main(int argc, char** argv) {
    const int status = forge::runForge(forge::Args(argv + 1, argv + argc), std::cout, std::cerr);
    // What was printed must have reached its file: a full disk under "> source.txt" fails.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "orchard-forge: cannot write the output: " << std::strerror(errno) << '\n';
        return status == 0 ? 1 : status;
    }
    return status;
}
