// The libcurl transfer behind the leaderboard commands.
#include "net/HttpPost.h"

#include <curl/curl.h>

#include <mutex>

namespace {

struct Reply {
    std::string body;
    size_t limit = 0;
    bool tooLong = false;
};

// The body arrives in blocks of any size; they are collected and parsed once the transfer
// has ended, so a reply split across blocks is read whole.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* reply = static_cast<Reply*>(user);
    const size_t n = size * count;
    if (reply->body.size() + n > reply->limit) {
        reply->tooLong = true;
        return 0;  // anything but n aborts the transfer
    }
    reply->body.append(data, n);
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

void HttpPost::globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpPostResult HttpPost::run(const std::string& url, const std::string& body,
                             const HttpPostOptions& options, const std::atomic<bool>& stop) {
    // The transfer library (and the TLS library under it) starts with the first request, so
    // a run that never reaches a server never loads their tables.
    globalInit();
    HttpPostResult result;
    CURL* handle = curl_easy_init();
    if (!handle) {
        result.error = "m_pSendHandle is init fail";
        return result;
    }
    Reply reply;
    reply.limit = options.maxReplyBytes;
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HEADER, 0L);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stop);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);

    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(handle);

    if (code == CURLE_OK) {
        result.kind = HttpPostResult::Kind::Replied;
        result.body = std::move(reply.body);
    } else if (reply.tooLong) {
        result.kind = HttpPostResult::Kind::TooLong;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.kind = HttpPostResult::Kind::Aborted;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT ||
               code == CURLE_TOO_MANY_REDIRECTS) {
        result.kind = HttpPostResult::Kind::Refused;
    } else {
        result.kind = HttpPostResult::Kind::NetworkError;
    }
    if (code != CURLE_OK)
        result.error = curl_easy_strerror(code);
    return result;
}
