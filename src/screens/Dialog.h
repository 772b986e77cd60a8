// The not-enough-gold dialog: close and "no" dismiss it, "ok" dismisses it and opens the gold
// shop.
#pragma once

#include <memory>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

// Declares a layer that is also the listener of its own buttons: frame and touch calls arrive
// through LayerBase, button reports through callBack. The sprite and textures are borrowed as raw
// pointers, while the buttons are owned.
class FSprite;
class OuiButton;
class TextureGL;

class Dialog : public LayerBase, public OuiListener {
public:
    Dialog();
    // Defined in the .cpp, where OuiButton is a complete type, as unique_ptr needs to delete it.
    ~Dialog() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    // Null until init() has run; the dialog keeps ownership.
    OuiButton* getOkButton() const { return ok.get(); }
    OuiButton* getNoButton() const { return no.get(); }
    OuiButton* getCloseButton() const { return close.get(); }

private:
    FSprite* panel = nullptr;
    TextureGL* title = nullptr;
    TextureGL* text = nullptr;
    std::unique_ptr<OuiButton> close;
    std::unique_ptr<OuiButton> ok;
    std::unique_ptr<OuiButton> no;
    // Set by the first accepted button and never reset.
    bool answered = false;
};
