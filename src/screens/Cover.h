// The title screen: the cover pictures "bg" and "title" and the play button "main_play",
// which opens the world map.
#pragma once

#include <memory>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class OuiButton;
class TextureGL;

class Cover : public LayerBase, public OuiListener {
public:
    Cover();
    ~Cover() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    OuiButton* getPlayButton() const { return play.get(); }

private:
    TextureGL* bg = nullptr;
    TextureGL* title = nullptr;
    std::unique_ptr<OuiButton> play;
    bool opened = false;
};
