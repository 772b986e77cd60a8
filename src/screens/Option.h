// The options panel of the world map: the music and sound toggles (applied at once and stored
// in the user record) and close.
#pragma once

#include <memory>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class OuiButton;
class OuiToggleButton;
class TextureGL;

class Option : public LayerBase, public OuiListener {
public:
    Option();
    ~Option() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    OuiButton* getCloseButton() const { return close.get(); }
    OuiToggleButton* getMusicToggle() const { return music.get(); }
    OuiToggleButton* getSoundToggle() const { return sound.get(); }

private:
    FSprite* panel = nullptr;
    TextureGL* title = nullptr;
    std::unique_ptr<OuiButton> close;
    std::unique_ptr<OuiToggleButton> music;
    std::unique_ptr<OuiToggleButton> sound;
};
