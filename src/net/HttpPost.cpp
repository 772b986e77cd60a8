// The libcurl transfer behind the leaderboard commands.
#include "net/HttpPost.h"

#include <curl/curl.h>
#include <dlfcn.h>


#include "engine/Log.h"

namespace {

// libcurl is opened with the first request rather than linked: with its TLS, Kerberos, LDAP
// and SSH libraries it is some 5 MB of mapped and relocated pages, which a game that never
// reaches a server (a stage played offline, every headless run) does not pay for.
constexpr const char* kLibrary = "libcurl.so.4";

struct Curl {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    std::string error;  // why it could not be opened; empty when it was

    bool loaded() const { return error.empty(); }
};

template <typename F>
bool bind(void* library, const char* name, F& to, std::string& error) {
    to = reinterpret_cast<F>(dlsym(library, name));
    if (to == nullptr && error.empty())
        error = std::string(kLibrary) + " has no " + name;
    return to != nullptr;
}

// Opened once (and kept) by whichever thread asks first; libcurl's own set-up runs then.
const Curl& curl() {
    static const Curl loaded = [] {
        Curl c;
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = dlerror();
            c.error = std::string(kLibrary) + " cannot be loaded: " + (why ? why : "unknown");
            engine::logLine("net", c.error);
            return c;
        }
        bind(library, "curl_global_init", c.globalInit, c.error);
        bind(library, "curl_easy_init", c.easyInit, c.error);
        bind(library, "curl_easy_setopt", c.easySetopt, c.error);
        bind(library, "curl_easy_perform", c.easyPerform, c.error);
        bind(library, "curl_easy_getinfo", c.easyGetinfo, c.error);
        bind(library, "curl_easy_cleanup", c.easyCleanup, c.error);
        bind(library, "curl_easy_strerror", c.easyStrerror, c.error);
        if (!c.loaded()) {
            engine::logLine("net", c.error);
            return c;
        }
        c.globalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return loaded;
}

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

bool HttpPost::globalInit() {
    return curl().loaded();
}

HttpPostResult HttpPost::run(const std::string& url, const std::string& body,
                             const HttpPostOptions& options, const std::atomic<bool>& stop) {
    HttpPostResult result;
    const Curl& c = curl();
    if (!c.loaded()) {
        result.kind = HttpPostResult::Kind::NetworkError;
        result.error = c.error;
        return result;
    }
    CURL* handle = c.easyInit();
    if (!handle) {
        result.error = "m_pSendHandle is init fail";
        return result;
    }
    Reply reply;
    reply.limit = options.maxReplyBytes;
    c.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    c.easySetopt(handle, CURLOPT_HEADER, 0L);
    c.easySetopt(handle, CURLOPT_URL, url.c_str());
    c.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    c.easySetopt(handle, CURLOPT_MAXREDIRS, 5L);
    c.easySetopt(handle, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    c.easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easySetopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    c.easySetopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    c.easySetopt(handle, CURLOPT_WRITEFUNCTION, collect);
    c.easySetopt(handle, CURLOPT_WRITEDATA, &reply);
    c.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
    c.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    c.easySetopt(handle, CURLOPT_XFERINFODATA, &stop);
    c.easySetopt(handle, CURLOPT_TIMEOUT, options.timeoutSeconds);
    c.easySetopt(handle, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);

    const CURLcode code = c.easyPerform(handle);
    c.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    c.easyCleanup(handle);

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
        result.error = c.easyStrerror(code);
    return result;
}
