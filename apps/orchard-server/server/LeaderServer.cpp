// The HTTP side of the leaderboard server, on cpp-httplib.
#include "server/LeaderServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include "engine/Log.h"
#include "server/RateLimiter.h"
#include "server/WireProtocol.h"

namespace server {

namespace {

// Turns HTTP posts into calls on a LeaderStore and writes the answers back as plain text. A routed
// request first passes the rate limiter, then a handler parses the body, calls the store and
// builds the reply, and the logger writes the outcome. These steps share requestNote, which the
// pre-routing hook clears so that an earlier request on the same worker can't show up in the line.
// bind() must succeed before run(); start() does both, with run() on a thread that stop() joins.
constexpr const char* kTag = "server";
constexpr const char* kText = "text/plain";

// Why the request on this worker thread was refused, for its log line. The handler and the
// logger of one request run on the same worker thread, one after the other.
thread_local std::string requestNote;

// Sets the log note to the same text the client gets, so a caller that wants more detail in the
// log must overwrite requestNote after this call.
void refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", kText);
    requestNote = reason;
}

}  // namespace

struct LeaderServer::Impl {
    Impl(LeaderStore& s, const ServerConfig& c)
        : store(s), config(c), limiter(c.ratePerSecond, c.rateBurst) {}

    void handleLogin(const httplib::Request& req, httplib::Response& res) {
        auto parsed = parseLogin(req.body);
        if (!parsed.request)
            return refuse(res, 400, parsed.error);
        try {
            const int id = store.createPlayer(parsed.request->name);
            res.set_content(loginReply(id, parsed.request->name), kText);
            requestNote = "login";
        } catch (const StoreError& e) {
            // The client gets a fixed phrase while the store's own message goes to the log; the
            // order matters, because refuse() writes the note too.
            refuse(res, 503, "storage unavailable");
            requestNote = e.what();
        }
    }

    void handleTop(const httplib::Request& req, httplib::Response& res) {
        auto parsed = parseTop(req.body);
        if (!parsed.request)
            return refuse(res, 400, parsed.error);
        const TopRequest& r = *parsed.request;
        try {
            bool known = false;
            // An unregistered id is not refused: nothing is stored, known comes back false, and
            // the client still gets the head of the board.
            const BoardView view = store.postAndTop(r.playerId, r.board, r.value, kTopRows, known);
            res.set_content(topReply(r.board, view), kText);
            requestNote = std::string(boardName(r.board)) + (known ? "" : ", unknown player");
        } catch (const StoreError& e) {
            refuse(res, 503, "storage unavailable");
            requestNote = e.what();
        }
    }

    LeaderStore& store;
    ServerConfig config;
    // Filled by the socket options callback during bind(). The library owns and closes this
    // descriptor.
    int listenSocket = -1;
    RateLimiter limiter;
    httplib::Server http;
};

LeaderServer::LeaderServer(LeaderStore& store, const ServerConfig& config)
    : impl_(std::make_unique<Impl>(store, config)) {
    // The lambdas keep a reference to the heap-allocated Impl, whose address is fixed and whose
    // http member holds them.
    Impl& m = *impl_;
    const int threads = std::max(config.threads, 1);
    m.http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m.http.set_payload_max_length(kMaxBodyBytes);
    // The library listens with a backlog of 5, too short for a burst of clients that each
    // open a fresh connection: the socket is kept so bind() can lengthen it.
    m.http.set_socket_options([&m](int sock) {
        const int yes = 1;
        // Installing this callback replaces the library's default socket options, so address reuse
        // has to be requested here for a quick restart on the same port.
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m.listenSocket = sock;
    });
    m.http.set_pre_routing_handler([&m](const httplib::Request& req, httplib::Response& res) {
        requestNote.clear();
        if (m.limiter.allow(req.remote_addr))
            return httplib::Server::HandlerResponse::Unhandled;
        refuse(res, 429, "rate limit");
        return httplib::Server::HandlerResponse::Handled;
    });
    m.http.Post("/login", [&m](const httplib::Request& req, httplib::Response& res) {
        m.handleLogin(req, res);
    });
    m.http.Post("/top", [&m](const httplib::Request& req, httplib::Response& res) {
        m.handleTop(req, res);
    });
    // The body limit answers 413; the protocol refuses every bad request with 400.
    m.http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (res.status == 413) {
                refuse(res, 400, "body larger than " + std::to_string(kMaxBodyBytes) + " bytes");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        }));
    m.http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        engine::logFormat(kTag, "%s %s from %s: %d, %zu bytes%s%s", req.method.c_str(),
                          req.path.c_str(), req.remote_addr.c_str(), res.status, req.body.size(),
                          requestNote.empty() ? "" : ", ", requestNote.c_str());
    });
}

LeaderServer::~LeaderServer() {
    stop();
}

int LeaderServer::bind() {
    const ServerConfig& c = impl_->config;
    if (c.port == 0) {
        port_ = impl_->http.bind_to_any_port(c.host);
    } else {
        port_ = impl_->http.bind_to_port(c.host, c.port) ? c.port : -1;
    }
    // The library has already called listen() when the bind succeeds; a second call only changes
    // the backlog, which the kernel caps at its own limit.
    if (port_ >= 0 && impl_->listenSocket >= 0)
        ::listen(impl_->listenSocket, SOMAXCONN);
    return port_;
}

void LeaderServer::run() {
    impl_->http.listen_after_bind();
}

int LeaderServer::start() {
    // Binding on the caller's thread makes the port, or the failure, known before the serving
    // thread exists.
    if (bind() < 0)
        return -1;
    thread_ = std::thread([this] { run(); });
    return port_;
}

void LeaderServer::stop() {
    impl_->http.stop();
    // There is a thread to join only after start(). When run() was called directly, or on a second
    // stop() such as the destructor's, this is skipped.
    if (thread_.joinable())
        thread_.join();
}

}  // namespace server
