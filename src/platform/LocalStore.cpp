// The store and ads without a Java side.
#include "platform/LocalStore.h"

#include "engine/Log.h"
#include "platform/AD_jni.h"
#include "platform/Jni360SDK.h"
#include "platform/JniManage.h"
#include "platform/StoreProducts.h"

namespace {
// Logs ad commands and hands each purchase request to a new thread, which asks decide_ and passes
// the outcome to JniManage::callback. The empty record that call returns says nothing about the
// outcome. The mutex guards only the list of threads and is not held while deciding, so two
// purchases can be decided at once and decide_ must bear concurrent calls.
const char* kTag = "-sdk";
}

LocalStore::LocalStore(Decide decide) : decide_(std::move(decide)) {}

// The wait has to come first: the threads use decide_ through this object, and destroying a
// joinable std::thread ends the process.
LocalStore::~LocalStore() { waitForAnswers(); }

void LocalStore::waitForAnswers() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the list out under the lock and joining after it is released lets call() add
        // purchases during a slow decision. A deciding thread must not come here, since it would
        // join itself.
        threads.swap(deciding_);
    }
    for (std::thread& t : threads) t.join();
}

JNI_DATA LocalStore::call(const JNI_DATA& data) {
    if (data.type == AD_jni::kType) {
        static const char* shown[] = {"", "an interstitial ad", "the banner ad",
                                      "no banner (closed)"};
        const bool known = data.cmd >= 1 && data.cmd <= 3;
        engine::logFormat(kTag, "ads: a phone would show %s",
                          known ? shown[data.cmd] : "nothing (unknown command)");
    } else if (data.type == Jni360SDK::kType && data.cmd == Jni360SDK::kCmdBuy) {
        // The pack is looked up here, on the game thread, which alone reads the settings.
        Purchase p{data, "", ""};
        for (const GoldPack& pack : StoreProducts::packs()) {
            if (pack.productId == data.str2) {
                p.goldShown = pack.goldShown;
                p.priceShown = pack.priceShown;
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // The thread gets its own copy of the purchase because p and data end with this call.
        deciding_.emplace_back([this, p] { purchase(p); });
    }
    return {};
}

void LocalStore::purchase(const Purchase& purchase) {
    const JNI_DATA& request = purchase.request;
    const Answer answer = decide_(purchase);
    if (answer == Answer::Never) {
        engine::logFormat(kTag, "store: no answer to the purchase of %s", request.str2.c_str());
        return;
    }
    JNI_DATA result;
    result.type = Jni360SDK::kType;
    result.cmd = Jni360SDK::kCmdBuy;
    result.bool1 = answer == Answer::Approve;
    // The product identifier arrives in str2 of the request but goes back in str1.
    result.str1 = request.str2;
    engine::logFormat(kTag, "store: purchase of %s %s", request.str2.c_str(),
                      result.bool1 ? "approved" : "declined");
    JniManage::getInstance()->callback(result);
}

LocalStore::Decide LocalStore::scripted(Answer answer) {
    return [answer](const Purchase&) { return answer; };
}

LocalStore::Decide LocalStore::confirmWith(Ask ask) {
    return [ask = std::move(ask)](const Purchase& p) {
        const std::string what = p.goldShown.empty() ? p.request.str1 : p.goldShown + " gold";
        const std::string price = p.priceShown.empty() ? p.request.str3 : p.priceShown;
        return ask(what, price) ? Answer::Approve : Answer::Decline;
    };
}

bool LocalStore::parseAnswer(const std::string& text, Answer& out) {
    if (text == "approve") {
        out = Answer::Approve;
    } else if (text == "decline") {
        out = Answer::Decline;
    } else if (text == "never") {
        out = Answer::Never;
    } else {
        return false;
    }
    return true;
}
