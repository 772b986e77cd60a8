// The advertisement bridge (type 2): asks the Java side to show an interstitial, show the
// banner or close it. It only calls out; nothing is routed to it.
#pragma once

#include "platform/JniBase.h"

class AD_jni : public JniBase {
public:
    static constexpr int kType = 2;
    static AD_jni* getInstance();

    int getType() override { return kType; }
    JNI_DATA callback(JNI_DATA&) override { return {}; }

    void showInsert();   // command 1: after the splash animation
    void showBanner();   // command 2: when a stage loads
    void closeBanner();  // command 3: when the map loads

private:
    AD_jni() = default;
    void send(int cmd);
};
