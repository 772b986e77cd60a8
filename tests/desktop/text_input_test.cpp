// The desktop's text entry: SDL text input events, sent through SDL's event queue, typed into
// the KeyBoard's box (UTF-8 text, an input method's composition, backspace, return, Escape),
// with the overlay placed at the box's rectangle in window pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/Services.h"
#include "engine/sdl/SdlTextInput.h"
#include "frame/KeyBoard.h"

namespace {

class Heard : public KeyBoardObserver {
public:
    void startEdit(std::string&) override { lines.push_back("start"); }
    void endEdit(std::string& t) override { lines.push_back("end " + t); }
    void textChange(std::string&, std::string& t) override { lines.push_back("change " + t); }
    void editBoxReturn(std::string& t) override { lines.push_back("return " + t); }
    std::vector<std::string> lines;
};

class SdlTextInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktoptest::useDummyDrivers();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // Sends the event through SDL's queue and gives what comes out to the text input.
    bool send(SDL_Event e) { return input_.handleEvent(desktoptest::roundTrip(e)); }
    bool sendText(const char* utf8, Uint32 type = SDL_TEXTINPUT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT) {
            std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        } else {
            std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
        }
        return send(e);
    }
    bool sendKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return send(e);
    }

    // A 320 x 480 window: half the design size.
    sdl::SdlTextInput input_{[](float x, float y, float w, float h) {
        return sdl::PixelRect{static_cast<int>(x / 2), static_cast<int>((960 - y - h) / 2),
                              static_cast<int>(w / 2), static_cast<int>(h / 2)};
    }};
    engine::Services services_ = [this] {
        engine::Services s = engine::services();
        s.textInput = &input_;
        return s;
    }();
    engine::ScopedServices installed_{services_};
    KeyBoard keyBoard_;
    Heard heard_;
};

TEST_F(SdlTextInputTest, TextAndReturnReachTheObserverAndEndTheInput) {
    keyBoard_.open(&heard_, 100, 400, 440, 60);
    EXPECT_TRUE(SDL_IsTextInputActive());
    const sdl::PixelRect r = input_.overlayRect();
    EXPECT_EQ(r.x, 50);
    EXPECT_EQ(r.y, 250);  // the box's top edge, 460 units from the design's top, in pixels
    EXPECT_EQ(r.w, 220);
    EXPECT_EQ(r.h, 30);

    EXPECT_TRUE(sendText("Å"));
    EXPECT_TRUE(sendText("sa"));
    // An input method composing: shown, not typed; backspace and return belong to it.
    EXPECT_TRUE(sendText("ö", SDL_TEXTEDITING));
    EXPECT_EQ(input_.composition(), "ö");
    EXPECT_TRUE(sendKey(SDLK_BACKSPACE));
    EXPECT_TRUE(sendKey(SDLK_RETURN));
    EXPECT_TRUE(sendText("ö"));  // the composition committed
    EXPECT_EQ(input_.composition(), "");
    EXPECT_TRUE(sendText("日本"));
    EXPECT_TRUE(sendKey(SDLK_BACKSPACE));  // one whole character
    EXPECT_TRUE(sendKey(SDLK_BACKSPACE, SDL_KEYUP));
    EXPECT_TRUE(sendKey(SDLK_KP_ENTER));
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{
                                "start", "change Å", "change Åsa", "change Åsaö", "change Åsaö日本",
                                "change Åsaö日", "return Åsaö日", "end Åsaö日"}));
    EXPECT_EQ(input_.editing(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Nothing is edited now: the keys are the game's again.
    EXPECT_FALSE(sendKey(SDLK_RETURN));
}

TEST_F(SdlTextInputTest, EscapeEndsEditingWithoutConfirmingAndIsUsedUp) {
    keyBoard_.open(&heard_, 0, 0, 200, 50);
    EXPECT_TRUE(sendText("abc"));
    EXPECT_FALSE(sendKey(SDLK_a));  // ordinary keys are not the box's: their text comes apart
    EXPECT_TRUE(sendKey(SDLK_ESCAPE));
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"start", "change abc", "end abc"}));
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlTextInputTest, ClosingTheKeyBoardStopsTheInputAndTheOverlay) {
    keyBoard_.open(&heard_, 0, 0, 200, 50);
    keyBoard_.close();
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(input_.overlayRect().w, 0);
    EXPECT_FALSE(input_.handleEvent(SDL_Event{}));
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"start"}));
}

}  // namespace
