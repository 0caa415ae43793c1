// The event loop is libwebsockets' own: it serves the files, speaks
// WebSocket, and watches each game's pseudo-terminal and a signal
// descriptor (SIGCHLD, SIGTERM, SIGINT) as adopted descriptors, so one poll
// blocks for all of them.
//
// A session is one WebSocket and, unless it was refused, one game. It ends
// when the socket has closed, the game has been reaped and its terminal
// closed, in whichever order those come.
#include "web/server/web_server.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <libwebsockets.h>

#include "web/server/game_process.h"

namespace kvizomat::web {
namespace {

// A visitor sends keys; a message of this size is no typing.
constexpr std::size_t kLargestMessage = 4096;
// Output held for a page that does not keep up; beyond it the page is cut off.
constexpr std::size_t kLargestBacklog = 1 << 20;
constexpr std::size_t kLargestFrame = 16384;
constexpr std::chrono::seconds kStopGrace{3};
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The files of the page: a fixed table, so no part of a request ever
// becomes a path.
struct PageFile {
    std::string_view url;
    std::string_view file;  // in the assets folder; empty: the font
    const char* type;
};
constexpr PageFile kPageFiles[] = {
    {"/", "index.html", "text/html; charset=utf-8"},
    {"/index.html", "index.html", "text/html; charset=utf-8"},
    {"/kvizomat.js", "kvizomat.js", "text/javascript; charset=utf-8"},
    {"/kvizomat.css", "kvizomat.css", "text/css; charset=utf-8"},
    {"/xterm.js", "xterm.js", "text/javascript; charset=utf-8"},
    {"/xterm.css", "xterm.css", "text/css; charset=utf-8"},
    {"/licenses.txt", "licenses.txt", "text/plain; charset=utf-8"},
    {"/DejaVuSansMono.ttf", "", "font/ttf"},
};
constexpr std::string_view kProgramsUrl = "/programs.json";
constexpr std::string_view kPlayUrl = "/play/";

// The commands behind each program, which choose the game folder and start
// the program in it: installed side by side with this server, or where the
// build tree has them.
struct ProgramPlace {
    Program program;
    std::string_view installed;
    std::string_view built;
};
constexpr ProgramPlace kProgramPlaces[] = {
    {Program::Game, "kvizomat", "../launcher/kvizomat"},
    {Program::Setup, "kvizomat-setup", "../launcher/kvizomat-setup"},
    {Program::Editor, "kvizomat-otazky", "../launcher/kvizomat-otazky"},
};

struct Session {
    lws* socket = nullptr;
    lws* terminal = nullptr;  // the adopted master side of the game's pty
    int terminalFd = -1;
    std::optional<GameProcess> process;
    bool reaped = false;
    int exitStatus = 0;
    bool outputEnded = false;
    std::string pending;       // game output not yet sent
    std::size_t messageBytes = 0;
    std::string refusal;       // not empty: sent, then the socket is closed
    bool farewellSent = false;
};

// What a WebSocket carries besides the session: the program asked for, as
// found in the request line.
struct SocketData {
    Session* session;
    Program program;
};

struct HttpData {
    std::array<char, 256> body;
    std::size_t length;
};

class Server {
public:
    Server(const ServerOptions& options, const ServerPlaces& places) : options_(options), places_(places) {}

    int Run();

    static Server& Of(lws* wsi) { return *static_cast<Server*>(lws_context_user(lws_get_context(wsi))); }

    int OnHttp(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t length);
    int OnSocket(lws* wsi, lws_callback_reasons reason, SocketData* data, void* in, std::size_t length);
    int OnTerminal(lws* wsi, lws_callback_reasons reason);
    int OnSignals(lws* wsi, lws_callback_reasons reason);

private:
    bool Accepts(lws* wsi, SocketData* data) const;
    void Open(lws* wsi, SocketData* data);
    int Write(lws* wsi, Session& session);
    void Closed(Session& session);
    void ReadTerminal(Session& session);
    void ReapChildren();
    void Forget(Session& session);
    void StopGames();
    std::size_t GamesRunning() const;
    std::filesystem::path CommandOf(Program program) const;
    std::string ProgramsJson() const;

    ServerOptions options_;
    ServerPlaces places_;
    lws_context* context_ = nullptr;
    lws_vhost* vhost_ = nullptr;
    std::list<Session> sessions_;
    int signals_ = -1;
    bool stopping_ = false;
};

std::string HeaderOf(lws* wsi, lws_token_indexes header) {
    const int length = lws_hdr_total_length(wsi, header);
    if (length <= 0) {
        return {};
    }
    std::string value(static_cast<std::size_t>(length) + 1, '\0');
    if (lws_hdr_copy(wsi, value.data(), length + 1, header) < 0) {
        return {};
    }
    value.resize(static_cast<std::size_t>(length));
    return value;
}

// The host part of a Host header ("127.0.0.1:8025", "[::1]:8025").
std::string HostName(const std::string& host) {
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        return close == std::string::npos ? host : host.substr(1, close - 1);
    }
    return host.substr(0, host.rfind(':'));
}

bool IsLoopbackName(const std::string& name) { return name == "localhost" || IsLoopback(name); }

int HttpCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t length) {
    return Server::Of(wsi).OnHttp(wsi, reason, user, in, length);
}
int SocketCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t length) {
    if (reason == LWS_CALLBACK_PROTOCOL_INIT || reason == LWS_CALLBACK_PROTOCOL_DESTROY) {
        return 0;
    }
    return Server::Of(wsi).OnSocket(wsi, reason, static_cast<SocketData*>(user), in, length);
}
int TerminalCallback(lws* wsi, lws_callback_reasons reason, void*, void*, std::size_t) {
    if (reason == LWS_CALLBACK_PROTOCOL_INIT || reason == LWS_CALLBACK_PROTOCOL_DESTROY) {
        return 0;
    }
    return Server::Of(wsi).OnTerminal(wsi, reason);
}
int SignalsCallback(lws* wsi, lws_callback_reasons reason, void*, void*, std::size_t) {
    if (reason == LWS_CALLBACK_PROTOCOL_INIT || reason == LWS_CALLBACK_PROTOCOL_DESTROY) {
        return 0;
    }
    return Server::Of(wsi).OnSignals(wsi, reason);
}

constexpr const char* kSocketProtocol = "kvizomat";
constexpr const char* kTerminalProtocol = "kvizomat-terminal";
constexpr const char* kSignalsProtocol = "kvizomat-signals";

const lws_protocols kProtocols[] = {
    {"http", HttpCallback, sizeof(HttpData), 0, 0, nullptr, 0},
    {kSocketProtocol, SocketCallback, sizeof(SocketData), kLargestMessage, 0, nullptr, 0},
    {kTerminalProtocol, TerminalCallback, 0, 0, 0, nullptr, 0},
    {kSignalsProtocol, SignalsCallback, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

int Server::OnHttp(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t) {
    auto* data = static_cast<HttpData*>(user);
    switch (reason) {
    case LWS_CALLBACK_HTTP: {
        const std::string_view url(static_cast<const char*>(in));
        if (url == kProgramsUrl) {
            const std::string body = ProgramsJson();
            std::memcpy(data->body.data(), body.data(), std::min(body.size(), data->body.size()));
            data->length = std::min(body.size(), data->body.size());
            std::array<unsigned char, LWS_PRE + 512> headers{};
            unsigned char* start = headers.data() + LWS_PRE;
            unsigned char* at = start;
            if (lws_add_http_common_headers(wsi, HTTP_STATUS_OK, "application/json", data->length, &at,
                                            headers.data() + headers.size()) ||
                lws_finalize_write_http_header(wsi, start, &at, headers.data() + headers.size())) {
                return 1;
            }
            lws_callback_on_writable(wsi);
            return 0;
        }
        for (const PageFile& file : kPageFiles) {
            if (file.url == url) {
                const std::string path = file.file.empty() ? places_.font.string() : (places_.assets / file.file).string();
                const int served = lws_serve_http_file(wsi, path.c_str(), file.type, nullptr, 0);
                if (served < 0 || (served > 0 && lws_http_transaction_completed(wsi))) {
                    return -1;
                }
                return 0;
            }
        }
        lws_return_http_status(wsi, HTTP_STATUS_NOT_FOUND, nullptr);
        return lws_http_transaction_completed(wsi) ? -1 : 0;
    }
    case LWS_CALLBACK_HTTP_WRITEABLE: {
        std::array<unsigned char, LWS_PRE + sizeof(HttpData::body)> out{};
        std::memcpy(out.data() + LWS_PRE, data->body.data(), data->length);
        if (lws_write(wsi, out.data() + LWS_PRE, data->length, LWS_WRITE_HTTP_FINAL) < 0) {
            return -1;
        }
        return lws_http_transaction_completed(wsi) ? -1 : 0;
    }
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
        // A WebSocket that names no protocol lands here: not ours.
        return 1;
    default:
        return lws_callback_http_dummy(wsi, reason, user, nullptr, 0);
    }
}

// The page's own origin only: a page elsewhere must not drive a game here.
// On loopback the host must be a loopback name too, or a foreign site could
// reach the server through a name it re-points at 127.0.0.1.
bool Server::Accepts(lws* wsi, SocketData* data) const {
    const std::string origin = HeaderOf(wsi, WSI_TOKEN_ORIGIN);
    const std::string host = HeaderOf(wsi, WSI_TOKEN_HOST);
    if (host.empty() || origin != "http://" + host) {
        return false;
    }
    if (IsLoopback(options_.address) && !IsLoopbackName(HostName(host))) {
        return false;
    }
    const std::string url = HeaderOf(wsi, WSI_TOKEN_GET_URI);
    if (!url.starts_with(kPlayUrl)) {
        return false;
    }
    const std::optional<Program> program = ProgramNamed(std::string_view(url).substr(kPlayUrl.size()));
    if (!program || std::find(options_.programs.begin(), options_.programs.end(), *program) == options_.programs.end()) {
        return false;
    }
    data->program = *program;
    return true;
}

std::size_t Server::GamesRunning() const {
    return static_cast<std::size_t>(std::count_if(sessions_.begin(), sessions_.end(), [](const Session& session) {
        return session.socket != nullptr && session.process && !session.reaped;
    }));
}

void Server::Open(lws* wsi, SocketData* data) {
    Session& session = sessions_.emplace_back();
    session.socket = wsi;
    data->session = &session;
    if (GamesRunning() >= static_cast<std::size_t>(options_.maxGames)) {
        session.refusal = "Na tomto serveri sa už hrá " + std::to_string(options_.maxGames) +
                          " hier naraz, viac ich nedovolí. Skúste to o chvíľu znova.";
        lws_callback_on_writable(wsi);
        return;
    }
    GameLaunch launch{CommandOf(data->program), options_.folder};
    if (std::optional<GameProcess> started = GameProcess::Start(launch)) {
        session.process.emplace(std::move(*started));
    } else {
        session.refusal = "Hru sa nepodarilo spustiť.";
        lws_callback_on_writable(wsi);
        return;
    }
    lws_adopt_desc_t adopt{};
    adopt.vh = vhost_;
    adopt.type = LWS_ADOPT_RAW_FILE_DESC;
    adopt.fd.filefd = session.process->Terminal();
    adopt.vh_prot_name = kTerminalProtocol;
    adopt.opaque = &session;
    session.terminalFd = session.process->Terminal();
    // From here on libwebsockets closes the descriptor with its wsi.
    session.terminal = lws_adopt_descriptor_vhost_via_info(&adopt);
    session.process->ReleaseTerminal();
    if (session.terminal == nullptr) {
        session.terminalFd = -1;
        session.outputEnded = true;
        session.process->HangUp();
    }
}

int Server::Write(lws* wsi, Session& session) {
    if (!session.refusal.empty() || (session.outputEnded && session.reaped && session.pending.empty())) {
        if (session.farewellSent) {
            const std::string_view reason = session.refusal.empty() ? "ended" : "refused";
            lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL,
                             reinterpret_cast<unsigned char*>(const_cast<char*>(reason.data())), reason.size());
            return -1;
        }
        const std::string message = session.refusal.empty()
                                        ? R"({"type":"ended","status":)" + std::to_string(session.exitStatus) + "}"
                                        : R"({"type":"refused","text":")" + session.refusal + R"("})";
        std::vector<unsigned char> frame(LWS_PRE + message.size());
        std::memcpy(frame.data() + LWS_PRE, message.data(), message.size());
        if (lws_write(wsi, frame.data() + LWS_PRE, message.size(), LWS_WRITE_TEXT) < 0) {
            return -1;
        }
        session.farewellSent = true;
        lws_callback_on_writable(wsi);
        return 0;
    }
    if (session.pending.empty()) {
        return 0;
    }
    const std::size_t count = std::min(session.pending.size(), kLargestFrame);
    std::vector<unsigned char> frame(LWS_PRE + count);
    std::memcpy(frame.data() + LWS_PRE, session.pending.data(), count);
    if (lws_write(wsi, frame.data() + LWS_PRE, count, LWS_WRITE_BINARY) < 0) {
        return -1;
    }
    session.pending.erase(0, count);
    if (!session.pending.empty() || (session.outputEnded && session.reaped)) {
        lws_callback_on_writable(wsi);
    }
    return 0;
}

int Server::OnSocket(lws* wsi, lws_callback_reasons reason, SocketData* data, void* in, std::size_t length) {
    switch (reason) {
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
        return stopping_ || !Accepts(wsi, data) ? 1 : 0;
    case LWS_CALLBACK_ESTABLISHED:
        Open(wsi, data);
        return 0;
    case LWS_CALLBACK_RECEIVE: {
        Session& session = *data->session;
        session.messageBytes += length;
        if (session.messageBytes > kLargestMessage || lws_remaining_packet_payload(wsi) > kLargestMessage) {
            const std::string_view reason_text = "message too large";
            lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE,
                             reinterpret_cast<unsigned char*>(const_cast<char*>(reason_text.data())),
                             reason_text.size());
            return -1;
        }
        if (lws_is_final_fragment(wsi)) {
            session.messageBytes = 0;
        }
        // Keys only ever go to the game's terminal, as typed; what does not
        // fit in its input queue is dropped like keys typed into a full one.
        if (session.terminalFd >= 0 && session.process && !session.reaped && length > 0) {
            [[maybe_unused]] const ssize_t written = ::write(session.terminalFd, in, length);
        }
        return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE:
        return data->session ? Write(wsi, *data->session) : -1;
    case LWS_CALLBACK_CLOSED:
        if (data->session) {
            Closed(*data->session);
            data->session = nullptr;
        }
        return 0;
    default:
        return 0;
    }
}

// The visitor left: the game hangs up as at a closed terminal, and its
// slot is free at once; it is reaped when it has gone.
void Server::Closed(Session& session) {
    session.socket = nullptr;
    if (session.process && !session.reaped) {
        session.process->HangUp();
    }
    if (session.terminal != nullptr) {
        lws_set_timeout(session.terminal, PENDING_TIMEOUT_KILLED_BY_PARENT, LWS_TO_KILL_ASYNC);
    }
    Forget(session);
}

void Server::ReadTerminal(Session& session) {
    std::array<char, 8192> buffer;
    for (;;) {
        const ssize_t count = ::read(session.terminalFd, buffer.data(), buffer.size());
        if (count > 0) {
            session.pending.append(buffer.data(), static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
            break;
        }
        // EIO: every holder of the terminal's other side has gone.
        session.outputEnded = true;
        break;
    }
    if (session.socket == nullptr) {
        session.pending.clear();
    } else if (session.pending.size() > kLargestBacklog) {
        session.pending.clear();
        lws_set_timeout(session.socket, PENDING_TIMEOUT_KILLED_BY_PARENT, LWS_TO_KILL_ASYNC);
    } else {
        lws_callback_on_writable(session.socket);
    }
}

int Server::OnTerminal(lws* wsi, lws_callback_reasons reason) {
    auto* session = static_cast<Session*>(lws_get_opaque_user_data(wsi));
    if (session == nullptr) {
        return 0;
    }
    switch (reason) {
    case LWS_CALLBACK_RAW_RX_FILE:
        ReadTerminal(*session);
        return session->outputEnded ? -1 : 0;
    case LWS_CALLBACK_RAW_CLOSE_FILE:
        session->terminal = nullptr;
        session->terminalFd = -1;
        session->outputEnded = true;
        lws_set_opaque_user_data(wsi, nullptr);
        if (session->socket != nullptr) {
            lws_callback_on_writable(session->socket);
        }
        Forget(*session);
        return 0;
    default:
        return 0;
    }
}

int Server::OnSignals(lws*, lws_callback_reasons reason) {
    if (reason != LWS_CALLBACK_RAW_RX_FILE) {
        return 0;
    }
    signalfd_siginfo info{};
    while (::read(signals_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        if (info.ssi_signo == SIGCHLD) {
            ReapChildren();
        } else {
            stopping_ = true;
            lws_cancel_service(context_);
        }
    }
    return 0;
}

void Server::ReapChildren() {
    int status = 0;
    pid_t pid = 0;
    while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
        for (Session& session : sessions_) {
            if (session.process && session.process->Pid() == pid) {
                session.reaped = true;
                session.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                if (session.socket != nullptr) {
                    lws_callback_on_writable(session.socket);
                }
                Forget(session);
                break;
            }
        }
    }
}

// Drops a session that nothing refers to any more.
void Server::Forget(Session& session) {
    if (session.socket != nullptr || session.terminal != nullptr || (session.process && !session.reaped)) {
        return;
    }
    sessions_.remove_if([&](const Session& other) { return &other == &session; });
}

std::filesystem::path Server::CommandOf(Program program) const {
    for (const ProgramPlace& place : kProgramPlaces) {
        if (place.program == program) {
            const std::filesystem::path installed = places_.programs / place.installed;
            if (access(installed.c_str(), X_OK) == 0) {
                return installed;
            }
            return (places_.programs / place.built).lexically_normal();
        }
    }
    return {};
}

std::string Server::ProgramsJson() const {
    std::string json = R"({"programs":[)";
    for (std::size_t index = 0; index < options_.programs.size(); ++index) {
        json += (index == 0 ? "\"" : ",\"") + std::string(NameOf(options_.programs[index])) + "\"";
    }
    return json + "]}";
}

// Every game hangs up; those that do not end within the grace are killed.
void Server::StopGames() {
    for (Session& session : sessions_) {
        if (session.process && !session.reaped) {
            session.process->HangUp();
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    auto running = [&] {
        return std::any_of(sessions_.begin(), sessions_.end(),
                           [](const Session& session) { return session.process && !session.reaped; });
    };
    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    while (running() && std::chrono::steady_clock::now() < deadline) {
        ReapChildren();
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
        timespec wait{static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
        if (running() && left.count() > 0) {
            sigtimedwait(&childSignal, nullptr, &wait);
        }
    }
    for (Session& session : sessions_) {
        if (session.process && !session.reaped) {
            session.process->Kill();
            waitpid(session.process->Pid(), nullptr, 0);
            session.reaped = true;
        }
    }
}

int Server::Run() {
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&handled, signal);
    }
    sigprocmask(SIG_BLOCK, &handled, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    signals_ = signalfd(-1, &handled, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signals_ < 0) {
        std::cerr << "kvizomat-web: no signal descriptor: " << std::strerror(errno) << "\n";
        return 1;
    }

    lws_set_log_level(LLL_ERR, nullptr);
    lws_context_creation_info info{};
    info.port = options_.port;
    info.iface = options_.address.c_str();
    info.protocols = kProtocols;
    info.user = this;
    info.options = LWS_SERVER_OPTION_VALIDATE_UTF8 | LWS_SERVER_OPTION_EXPLICIT_VHOSTS;
    if (options_.address.find(':') == std::string::npos && options_.address != "0.0.0.0") {
        info.options |= LWS_SERVER_OPTION_DISABLE_IPV6;
    }
    info.vhost_name = "kvizomat";
    context_ = lws_create_context(&info);
    if (context_ == nullptr) {
        std::cerr << "kvizomat-web: cannot start the server\n";
        return 1;
    }
    vhost_ = lws_create_vhost(context_, &info);
    if (vhost_ == nullptr) {
        std::cerr << "kvizomat-web: cannot listen on " << options_.address << ":" << options_.port << "\n";
        lws_context_destroy(context_);
        return 1;
    }
    lws_adopt_desc_t adopt{};
    adopt.vh = vhost_;
    adopt.type = LWS_ADOPT_RAW_FILE_DESC;
    adopt.fd.filefd = signals_;
    adopt.vh_prot_name = kSignalsProtocol;
    if (lws_adopt_descriptor_vhost_via_info(&adopt) == nullptr) {
        std::cerr << "kvizomat-web: cannot watch signals\n";
        lws_context_destroy(context_);
        return 1;
    }

    const int port = lws_get_vhost_listen_port(vhost_);
    const bool everywhere = options_.address == "0.0.0.0" || options_.address == "::";
    const std::string shown = options_.address.find(':') != std::string::npos ? "[" + options_.address + "]" : options_.address;
    if (everywhere) {
        std::cout << "kvizomat-web: listening on every address of this machine, port " << port
                  << "\nOpen http://<this machine's address>:" << port << "/ in a web browser.";
    } else {
        std::cout << "kvizomat-web: listening on " << shown << ":" << port << "\nOpen http://" << shown << ":" << port
                  << "/ in a web browser.";
    }
    std::cout << " Ctrl+C stops the server." << std::endl;

    while (!stopping_) {
        if (lws_service(context_, 0) < 0) {
            break;
        }
    }
    StopGames();
    lws_context_destroy(context_);
    return 0;
}

}  // namespace

ServerPlaces FindPlaces(const std::filesystem::path& serverExecutable) {
    const std::filesystem::path folder = serverExecutable.parent_path();
    ServerPlaces places;
    places.programs = folder;
    places.font = kFontPath;
    const std::filesystem::path installed = folder / ".." / "share" / "kvizomat" / "web";
    places.assets = std::filesystem::exists(installed / "index.html") ? installed.lexically_normal() : folder / "assets";
    return places;
}

int Serve(const ServerOptions& options, const ServerPlaces& places) {
    Server server(options, places);
    return server.Run();
}

}  // namespace kvizomat::web
