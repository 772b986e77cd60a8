// The desktop's store confirmation: a native message box that asks the player to buy or
// cancel. It blocks only the thread that asks (the local store's own thread), so the game
// keeps running while the player decides. The SDL call itself can be replaced, for tests that
// script the player's answer without a window system.
#pragma once

#include <SDL.h>

#include <string>

namespace sdl {

class SdlPurchaseDialog {
public:
    // SDL_ShowMessageBox's form: fills the id of the button pressed (-1 when the box was
    // closed), answers 0 on success.
    using ShowMessageBox = int (*)(const SDL_MessageBoxData* data, int* buttonId);
    static constexpr int kBuy = 1;
    static constexpr int kCancel = 0;

    // Asks "Buy <what> for <price>?"; true only when the player pressed "Buy". A box that
    // cannot be shown (logged) or is closed answers false. Call it on a thread that SDL did not
    // create and that asks nothing else of SDL (it releases SDL's data for the thread).
    static bool askToBuy(const std::string& what, const std::string& price);

    // Replaces SDL_ShowMessageBox; null puts it back.
    static void setShowMessageBox(ShowMessageBox show);
};

}  // namespace sdl
