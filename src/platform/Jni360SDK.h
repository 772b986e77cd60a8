// The store bridge (type 3): asks the platform store for a gold-pack purchase and credits the
// gold when the store reports success. The report arrives on a thread of the platform side;
// it is only queued there, and the game thread takes the queue once per frame
// (deliverPurchases), so the gold record is only ever touched by the game thread.
#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "platform/JniBase.h"

class Jni360SDK : public JniBase {
public:
    static constexpr int kType = 3;
    static constexpr int kCmdBuy = 1;
    static Jni360SDK* getInstance();

    int getType() override { return kType; }
    // Any thread. Command 1 is a purchase result (bool1 success, str1 product identifier,
    // str2 the store's purchase token when it sends one): queued for the game thread. Other
    // commands are ignored. The answer is always empty.
    JNI_DATA callback(JNI_DATA& data) override;

    // Command 1 with str1 = pack name, str2 = product identifier, str3 = price text.
    void buy(const std::string& name, const std::string& productId, const std::string& price);

    // Game thread, once per frame: credits every queued result, oldest first.
    void deliverPurchases();
    // Game thread: credits one result. Nothing for a failure or an identifier of no pack;
    // once per token when the result carries one; a result without a token is credited
    // every time it comes.
    void callbackBuy(const JNI_DATA& data);

    // Results waiting for the next frame.
    size_t pendingCount() const;

private:
    Jni360SDK() = default;

    mutable std::mutex mutex_;
    std::deque<JNI_DATA> pending_;
};
