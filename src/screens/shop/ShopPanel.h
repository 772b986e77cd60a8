// What the shop's panels share: the veil and the panel sprite under their contents, buttons
// that get every touch and report to the panel, and closing at most once. Closing marks the
// panel dead; the stack deletes it at its next update.
#pragma once

#include <memory>
#include <vector>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class FSprite;
class OuiButton;

class ShopPanel : public LayerBase, public OuiListener {
public:
    ShopPanel();
    ~ShopPanel() override;

    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchUp(int x, int y) override;
    void touchMove(int x, int y) override;

    bool isClosed() const { return closed; }

    // Whether the gold covers a price; when it does not, the not-enough-gold dialog goes on
    // top (the caller stays open and changes nothing).
    static bool canPay(int price);

protected:
    // The panel's own pictures, between the panel sprite and the buttons.
    virtual void drawContents() = 0;
    void setPanel(FSprite* sprite);
    OuiButton* addButton(const char* name, int x, int y);
    void close();

private:
    FSprite* panel = nullptr;
    std::vector<std::unique_ptr<OuiButton>> buttons;
    bool closed = false;
};
