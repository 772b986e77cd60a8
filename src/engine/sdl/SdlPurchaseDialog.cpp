// The store confirmation box. Asked only on the local store's own thread.
#include "engine/sdl/SdlPurchaseDialog.h"

#include <SDL.h>

#include <atomic>

#include "engine/Log.h"

namespace sdl {

namespace {
std::atomic<SdlPurchaseDialog::ShowMessageBox> showBox{nullptr};
}

void SdlPurchaseDialog::setShowMessageBox(ShowMessageBox show) { showBox.store(show); }

bool SdlPurchaseDialog::askToBuy(const std::string& what, const std::string& price) {
    const std::string message = "Buy " + what + " for " + price + "?";
    // Return buys, Escape cancels; no parent window, since the box is shown from the store's
    // own thread.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kBuy, "Buy"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = nullptr;
    data.title = "Store";
    data.message = message.c_str();
    data.numbuttons = SDL_arraysize(buttons);
    data.buttons = buttons;
    int pressed = -1;
    ShowMessageBox show = showBox.load();
    if (show == nullptr)
        show = SDL_ShowMessageBox;
    const bool shown = show(&data, &pressed) == 0;
    if (!shown) {
        engine::logFormat("-sdk", "store: cannot ask the player (%s): purchase cancelled",
                          SDL_GetError());
    }
    // The store's thread was not made by SDL, so SDL does not free what it keeps for the thread
    // (the error text) when the thread ends.
    SDL_TLSCleanup();
    return shown && pressed == kBuy;
}

}  // namespace sdl
