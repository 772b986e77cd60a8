// Drawing steps that several screens share: the veil under a panel, a sprite placed and drawn
// (and advanced), a picture at an anchor, the stage title of the win and stage info panels,
// and their placed buttons. Every step skips a resource that did not load.
#pragma once

#include <memory>
#include <string>

class FSprite;
class OuiButton;
class OuiListener;
class TextureGL;

class PanelDraw {
public:
    // A black rectangle over the whole screen with this alpha (128 under panels, 150 under
    // the waiting overlay, 255 for the loading screens).
    static void veil(int alpha);
    static void sprite(FSprite* s, int x, int y);
    static void spriteAndAdvance(FSprite* s, int x, int y);
    static void texture(TextureGL* t, int x, int y, int anchor);
    // The title picture and the stage's name beside it: with n the name's length, the pair is
    // centred on b = 320 + width / 2 for one character, 320 + width / 4 for two, else 320.
    static void stageTitle(TextureGL* title, const std::string& name, int y);
    // x of the title rule above.
    static int titleCentre(TextureGL* title, const std::string& name);
    // A button of the shared button sprites, placed at (x, y) and reporting to `listener`.
    static std::unique_ptr<OuiButton> button(const char* name, int x, int y, OuiListener* listener);
};
