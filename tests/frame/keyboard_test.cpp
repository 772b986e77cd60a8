// The text-entry bridge: KeyBoard relays its box's events to the last observer only, with a
// log line each, and ignores events while closed; the scripted keyboard types into the box
// (UTF-8, backspace by whole characters, return, escape).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/headless/ScriptedTextInput.h"
#include "frame/KeyBoard.h"

namespace {

// Checks how typed keys travel to whoever opened the text entry. Queued keys wait in a scripted
// input until they are delivered, then change the box, whose events the keyboard passes to its
// current observer along with a log line. The observers write into one static list, with their
// names in front, so a test can see both who heard an event and in what order. Opening connects an
// observer and starts the input, and closing undoes both.
class Observer : public KeyBoardObserver {
public:
    explicit Observer(std::string name) : name_(std::move(name)) {}
    void startEdit(std::string& text) override { heard.push_back(name_ + " start " + text); }
    void endEdit(std::string& text) override { heard.push_back(name_ + " end " + text); }
    // Both arguments are recorded because the tests expect them to match: each holds the whole
    // text after the edit, not just the piece typed.
    void textChange(std::string& boxText, std::string& newText) override {
        heard.push_back(name_ + " change " + boxText + "|" + newText);
    }
    void editBoxReturn(std::string& text) override { heard.push_back(name_ + " return " + text); }
    static std::vector<std::string> heard;

private:
    std::string name_;
};
std::vector<std::string> Observer::heard;

class KeyBoardTest : public ::testing::Test {
protected:
    // The list is static and outlives each test's fixture, so it must be emptied here.
    void SetUp() override { Observer::heard.clear(); }
    std::vector<std::string> logLines() { return capture_.log().lines(); }
    engine::ScriptedTextInput keys_;
    // Copies the current services and replaces only the text input. The members below rely on this
    // order: the input is installed and the log captured before the keyboard is built, and both
    // are still in place when it is destroyed.
    engine::Services withKeys_ = [this] {
        engine::Services s = engine::services();
        s.textInput = &keys_;
        return s;
    }();
    engine::ScopedServices installed_{withKeys_};
    engine::ScopedLogCapture capture_;
    KeyBoard keyBoard_;
};

TEST_F(KeyBoardTest, StartsHiddenWithItsBoxAsAnUndrawnChild) {
    EXPECT_FALSE(keyBoard_.isVisible());
    ASSERT_EQ(keyBoard_.children().size(), 1u);
    engine::TextEntryBox* box = keyBoard_.getEditBox();
    // The box is held by the child list, so the pointer from getEditBox is a borrowed one.
    EXPECT_EQ(keyBoard_.children()[0].get(), box);
    EXPECT_EQ(box->background(), "CloseSelected.png");
    EXPECT_EQ(box->width(), 100);
    EXPECT_EQ(box->height(), 100);
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(box->y(), 0);
}

TEST_F(KeyBoardTest, RelaysEveryEventWithItsLogLineWhileOpen) {
    Observer a("a");
    keyBoard_.open(&a, 120, 300, 400, 60);
    EXPECT_TRUE(keyBoard_.isVisible());
    EXPECT_EQ(keyBoard_.getEditBox()->x(), 120);
    EXPECT_EQ(keyBoard_.getEditBox()->y(), 300);
    EXPECT_EQ(keyBoard_.getEditBox()->width(), 400);
    EXPECT_EQ(keyBoard_.getEditBox()->height(), 60);
    EXPECT_EQ(keys_.editing(), keyBoard_.getEditBox());  // the box's touch opened the input

    // Each queued piece gives one change event, however many characters it holds, so two pieces
    // give two. The start event came earlier, from opening, while the text was still empty. Return
    // is followed by an end event.
    keys_.queueText("Añ");
    keys_.queueText("a");
    keys_.queueReturn();
    keys_.deliver();
    EXPECT_EQ(Observer::heard,
              (std::vector<std::string>{"a start ", "a change Añ|Añ", "a change Aña|Aña",
                                        "a return Aña", "a end Aña"}));
    EXPECT_EQ(keyBoard_.getText(), "Aña");
    EXPECT_EQ(logLines(), (std::vector<std::string>{"game: start edit", "game: textchanged",
                                                    "game: textchanged", "game: editboxreturn",
                                                    "game: end edit"}));
}

// Calls the box directly, because a closed keyboard has no input to send keys through. Both an
// open state and an observer are needed, and text that arrives without them does not show up in
// getText.
TEST_F(KeyBoardTest, EventsWhileClosedOrWithoutObserverAreIgnoredAndNotLogged) {
    engine::TextEntryBox& box = *keyBoard_.getEditBox();
    // Closed: the box's events reach nobody and write nothing.
    box.didBeginEditing();
    box.didChangeText("x");
    box.didReturn();
    box.didEndEditing();
    // Open but with no observer: the same.
    keyBoard_.open(nullptr, 0, 0, 10, 10);
    keys_.queueText("y");
    keys_.queueReturn();
    keys_.deliver();
    EXPECT_TRUE(Observer::heard.empty());
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(keyBoard_.getText(), "");
}

// The input is already running at the second open, so "b" hears no start and "a" hears no end. A
// new observer must therefore not wait for a start event before handling changes.
TEST_F(KeyBoardTest, ASecondOpenReplacesTheObserver) {
    Observer a("a"), b("b");
    keyBoard_.open(&a, 0, 0, 100, 40);
    keyBoard_.open(&b, 10, 20, 200, 50);
    keys_.queueText("hi");
    keys_.deliver();
    EXPECT_EQ(Observer::heard, (std::vector<std::string>{"a start ", "b change hi|hi"}));
    EXPECT_EQ(keyBoard_.getObserver(), &b);
}

// The observer is dropped without an end event, so code that closes the keyboard itself must not
// count on one to finish its work.
TEST_F(KeyBoardTest, CloseHidesShrinksAndEndsTheInputSilently) {
    Observer a("a");
    keyBoard_.open(&a, 50, 60, 300, 40);
    keyBoard_.close();
    EXPECT_FALSE(keyBoard_.isVisible());
    EXPECT_EQ(keyBoard_.getObserver(), nullptr);
    EXPECT_EQ(keyBoard_.getEditBox()->width(), 0);
    EXPECT_EQ(keyBoard_.getEditBox()->height(), 0);
    EXPECT_EQ(keyBoard_.getEditBox()->x(), 0);
    EXPECT_EQ(keyBoard_.getEditBox()->y(), 0);
    EXPECT_EQ(keys_.editing(), nullptr);
    keys_.queueText("late");
    keys_.deliver();  // nothing is edited: the keys wait
    EXPECT_EQ(Observer::heard, (std::vector<std::string>{"a start "}));
    // Keys delivered while nothing is edited stay queued and are not lost.
    EXPECT_EQ(keys_.pending(), 1u);
}

// The text is 1 + 2 + 3 + 4 = 10 bytes, and the two backspaces leave 6 and then 3. Each backspace
// is reported as a change with the remaining text. Escape ends the edit with the text kept, so an
// observer can tell it from return by the missing return event.
TEST_F(KeyBoardTest, TypingEditsByWholeCharactersAndEscapeEndsWithoutReturn) {
    Observer a("a");
    keyBoard_.open(&a, 0, 0, 100, 40);
    keys_.queueText("né€😀");
    keys_.queueBackspace();  // the 4-byte emoji goes as one
    keys_.queueBackspace();  // then the 3-byte euro sign
    keys_.queueEscape();
    keys_.deliver();
    EXPECT_EQ(Observer::heard,
              (std::vector<std::string>{"a start ", "a change né€😀|né€😀", "a change né€|né€",
                                        "a change né|né", "a end né"}));
    EXPECT_EQ(keys_.editing(), nullptr);
}

// All bytes of the last UTF-8 character must go together, or a broken sequence would remain: "aé"
// is 3 bytes and drops to 1, "x😀" is 5 and drops to 1. Empty text stays empty, so backspace on an
// empty box is harmless.
TEST(KeyboardInput, DropLastCharacterTable) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"a", ""}, {"ab", "a"}, {"aé", "a"}, {"€", ""}, {"x😀", "x"}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(engine::KeyboardInput::dropLastCharacter(in), out) << in;
    }
}

}  // namespace
