// orchard: the desktop game.
#include <malloc.h>

#include "DesktopGame.h"
#include "Options.h"

int main(int argc, char** argv) {
    // Pictures are decoded whole before their upload, and the GL driver keeps each texture's
    // pixels in memory of its own. Blocks of 4 MB and more (the game's atlas page: 14 MB
    // decoded, 14 MB in the driver) are mapped for themselves and given back when freed.
    // Left to itself, the allocator raises this bound to the largest mapped block freed so far,
    // the atlas page's decode, after which the rest of the start-up and the stage's pictures
    // and textures are carved from the heap and the holes they leave stay with the process
    // (some 8 MB). Smaller blocks stay in the heap, so the pictures of each stage load reuse
    // memory the process already has.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    DesktopOptions options;
    if (int status = parseDesktopOptions(argc, argv, options); status >= 0)
        return status;
    return runDesktopGame(options);
}
