// One POST over libcurl's easy interface (the library is opened with the first request), set up for a worker thread and for a server the game
// does not control: no signals, only http and https (redirects included), TLS verified, a
// connect time-out beside the whole-transfer time-out, and a reply read whole up to a bound.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

struct HttpPostOptions {
    long timeoutSeconds = 300;
    long connectTimeoutSeconds = 15;
    size_t maxReplyBytes = 1 << 20;
};

struct HttpPostResult {
    enum class Kind {
        Replied,       // the server answered; status and body are set
        NetworkError,  // no answer (refused, reset, timed out, DNS...): worth trying again
        Refused,       // the request can never succeed as it is (bad URL, scheme not allowed)
        TooLong,       // the reply passed the bound and was cut off
        Aborted,       // the caller asked the transfer to stop
    };
    Kind kind = Kind::NetworkError;
    long status = 0;
    std::string body;
    std::string error;  // libcurl's message when there was no answer
};

class HttpPost {
public:
    // Posts body to url. A fresh easy handle per call; `stop` aborts a running transfer.
    static HttpPostResult run(const std::string& url, const std::string& body,
                              const HttpPostOptions& options, const std::atomic<bool>& stop);
    // Opens libcurl (libcurl.so.4, at run time) and runs its process-wide set-up, once, on
    // whichever thread comes first (the libcurl of the supported systems starts thread-safely);
    // false when it cannot be opened (run() then answers a network error saying why). run()
    // calls it, so a process that never posts never loads libcurl and the libraries under it.
    static bool globalInit();
};
