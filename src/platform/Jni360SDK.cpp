// Gold-pack purchases: the request, the hand-over of results and the credit.
#include "platform/Jni360SDK.h"

#include "data/GoldDB.h"
#include "engine/Log.h"
#include "platform/PurchaseTokens.h"
#include "platform/StoreProducts.h"

namespace {
const char* kTag = "-sdk";
}

Jni360SDK* Jni360SDK::getInstance() {
    static Jni360SDK* instance = new Jni360SDK;
    return instance;
}

JNI_DATA Jni360SDK::callback(JNI_DATA& data) {
    if (data.cmd == kCmdBuy) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(data);
    }
    return {};
}

void Jni360SDK::buy(const std::string& name, const std::string& productId,
                    const std::string& price) {
    JNI_DATA data;
    data.cmd = kCmdBuy;
    data.str1 = name;
    data.str2 = productId;
    data.str3 = price;
    call(data);
}

size_t Jni360SDK::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

void Jni360SDK::deliverPurchases() {
    std::deque<JNI_DATA> taken;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        taken.swap(pending_);
    }
    for (const JNI_DATA& result : taken) callbackBuy(result);
}

void Jni360SDK::callbackBuy(const JNI_DATA& data) {
    if (!data.bool1) {
        engine::logFormat(kTag, "purchase of %s not completed: nothing credited",
                          data.str1.c_str());
        return;
    }
    const int gold = StoreProducts::goldFor(data.str1);
    if (gold == 0) {
        engine::logFormat(kTag, "purchase of unknown product \"%s\": nothing credited",
                          data.str1.c_str());
        return;
    }
    const std::string& token = data.str2;
    if (!token.empty()) {
        if (PurchaseTokens::isCredited(token)) {
            engine::logFormat(kTag, "purchase %s of %s reported again: already credited",
                              token.c_str(), data.str1.c_str());
            return;
        }
        PurchaseTokens::addUnflushed(token);
    }
    // The stored record is the truth (every change is saved at once); reading it first means a
    // result that arrives before the loading screen has read the records adds to the saved
    // gold instead of replacing it.
    GoldDB::loadRMS();
    GoldDB::saveAddGoldRMS(gold);
    engine::logFormat(kTag, "purchase of %s credited %d gold (now %d)", data.str1.c_str(), gold,
                      GoldDB::getGold());
}
