// The first screen: the logo animation (motion "s1" of the sprite in "ui/logo/"), then the
// interstitial advertisement and the loading screen. Touches are ignored.
#pragma once

#include <memory>

#include "frame/LayerBase.h"

class FSprite;

class Splash : public LayerBase {
public:
    static constexpr const char* kLogoFolder = "ui/logo/";

    Splash();
    ~Splash() override;
    void init() override;
    void draw() override;
    void updata(int arg) override;
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}

    // The logo sprite (its folder holds "s1" the logo and "s2" to "s4" the loading).
    static std::unique_ptr<FSprite> loadLogo();

private:
    std::unique_ptr<FSprite> logo;
    bool done = false;
};
