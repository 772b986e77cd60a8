// orchard: the desktop game.
#include <malloc.h>

#include "DesktopGame.h"
#include "Options.h"

int main(int argc, char** argv) {
    // Pictures are decoded whole before their upload, and the GL driver keeps each texture's
    // pixels in memory of its own: blocks of that size are mapped for themselves and given back
    // when freed. Left to itself, the allocator raises this bound to the largest block freed so
    // far (the 14 MB decode of the game's atlas page), after which every smaller picture, file
    // and texture is carved from the heap, whose freed middle stays with the process.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    DesktopOptions options;
    if (int status = parseDesktopOptions(argc, argv, options); status >= 0)
        return status;
    return runDesktopGame(options);
}
