// The sender thread, its queues and the reply frame.
#include "net/HttpManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "data/ZBase64.h"
#include "engine/Log.h"

namespace {

constexpr const char* kTag = "net";
constexpr size_t kLoggedChars = 200;

using SteadyClock = std::chrono::steady_clock;

// Every member lives on the heap and is never freed, so a sender thread still waiting when
// the process ends never meets a destroyed mutex.
struct State {
    std::mutex lock_net;   // held by the sender thread for each pass
    std::mutex lock_send;  // guards sendList, options, retryAt, failures
    std::mutex lock_recv;  // guards recvList
    std::condition_variable wake;
    std::deque<std::unique_ptr<PKG>> sendList;
    std::deque<std::unique_ptr<PKG>> recvList;
    std::thread connectHreadID;
    std::atomic<bool> stopping{false};
    HttpOptions options;
    std::optional<SteadyClock::time_point> retryAt;
    int failures = 0;
    CmdListener* cmdListener = nullptr;  // game thread only
};

State& state() {
    static State* s = new State;
    return *s;
}

// Text from outside for a log line: at most kLoggedChars characters, control bytes shown as
// '.', and the full length when it was cut.
std::string logged(const std::string& text) {
    std::string out = text.substr(0, kLoggedChars);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '.';
    }
    if (text.size() > kLoggedChars)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// A packet's body as the log shows it: its size and command only. Bodies carry the player's
// id, which is all a client shows to post as that player, so their text stays out of logs.
std::string loggedPacket(const std::string& base64, int commandId) {
    return "(" + std::to_string(base64.size()) + " characters, command " +
           std::to_string(commandId) + ")";
}

enum class Outcome { Done, Retry };

// Posts the head packet; a reply packet, if the body holds one, goes on recvList.
Outcome sendHandler(const PKG& pkg, const HttpPostOptions& options) {
    State& s = state();
    const std::string body = HttpManager::PKGTOBASE64(&pkg);
    engine::logFormat(kTag, "-send body = %s", loggedPacket(body, pkg.commandId).c_str());
    HttpPostResult r = HttpPost::run(pkg.url, body, options, s.stopping);
    using Kind = HttpPostResult::Kind;
    switch (r.kind) {
        case Kind::NetworkError:
            engine::logFormat(kTag, "!!!Connect Net Fail from  %s (%s)", pkg.url.c_str(),
                              r.error.c_str());
            return Outcome::Retry;
        case Kind::Aborted:
            return Outcome::Retry;
        case Kind::Refused:
            engine::logFormat(kTag, "request to %s dropped: %s", pkg.url.c_str(), r.error.c_str());
            return Outcome::Done;
        case Kind::TooLong:
            engine::logFormat(kTag, "reply from %s longer than %zu bytes: dropped", pkg.url.c_str(),
                              options.maxReplyBytes);
            return Outcome::Done;
        case Kind::Replied:
            break;
    }
    if (r.status >= 500 || r.status == 429) {
        engine::logFormat(kTag, "!!!Connect Net Fail from  %s (HTTP %ld)", pkg.url.c_str(),
                          r.status);
        return Outcome::Retry;
    }
    if (r.status < 200 || r.status >= 300) {
        engine::logFormat(kTag, "request to %s refused with HTTP %ld, dropped: %s", pkg.url.c_str(),
                          r.status, logged(r.body).c_str());
        return Outcome::Done;
    }
    engine::logFormat(kTag, "Success of Connected, from: %s", pkg.url.c_str());
    if (auto reply = HttpManager::parseReply(pkg.url, r.body)) {
        std::lock_guard<std::mutex> lock(s.lock_recv);
        s.recvList.push_back(std::move(reply));
    }
    return Outcome::Done;
}

// The sender thread: sleeps until a packet is queued and any back-off has ended, posts the
// head packet, and removes it unless it is to be tried again.
void connectRun() {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.lock_send);
    while (!s.stopping) {
        if (s.sendList.empty()) {
            s.wake.wait(lock, [&] { return s.stopping || !s.sendList.empty(); });
            continue;
        }
        if (s.retryAt && SteadyClock::now() < *s.retryAt) {
            s.wake.wait_until(lock, *s.retryAt, [&] { return s.stopping.load(); });
            continue;
        }
        const PKG head = *s.sendList.front();  // stays queued until it has gone through
        const HttpPostOptions options = s.options.post;
        lock.unlock();
        Outcome outcome;
        {
            std::lock_guard<std::mutex> pass(s.lock_net);
            outcome = sendHandler(head, options);
        }
        lock.lock();
        if (s.stopping)
            break;
        if (outcome == Outcome::Done) {
            s.sendList.pop_front();
            s.failures = 0;
            s.retryAt.reset();
        } else {
            ++s.failures;
            const auto wait = s.options.backoff.delay(s.failures);
            engine::logFormat(kTag, "%s: attempt %d failed, next in %lld ms", head.url.c_str(),
                              s.failures, static_cast<long long>(wait.count()));
            s.retryAt = SteadyClock::now() + wait;
        }
    }
}

}  // namespace

int HttpManager::init() {
    State& s = state();
    std::lock_guard<std::mutex> pass(s.lock_net);
    if (s.connectHreadID.joinable())
        return 1;
    s.stopping = false;
    s.connectHreadID = std::thread(connectRun);
    return 1;
}

void HttpManager::setOptions(const HttpOptions& options) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.lock_send);
    s.options = options;
}

void HttpManager::addCmdListener(CmdListener* listener) {
    state().cmdListener = listener;
}

void HttpManager::send(const std::string& url, int commandId, const OutputStream& stream) {
    State& s = state();
    engine::logFormat(kTag, "=>[ Send= %d ]<=", commandId);
    auto pkg = std::make_unique<PKG>();
    pkg->url = url;
    pkg->commandId = commandId;
    pkg->payload = stream.bytes();
    {
        std::lock_guard<std::mutex> lock(s.lock_send);
        s.sendList.push_back(std::move(pkg));
    }
    s.wake.notify_one();
}

void HttpManager::httpRecvRun() {
    State& s = state();
    std::unique_ptr<PKG> pkg;
    {
        std::lock_guard<std::mutex> lock(s.lock_recv);
        if (s.recvList.empty())
            return;
        pkg = std::move(s.recvList.front());
        s.recvList.pop_front();
    }
    InputStream stream;
    stream.open(pkg->payload);
    if (s.cmdListener)
        s.cmdListener->recv(pkg->url, pkg->commandId, stream);
}

std::string HttpManager::PKGTOBASE64(const PKG* pkg) {
    OutputStream frame;
    frame.writeInt(pkg->commandId);
    frame.writeBuf(pkg->payload);
    return ZBase64::Encode(frame.bytes());
}

std::unique_ptr<PKG> HttpManager::BASE64TOPKG(const std::string& text) {
    std::vector<uint8_t> frame = ZBase64::Decode(text);
    if (frame.size() < 4)
        return nullptr;
    InputStream in;
    in.open(frame.data(), 4);
    auto pkg = std::make_unique<PKG>();
    pkg->commandId = in.readInt();
    pkg->payload.assign(frame.begin() + 4, frame.end());
    return pkg;
}

std::unique_ptr<PKG> HttpManager::parseReply(const std::string& url, const std::string& body) {
    static constexpr char kPrefix[] = "data=";
    constexpr size_t kPrefixLength = sizeof(kPrefix) - 1;
    if (body.size() < kPrefixLength || body.compare(0, kPrefixLength, kPrefix) != 0) {
        engine::logFormat(kTag, "-error connectCallback data no base64 ! %s", logged(body).c_str());
        return nullptr;
    }
    const std::string text = body.substr(kPrefixLength);
    auto pkg = BASE64TOPKG(text);
    if (!pkg) {
        engine::logLine(kTag, "-recv body Nothing.");
        return nullptr;
    }
    pkg->url = url;
    engine::logFormat(kTag, "-recv body = %s", loggedPacket(text, pkg->commandId).c_str());
    return pkg;
}

void HttpManager::stop() {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.lock_send);
        s.stopping = true;
    }
    s.wake.notify_all();
    if (s.connectHreadID.joinable())
        s.connectHreadID.join();
    std::lock_guard<std::mutex> lock(s.lock_send);
    s.sendList.clear();
    s.failures = 0;
    s.retryAt.reset();
    std::lock_guard<std::mutex> recv(s.lock_recv);
    s.recvList.clear();
}

size_t HttpManager::pendingSends() {
    std::lock_guard<std::mutex> lock(state().lock_send);
    return state().sendList.size();
}

size_t HttpManager::pendingReplies() {
    std::lock_guard<std::mutex> lock(state().lock_recv);
    return state().recvList.size();
}
