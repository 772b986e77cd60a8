// orchard: the desktop game.
#include "DesktopGame.h"
#include "Options.h"

int main(int argc, char** argv) {
    DesktopOptions options;
    if (int status = parseDesktopOptions(argc, argv, options); status >= 0)
        return status;
    return runDesktopGame(options);
}
