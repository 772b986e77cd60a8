// Helpers for the client tests: an HTTP server on loopback whose answers a test scripts, a
// listener that records what the transport hands it, and a frame loop that pumps replies.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "data/ZBase64.h"
#include "engine/Log.h"
#include "net/CmdListener.h"
#include "net/HttpManager.h"

// Answers requests from a queue of (status, body); when the queue is empty, with 200 and
// "data=" + the frame of reply id 900 + the request count, so every reply can be told apart.
class ScriptedServer {
public:
    struct Answer {
        int status;
        std::string body;
    };

    ScriptedServer() {
        http_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            bodies_.push_back(req.body);
            paths_.push_back(req.path);
            Answer a{200, defaultReply(static_cast<int>(bodies_.size()))};
            if (!answers_.empty()) {
                a = answers_.front();
                answers_.pop_front();
            }
            res.status = a.status;
            res.set_content(a.body, "text/plain");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~ScriptedServer() {
        http_.stop();
        thread_.join();
    }

    static std::string defaultReply(int n) {
        OutputStream frame;
        frame.writeInt(900 + n);
        return "data=" + ZBase64::Encode(frame.bytes());
    }

    void script(Answer a) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.push_back(std::move(a));
    }
    std::vector<std::string> bodies() {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }
    std::string url(const std::string& path = "/cmd") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server http_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::deque<Answer> answers_;
    std::vector<std::string> bodies_, paths_;
};

// Every reply the transport hands over, in order (game thread only).
struct RecordingListener : CmdListener {
    struct Got {
        std::string url;
        int id;
        std::vector<uint8_t> payload;
    };
    void recv(const std::string& url, int replyId, InputStream& stream) override {
        got.push_back({url, replyId, stream.bytes()});
    }
    std::vector<Got> got;
};

// Back-off short enough for tests, with the jitter fixed at its middle (no jitter).
inline HttpOptions quickRetries() {
    HttpOptions o;
    o.backoff.first = std::chrono::milliseconds(20);
    o.backoff.cap = std::chrono::milliseconds(200);
    o.backoff.random = [] { return 0.5; };
    o.post.connectTimeoutSeconds = 5;
    o.post.timeoutSeconds = 30;
    return o;
}

// Runs frames (one httpRecvRun each, a millisecond apart) until `done` or a generous guard of
// 20 s of wall time; returns whether `done` came true. The guard only stops a broken test.
inline bool pumpFramesUntil(const std::function<bool()>& done, int* frames = nullptr) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > guard)
            return false;
        HttpManager::httpRecvRun();
        if (frames)
            ++*frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits, without running frames, until the transport holds `n` received packets.
inline bool waitForReplies(size_t n) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (HttpManager::pendingReplies() < n) {
        if (std::chrono::steady_clock::now() > guard)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The transport started with quick retries and a recording listener; stopped afterwards.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpManager::setOptions(quickRetries());
        HttpManager::addCmdListener(&listener);
        HttpManager::init();
    }
    void TearDown() override {
        HttpManager::stop();
        HttpManager::addCmdListener(nullptr);
    }

    engine::ScopedLogCapture capture;
    RecordingListener listener;
};
