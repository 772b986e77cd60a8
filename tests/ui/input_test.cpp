// The input field over the real text-entry bridge: typing reaches its text, return tells the
// listener and closes the bridge, a touch inside its box reopens it, and a field that goes away
// while the bridge serves it closes the bridge, so later key events reach nobody.
#include <gtest/gtest.h>

#include "engine/Services.h"
#include "engine/headless/ScriptedTextInput.h"
#include "frame/KeyBoard.h"
#include "ui/OuiInput.h"
#include "ui/OuiListener.h"

namespace {

struct Listener : OuiListener {
    void callBack(OuiBase* source) override { heard.push_back(source); }
    std::vector<OuiBase*> heard;
};

class InputField : public ::testing::Test {
protected:
    engine::ScriptedTextInput keys;
    engine::Services withKeys = [this] {
        engine::Services s = engine::services();
        s.textInput = &keys;
        return s;
    }();
    engine::ScopedServices installed{withKeys};
    KeyBoard keyboard;
    Listener listener;
};

TEST_F(InputField, TypedTextIsTakenAndReturnTellsTheListenerThenClosesTheBridge) {
    OuiInput input(&keyboard, 200, 480, 240, 40);
    input.addListener(&listener);
    EXPECT_EQ(input.getType(), 2);
    input.active();
    EXPECT_EQ(keyboard.getObserver(), &input);
    EXPECT_EQ(keyboard.getEditBox()->x(), 200);
    EXPECT_EQ(keyboard.getEditBox()->width(), 240);
    keys.queueText("Zo\xC3\xAB");
    keys.queueReturn();
    keys.deliver();
    EXPECT_EQ(input.getInputText(), "Zo\xC3\xAB");
    EXPECT_EQ(listener.heard, std::vector<OuiBase*>{&input});
    EXPECT_EQ(keyboard.getObserver(), nullptr);
    EXPECT_FALSE(keyboard.isVisible());
}

TEST_F(InputField, ATouchInsideTheBoxAroundItsPointReopensTheBridge) {
    OuiInput input(&keyboard, 200, 480, 240, 40);
    // The box of 240 x 40 centred on (200, 480), as the field tests it.
    EXPECT_FALSE(input.touchDown(330, 480));
    EXPECT_EQ(keyboard.getObserver(), nullptr);
    EXPECT_TRUE(input.touchDown(81, 499));
    EXPECT_EQ(keyboard.getObserver(), &input);
    EXPECT_FALSE(input.touchUp(81, 499));
    EXPECT_FALSE(input.touchMove(81, 499));
}

TEST_F(InputField, AFieldDestroyedWhileServedClosesTheBridgeFirst) {
    auto input = std::make_unique<OuiInput>(&keyboard, 200, 480, 240, 40);
    input->addListener(&listener);
    input->active();
    OuiInput other(&keyboard, 0, 0, 10, 10);
    input.reset();
    EXPECT_EQ(keyboard.getObserver(), nullptr);
    EXPECT_FALSE(keyboard.isVisible());
    keys.queueText("late");
    keys.queueReturn();
    keys.deliver();  // reaches no freed field (AddressSanitizer would say)
    EXPECT_TRUE(listener.heard.empty());
    // A field that is not the one served leaves the bridge alone when it goes.
    other.active();
    { OuiInput bystander(&keyboard, 0, 0, 10, 10); }
    EXPECT_EQ(keyboard.getObserver(), &other);
}

}  // namespace
