// Plays the platform application's store and ad services where there is no Java side (the
// desktop game, headless runs). A purchase request is decided on a thread of its own, as a
// store answers from its own thread, and the result comes back through the same path as the
// Java side's native callback (JniManage::callback), without a purchase token. Ad requests
// are logged with what a phone would show.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformPeer.h"

class LocalStore : public PlatformPeer {
public:
    enum class Answer { Approve, Decline, Never };
    // A purchase being decided: the request (str1 pack name, str2 product identifier, str3
    // price text) and what the gold shop shows for that pack (empty for an unknown one).
    struct Purchase {
        JNI_DATA request;
        std::string goldShown;
        std::string priceShown;
    };
    // Asked on the store's thread.
    using Decide = std::function<Answer(const Purchase& purchase)>;
    // Asks the player: what (e.g. "120000 gold") and the price as the shop shows them.
    using Ask = std::function<bool(const std::string& what, const std::string& price)>;

    explicit LocalStore(Decide decide);
    // Waits for the purchases still being decided.
    ~LocalStore() override;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    JNI_DATA call(const JNI_DATA& data) override;

    // Waits until every purchase asked so far has been decided and answered.
    void waitForAnswers();

    // A store that always gives the same answer (scripted runs).
    static Decide scripted(Answer answer);
    // A store that asks the player: buys when ask answers true, declines otherwise.
    static Decide confirmWith(Ask ask);
    // "approve", "decline" or "never"; false for anything else.
    static bool parseAnswer(const std::string& text, Answer& out);

private:
    void purchase(const Purchase& purchase);

    Decide decide_;
    std::mutex mutex_;
    std::vector<std::thread> deciding_;
};
