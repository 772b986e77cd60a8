// The lose panel over a lost stage: back to the map, close (also to the map) and retry (the
// stage info of the same stage). Losing changes no record: the life was spent at the start.
#pragma once

#include <memory>
#include <string>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class OuiButton;
class TextureGL;

class Over : public LayerBase, public OuiListener {
public:
    Over(int cityId, int stageId);
    ~Over() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;
    void callBack(OuiBase* source) override;

    OuiButton* getRetryButton() const { return retry.get(); }
    OuiButton* getBackMapButton() const { return backMap.get(); }
    OuiButton* getCloseButton() const { return close.get(); }

private:
    int cityId;
    int stageId;
    std::string name;
    bool leaving = false;
    FSprite* panel = nullptr;
    TextureGL* title = nullptr;
    TextureGL* text = nullptr;
    std::unique_ptr<OuiButton> retry;
    std::unique_ptr<OuiButton> backMap;
    std::unique_ptr<OuiButton> close;
};
