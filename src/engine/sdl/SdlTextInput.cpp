// SDL's text events typed into the box being edited.
#include "engine/sdl/SdlTextInput.h"

#include <SDL.h>

namespace sdl {

// Routes SDL events to the box being edited and switches SDL's text input on and off with the
// editing, also when destroyed mid-edit. Committed text goes straight to the box through type(),
// while unfinished text waits in composition_, which also decides whether backspace and return act
// on the box.
SdlTextInput::~SdlTextInput() {
    if (editing() != nullptr)
        SDL_StopTextInput();
}

// editing() must already give the box here, or overlayRect() hands SDL an empty rectangle.
void SdlTextInput::onOpen(engine::TextEntryBox&) {
    composition_.clear();
    const PixelRect r = overlayRect();
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlTextInput::onClose() {
    composition_.clear();
    SDL_StopTextInput();
}

PixelRect SdlTextInput::overlayRect() const {
    const engine::TextEntryBox* box = editing();
    if (box == nullptr)
        return {};
    return toWindow_(box->x(), box->y(), box->width(), box->height());
}

bool SdlTextInput::handleEvent(const SDL_Event& e) {
    if (editing() == nullptr)
        return false;
    switch (e.type) {
        case SDL_TEXTINPUT:
            // Committed text ends the composition; left uncleared, it would keep backspace and
            // return from reaching the box.
            composition_.clear();
            type(e.text.text);
            return true;
        case SDL_TEXTEDITING:
            composition_ = e.edit.text;
            return true;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    // While an input method composes, backspace edits its composition.
                    if (composition_.empty())
                        backspace();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    // During composition, return belongs to the input method: it is used up
                    // without confirming the box.
                    if (composition_.empty())
                        pressReturn();
                    return true;
                case SDLK_ESCAPE:
                    pressEscape();
                    return true;
                default:
                    // Other keys stay with the caller; their characters arrive separately as
                    // SDL_TEXTINPUT.
                    return false;
            }
        case SDL_KEYUP:
            // The key-ups of the keys used above, so the game never sees half a key press.
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_ESCAPE:
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace sdl
