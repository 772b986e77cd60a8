// The combo counter: matches made by landing pieces during one move. A new swap resets it;
// each landing match adds one. Once the combo has been quiet for more than a second, a combo
// of 5 or more shows the great banner and one of 3 or 4 the good banner on the game screen,
// and the count starts again.
#pragma once

#include <cstdint>

#include "rules/EventBase.h"

// What the game screen offers for the combo banners.
class ComboBanner {
public:
    virtual ~ComboBanner() = default;
    virtual void showGood() = 0;
    virtual void showGreat() = 0;
};

class ComboEvent : public EventBase {
public:
    static constexpr int64_t kQuietMillis = 1000;

    // rate / 100 becomes comboRate, which nothing reads.
    void init(int rate);
    int getSensor(SensorBase& sensor) override;
    void updata() override;
    int getType() override { return EVENT_COMBO; }

    int getComboNumber() const { return comboNumber; }
    float getComboRate() const { return comboRate; }

    // The game screen registers itself while it is on the layer stack; the banners are shown
    // only while a game layer (type 6) is on the stack and a banner is registered.
    static void setBanner(ComboBanner* banner) { comboBanner = banner; }

private:
    static ComboBanner* comboBanner;
    float comboRate = 0.0f;
    int comboNumber = 0;
    int64_t lastTime = 0;
};
