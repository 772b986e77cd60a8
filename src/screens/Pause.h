// The pause panel over a stage: close (back to the stage), back to the map (the stage is
// abandoned, its life stays spent), retry (the stage info of the same stage), and the music
// and sound toggles, which apply at once and are stored in the user record.
#pragma once

#include <memory>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class OuiButton;
class OuiToggleButton;
class TextureGL;

class Pause : public LayerBase, public OuiListener {
public:
    Pause(int cityId, int stageId);
    ~Pause() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    OuiButton* getCloseButton() const { return close.get(); }
    OuiButton* getBackMapButton() const { return backMap.get(); }
    OuiButton* getRetryButton() const { return retry.get(); }
    OuiToggleButton* getMusicToggle() const { return music.get(); }
    OuiToggleButton* getSoundToggle() const { return sound.get(); }

private:
    int cityId;
    int stageId;
    TextureGL* title = nullptr;
    FSprite* panel = nullptr;
    std::unique_ptr<OuiButton> close;
    std::unique_ptr<OuiButton> backMap;
    std::unique_ptr<OuiButton> retry;
    std::unique_ptr<OuiToggleButton> music;
    std::unique_ptr<OuiToggleButton> sound;
    bool leaving = false;
};
