// The event loop is libwebsockets' own: it serves the files, speaks
// WebSocket, and watches each game's pseudo-terminal and a signal
// descriptor (SIGCHLD, SIGTERM, SIGINT) as adopted descriptors, so one poll
// blocks for all of them.
//
// A session is one WebSocket and, unless it was refused, one game. It ends
// when the socket has closed, the game has been reaped and its terminal
// closed, in whichever order those come.
#include "web/server/web_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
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
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include <libwebsockets.h>

#include "common/console/messages.h"
#include "launcher/game_folder.h"
#include "web/server/game_process.h"
#include "web/server/origin_policy.h"
#include "web/server/page_files.h"

namespace kvizomat::web {
namespace {

// A visitor sends keys; a message of this size is no typing.
constexpr std::size_t kLargestMessage = 4096;
// Output held for a page that does not keep up; beyond it the page is cut off.
constexpr std::size_t kLargestBacklog = 1 << 20;
constexpr std::size_t kLargestFrame = 16384;
constexpr std::chrono::seconds kStopGrace{3};
// A page whose network vanished sends no FIN: a socket silent this long is
// pinged, and hung up when no answer comes, so its game slot is free again
// within half a minute.
constexpr std::uint16_t kPingAfterSeconds = 10;
constexpr std::uint16_t kHangUpAfterSeconds = 25;
constexpr int kKeepAliveIdleSeconds = 10;
constexpr int kKeepAliveIntervalSeconds = 5;
constexpr int kKeepAliveProbes = 3;
// Descriptors the server holds besides its connections and games' terminals:
// the standard three, the listener, the signal descriptor, libwebsockets'
// own, and the two a starting game's forkpty opens at once.
constexpr rlim_t kReservedDescriptors = 24;
// Out of descriptors (or kernel memory): accept again only after this.
constexpr lws_usec_t kAcceptBackOffUs = 1000 * LWS_US_PER_MS;
// Sent with every file of the page: no other site may frame it, and it
// loads nothing but its own files.
constexpr std::string_view kPageHeaders =
    "content-security-policy: default-src 'self'; style-src 'self' 'unsafe-inline'; connect-src 'self' ws: wss:; "
    "frame-ancestors 'self'; "
    "base-uri 'none'; form-action 'none'\r\n"
    "x-frame-options: SAMEORIGIN\r\n"
    "x-content-type-options: nosniff\r\n"
    "referrer-policy: no-referrer\r\n";

// The WebAssembly page compiles its module and registers a service worker;
// it still loads nothing but its own files and no other site frames it.
constexpr std::string_view kBrowserBuildHeaders =
    "content-security-policy: default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
    "style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; connect-src 'self'; worker-src 'self'; "
    "manifest-src 'self'; frame-ancestors 'self'; base-uri 'none'; form-action 'none'\r\n"
    "x-frame-options: SAMEORIGIN\r\n"
    "x-content-type-options: nosniff\r\n"
    "referrer-policy: no-referrer\r\n";
constexpr std::string_view kBrowserBuildRoot = "/offline";
constexpr std::string_view kProgramsUrl = "/programs.json";
constexpr std::string_view kPlayUrl = "/play/";

// The commands behind each program, which choose the game folder and start
// the program in it: installed side by side with this server, or where the
// build tree has them.
// A visitor is not the machine's owner: setup asks for a set password
// before anything can be changed, "Reset do normalu" included.
struct ProgramPlace {
    Program program;
    std::string_view installed;
    std::string_view built;
    std::string_view argument;  // empty: none
};
constexpr ProgramPlace kProgramPlaces[] = {
    {Program::Game, "kvizomat", "../launcher/kvizomat", ""},
    {Program::Setup, "kvizomat-setup", "../launcher/kvizomat-setup", "--password-first"},
    {Program::Editor, "kvizomat-otazky", "../launcher/kvizomat-otazky", ""},
};

struct Session {
    Program program = Program::Game;
    lws* socket = nullptr;
    lws* terminal = nullptr;  // the adopted master side of the game's pty
    int terminalFd = -1;
    std::optional<GameProcess> process;
    bool reaped = false;
    int exitStatus = 0;
    bool outputEnded = false;
    std::string pending;  // game output not yet sent
    std::size_t messageBytes = 0;
    std::string refusal;  // not empty: its JSON fields sent, then the socket is closed
    bool farewellSent = false;
    int pongsOwed = 0;
};

// What a WebSocket carries besides the session: the program asked for, as
// found in the request line.
struct SocketData {
    Session* session;
    Program program;
};

// Raw memory that libwebsockets zeroes: plain members only. The body is
// one of the page's files, held by the server, or the programs list.
struct HttpData {
    const std::string* file;
    std::size_t sent;
    std::array<char, 256> small;
    std::size_t smallLength;
};
constexpr std::size_t kLargestHttpChunk = 16384;

class Server {
public:
    Server(const ServerOptions& options, const ServerPlaces& places) : options_(options), places_(places) {}

    int Run();

    static Server& Of(lws* wsi) { return *static_cast<Server*>(lws_context_user(lws_get_context(wsi))); }

    int OnHttp(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t length);
    int OnSocket(lws* wsi, lws_callback_reasons reason, SocketData* data, void* in, std::size_t length);
    int OnTerminal(lws* wsi, lws_callback_reasons reason);
    int OnSignals(lws* wsi, lws_callback_reasons reason);
    int OnListener(lws* wsi, lws_callback_reasons reason);
    void Dropped(lws* wsi);

private:
    bool Listen();
    void AcceptWaiting();
    void PauseAccepting(lws_usec_t backOff);
    std::optional<std::string> PageUrl(std::string_view url) const;
    bool Accepts(lws* wsi, SocketData* data) const;
    void Open(lws* wsi, SocketData* data);
    int Write(lws* wsi, Session& session);
    void Closed(Session& session);
    void ReadTerminal(Session& session);
    void ReapChildren();
    void Forget(Session& session);
    void StopGames();
    std::size_t GamesRunning() const;
    GameLaunch LaunchOf(Program program) const;
    std::optional<launcher::FolderProblem> FolderProblemFor(Program program);
    std::string ProgramsJson() const;

    ServerOptions options_;
    ServerPlaces places_;
    lws_context* context_ = nullptr;
    lws_vhost* vhost_ = nullptr;
    std::list<Session> sessions_;
    int signals_ = -1;
    bool stopping_ = false;
    int listenFd_ = -1;
    int listenPort_ = 0;
    lws* listener_ = nullptr;
    bool accepting_ = true;
    bool outOfDescriptors_ = false;
    // When each condition was last said: once a minute at most, however
    // often it comes back.
    std::optional<std::chrono::steady_clock::time_point> capSaid_;
    std::optional<std::chrono::steady_clock::time_point> descriptorsSaid_;
    std::optional<std::chrono::steady_clock::time_point> folderSaid_;
    std::size_t connectionCap_ = 0;
    std::unordered_set<lws*> connections_;
    OriginPolicy policy_;
    PageFiles pages_;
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

int HttpCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t length) {
    if (reason == LWS_CALLBACK_WSI_DESTROY) {
        Server::Of(wsi).Dropped(wsi);
        return 0;
    }
    return Server::Of(wsi).OnHttp(wsi, reason, user, in, length);
}
int SocketCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t length) {
    if (reason == LWS_CALLBACK_PROTOCOL_INIT || reason == LWS_CALLBACK_PROTOCOL_DESTROY) {
        return 0;
    }
    if (reason == LWS_CALLBACK_WSI_DESTROY) {
        Server::Of(wsi).Dropped(wsi);
        return 0;
    }
    return Server::Of(wsi).OnSocket(wsi, reason, static_cast<SocketData*>(user), in, length);
}
// The internal protocols are for descriptors the server adopts itself; a
// WebSocket that asks for one of them is refused before it is one.
template <int (Server::*Handle)(lws*, lws_callback_reasons)>
int InternalCallback(lws* wsi, lws_callback_reasons reason, void*, void*, std::size_t) {
    if (reason == LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION) {
        return 1;
    }
    if (reason == LWS_CALLBACK_PROTOCOL_INIT || reason == LWS_CALLBACK_PROTOCOL_DESTROY) {
        return 0;
    }
    return (Server::Of(wsi).*Handle)(wsi, reason);
}

// A page's folder asked for without its slash: its relative addresses
// need it.
int RedirectTo(lws* wsi, const std::string& to) {
    std::array<unsigned char, LWS_PRE + 512> headers{};
    unsigned char* at = headers.data() + LWS_PRE;
    if (lws_http_redirect(wsi, HTTP_STATUS_MOVED_PERMANENTLY, reinterpret_cast<const unsigned char*>(to.c_str()),
                          static_cast<int>(to.size()), &at, headers.data() + headers.size()) < 0) {
        return -1;
    }
    return lws_http_transaction_completed(wsi) ? -1 : 0;
}

constexpr const char* kSocketProtocol = "kvizomat";
constexpr const char* kTerminalProtocol = "kvizomat-terminal";
constexpr const char* kSignalsProtocol = "kvizomat-signals";
constexpr const char* kListenerProtocol = "kvizomat-listener";

const lws_protocols kProtocols[] = {
    {"http", HttpCallback, sizeof(HttpData), 0, 0, nullptr, 0},
    {kSocketProtocol, SocketCallback, sizeof(SocketData), kLargestMessage, 0, nullptr, 0},
    {kTerminalProtocol, InternalCallback<&Server::OnTerminal>, 0, 0, 0, nullptr, 0},
    {kSignalsProtocol, InternalCallback<&Server::OnSignals>, 0, 0, 0, nullptr, 0},
    {kListenerProtocol, InternalCallback<&Server::OnListener>, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// The game's screens and tone announcements repeat themselves: deflated,
// a game costs a fraction of its bytes on the wire.
const lws_extension kExtensions[] = {
    {"permessage-deflate", lws_extension_callback_pm_deflate, "permessage-deflate; client_max_window_bits"},
    {nullptr, nullptr, nullptr},
};

const lws_retry_bo_t kIdlePolicy = {
    .retry_ms_table = nullptr,
    .retry_ms_table_count = 0,
    .conceal_count = 0,
    .secs_since_valid_ping = kPingAfterSeconds,
    .secs_since_valid_hangup = kHangUpAfterSeconds,
    .jitter_percent = 0,
};

int Server::OnHttp(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t) {
    auto* data = static_cast<HttpData*>(user);
    switch (reason) {
    case LWS_CALLBACK_HTTP_CONFIRM_UPGRADE:
        // HTTP/1.1 and WebSocket only: an h2c upgrade is not taken.
        return std::string_view(static_cast<const char*>(in)) == "websocket" ? 0 : 1;
    case LWS_CALLBACK_HTTP: {
        const std::optional<std::string> page = PageUrl(static_cast<const char*>(in));
        if (!page) {
            lws_return_http_status(wsi, HTTP_STATUS_NOT_FOUND, nullptr);
            return lws_http_transaction_completed(wsi) ? -1 : 0;
        }
        if (page->empty()) {
            return RedirectTo(wsi, options_.basePath + "/");
        }
        const std::string_view url = *page;
        if (url == kBrowserBuildRoot) {
            return RedirectTo(wsi, options_.basePath + std::string(kBrowserBuildRoot) + "/");
        }
        std::array<unsigned char, LWS_PRE + 2048> headers{};
        unsigned char* start = headers.data() + LWS_PRE;
        unsigned char* at = start;
        unsigned char* end = headers.data() + headers.size();
        if (url == kProgramsUrl) {
            const std::string body = ProgramsJson();
            data->file = nullptr;
            data->smallLength = std::min(body.size(), data->small.size());
            std::memcpy(data->small.data(), body.data(), data->smallLength);
            if (lws_add_http_common_headers(wsi, HTTP_STATUS_OK, "application/json", data->smallLength, &at, end) ||
                lws_finalize_write_http_header(wsi, start, &at, end)) {
                return 1;
            }
            lws_callback_on_writable(wsi);
            return 0;
        }
        const PageFile* file = pages_.Find(url);
        if (file == nullptr) {
            lws_return_http_status(wsi, HTTP_STATUS_NOT_FOUND, nullptr);
            return lws_http_transaction_completed(wsi) ? -1 : 0;
        }
        std::array<char, 64> version{};
        const char* asked = lws_get_urlarg_by_name(wsi, "v=", version.data(), static_cast<int>(version.size()));
        const PageAnswer answer = PageFiles::Answer(*file, HeaderOf(wsi, WSI_TOKEN_HTTP_ACCEPT_ENCODING),
                                                    HeaderOf(wsi, WSI_TOKEN_HTTP_IF_NONE_MATCH), asked ? asked : "");
        const std::string extra =
            answer.headers + std::string(file->browserBuild ? kBrowserBuildHeaders : kPageHeaders);
        // A 304 names no length: it would be the file's, not its own.
        const lws_filepos_t length = answer.body ? answer.body->size() : LWS_ILLEGAL_HTTP_CONTENT_LEN;
        if (lws_add_http_common_headers(wsi, static_cast<unsigned int>(answer.status), file->type.c_str(), length, &at,
                                        end)) {
            return 1;
        }
        // The added lines go in one by one, as "name:" and value.
        for (std::size_t line = 0; line < extra.size();) {
            const std::size_t close = extra.find("\r\n", line);
            const std::size_t colon = extra.find(':', line);
            const std::string name = extra.substr(line, colon + 1 - line);
            const std::string value = extra.substr(colon + 2, close - colon - 2);
            if (lws_add_http_header_by_name(wsi, reinterpret_cast<const unsigned char*>(name.c_str()),
                                            reinterpret_cast<const unsigned char*>(value.data()),
                                            static_cast<int>(value.size()), &at, end)) {
                return 1;
            }
            line = close + 2;
        }
        if (lws_finalize_write_http_header(wsi, start, &at, end)) {
            return 1;
        }
        if (answer.body == nullptr) {
            return lws_http_transaction_completed(wsi) ? -1 : 0;
        }
        data->file = answer.body;
        data->sent = 0;
        lws_callback_on_writable(wsi);
        return 0;
    }
    case LWS_CALLBACK_HTTP_WRITEABLE: {
        const char* from = data->file ? data->file->data() : data->small.data();
        const std::size_t total = data->file ? data->file->size() : data->smallLength;
        const std::size_t count = std::min(total - data->sent, kLargestHttpChunk);
        const bool last = data->sent + count == total;
        std::array<unsigned char, LWS_PRE + kLargestHttpChunk> out{};
        std::memcpy(out.data() + LWS_PRE, from + data->sent, count);
        if (lws_write(wsi, out.data() + LWS_PRE, count, last ? LWS_WRITE_HTTP_FINAL : LWS_WRITE_HTTP) < 0) {
            return -1;
        }
        data->sent += count;
        if (!last) {
            lws_callback_on_writable(wsi);
            return 0;
        }
        return lws_http_transaction_completed(wsi) ? -1 : 0;
    }
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
        // A WebSocket that names no protocol lands here: not ours.
        return 1;
    default: return lws_callback_http_dummy(wsi, reason, user, nullptr, 0);
    }
}

bool Due(std::optional<std::chrono::steady_clock::time_point>& said) {
    constexpr std::chrono::minutes kQuietFor{1};
    const auto now = std::chrono::steady_clock::now();
    if (said && now - *said < kQuietFor) {
        return false;
    }
    said = now;
    return true;
}

launcher::FolderUse UseOf(Program program) {
    switch (program) {
    case Program::Game: return launcher::FolderUse::Game;
    case Program::Setup: return launcher::FolderUse::Settings;
    case Program::Editor: return launcher::FolderUse::Editor;
    }
    return launcher::FolderUse::Game;
}

// What the page is told of a folder that fails the check: the fault and the
// error number, never the check's line, whose fix is typed at the server.
std::string FaultFields(const launcher::FolderProblem& problem) {
    using launcher::FolderFault;
    std::string_view name = "folder";
    switch (problem.fault) {
    case FolderFault::Folder: name = "folder"; break;
    case FolderFault::FolderNotWritable: name = "folder-not-writable"; break;
    case FolderFault::SettingsMissing: name = "settings-missing"; break;
    case FolderFault::SettingsUnusable: name = "settings-unusable"; break;
    case FolderFault::HallOfFameMissing: name = "hall-of-fame-missing"; break;
    case FolderFault::HallOfFameUnusable: name = "hall-of-fame-unusable"; break;
    }
    return R"("fault":")" + std::string(name) + R"(","error":)" + std::to_string(problem.status);
}

// An end by an error number (the programs' file faults); not a planned end
// (0), a missing terminal (1), an internal fault (70), a failed start (126,
// 127) or a signal (128 and above).
bool FileFaultStatus(int status) { return status >= 2 && status < 126 && status != 70; }

// The page's own origin only: a page elsewhere must not drive a game here,
// nor one that reaches this server through a name re-pointed at it.
bool Server::Accepts(lws* wsi, SocketData* data) const {
    if (!AcceptsUpgrade(policy_, HeaderOf(wsi, WSI_TOKEN_HOST), HeaderOf(wsi, WSI_TOKEN_ORIGIN))) {
        return false;
    }
    const std::optional<std::string> url = PageUrl(HeaderOf(wsi, WSI_TOKEN_GET_URI));
    if (!url || !url->starts_with(kPlayUrl)) {
        return false;
    }
    const std::optional<Program> program = ProgramNamed(std::string_view(*url).substr(kPlayUrl.size()));
    if (!program ||
        std::find(options_.programs.begin(), options_.programs.end(), *program) == options_.programs.end()) {
        return false;
    }
    data->program = *program;
    return true;
}

// The request's path below the base path; "" for the base path itself
// without its slash, nothing for a path elsewhere.
std::optional<std::string> Server::PageUrl(std::string_view url) const {
    if (options_.basePath.empty()) {
        return std::string(url);
    }
    if (url == options_.basePath) {
        return std::string();
    }
    if (!url.starts_with(options_.basePath) || url.substr(options_.basePath.size()).front() != '/') {
        return std::nullopt;
    }
    return std::string(url.substr(options_.basePath.size()));
}

std::size_t Server::GamesRunning() const {
    return static_cast<std::size_t>(std::count_if(sessions_.begin(), sessions_.end(), [](const Session& session) {
        return session.socket != nullptr && session.process && !session.reaped;
    }));
}

void Server::Open(lws* wsi, SocketData* data) {
    Session& session = sessions_.emplace_back();
    session.socket = wsi;
    session.program = data->program;
    data->session = &session;
    if (GamesRunning() >= static_cast<std::size_t>(options_.maxGames)) {
        session.refusal = R"("reason":"full","games":)" + std::to_string(options_.maxGames);
        lws_callback_on_writable(wsi);
        return;
    }
    if (const std::optional<launcher::FolderProblem> problem = FolderProblemFor(data->program)) {
        session.refusal = R"("reason":"folder",)" + FaultFields(*problem);
        lws_callback_on_writable(wsi);
        return;
    }
    if (std::optional<GameProcess> started = GameProcess::Start(LaunchOf(data->program))) {
        session.process.emplace(std::move(*started));
    } else {
        session.refusal = R"("reason":"start")";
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
    if (session.pongsOwed > 0) {
        constexpr std::string_view kPong = R"({"type":"pong"})";
        std::array<unsigned char, LWS_PRE + kPong.size()> frame{};
        std::memcpy(frame.data() + LWS_PRE, kPong.data(), kPong.size());
        if (lws_write(wsi, frame.data() + LWS_PRE, kPong.size(), LWS_WRITE_TEXT) < 0) {
            return -1;
        }
        session.pongsOwed = 0;
        lws_callback_on_writable(wsi);
        return 0;
    }
    if (!session.refusal.empty() || (session.outputEnded && session.reaped && session.pending.empty())) {
        if (session.farewellSent) {
            const std::string_view reason = session.refusal.empty() ? "ended" : "refused";
            lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL,
                             reinterpret_cast<unsigned char*>(const_cast<char*>(reason.data())), reason.size());
            return -1;
        }
        std::string message = session.refusal.empty()
                                  ? R"({"type":"ended","status":)" + std::to_string(session.exitStatus)
                                  : R"({"type":"refused",)" + session.refusal;
        // A program stopped by a file: what the check finds wrong now (a
        // file removed meanwhile), for the page to say.
        if (session.refusal.empty() && FileFaultStatus(session.exitStatus)) {
            if (const std::optional<launcher::FolderProblem> problem = FolderProblemFor(session.program)) {
                message += "," + FaultFields(*problem);
            }
        }
        message += "}";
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
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION: return stopping_ || !Accepts(wsi, data) ? 1 : 0;
    case LWS_CALLBACK_ESTABLISHED: Open(wsi, data); return 0;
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
        if (!lws_frame_is_binary(wsi)) {
            // The page's own heartbeat, so that it can tell a stalled
            // connection: answered, never typed.
            if (std::string_view(static_cast<const char*>(in), length) == "ping") {
                session.pongsOwed += 1;
                lws_callback_on_writable(wsi);
            }
            return 0;
        }
        // Keys only ever go to the game's terminal, as typed; what does not
        // fit in its input queue is dropped like keys typed into a full one.
        if (session.terminalFd >= 0 && session.process && !session.reaped && length > 0) {
            [[maybe_unused]] const ssize_t written = ::write(session.terminalFd, in, length);
        }
        return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE: return data->session ? Write(wsi, *data->session) : -1;
    case LWS_CALLBACK_CLOSED:
        if (data->session) {
            Closed(*data->session);
            data->session = nullptr;
        }
        return 0;
    default: return 0;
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
    case LWS_CALLBACK_RAW_RX_FILE: ReadTerminal(*session); return session->outputEnded ? -1 : 0;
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
    default: return 0;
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

GameLaunch Server::LaunchOf(Program program) const {
    GameLaunch launch;
    launch.folder = options_.folder;
    for (const ProgramPlace& place : kProgramPlaces) {
        if (place.program == program) {
            const std::filesystem::path installed = places_.programs / place.installed;
            launch.program =
                access(installed.c_str(), X_OK) == 0 ? installed : (places_.programs / place.built).lexically_normal();
            if (!place.argument.empty()) {
                launch.arguments.emplace_back(place.argument);
            }
        }
    }
    return launch;
}

// The command's own check, made here before the program starts, in the
// folder the command will find: the page cannot show the check's line (its
// fix is typed at the server), so it is told what is wrong and says so in
// its player's language; the server's console gets the line, once a
// minute at most, for whoever runs the server, unless the visitor can mend
// it in the page.
std::optional<launcher::FolderProblem> Server::FolderProblemFor(Program program) {
    // The program's own needs alone: setup offered does not make a missing
    // kvizomat.cfg fine for the game, it only tells the page how to mend it.
    const launcher::FolderUse uses[] = {UseOf(program)};
    std::optional<launcher::FolderProblem> problem;
    if (options_.folder) {
        problem = launcher::CheckServedFolder(uses, *options_.folder);
    } else {
        // The game's environment has no KVIZOMAT_DIR (GameEnvironment).
        launcher::FolderEnvironment environment = launcher::ProcessFolderEnvironment();
        environment.kvizomatDir.clear();
        const launcher::FolderResult found = launcher::FindGameFolder(environment);
        problem = found.folder ? launcher::CheckServedFolder(uses, found.folder->path)
                               : launcher::FolderProblem{found.errorLine, found.status, launcher::FolderFault::Folder};
    }
    // Settings missing where setup is offered: the visitor is told to write
    // them with its reset, which the server let through at start-up for.
    const bool visitorMends =
        problem && problem->fault == launcher::FolderFault::SettingsMissing &&
        std::find(options_.programs.begin(), options_.programs.end(), Program::Setup) != options_.programs.end();
    if (problem && !visitorMends && Due(folderSaid_)) {
        // TRANSLATORS: {1} is the program (kvizomat, setup, otazky), {2} the
        // check's line.
        std::cerr << "kvizomat-web: " << Fill(_("{1} cannot run for a page: {2}"), {NameOf(program), problem->line})
                  << "\n";
    }
    return problem;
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
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now());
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

// The listening socket is the server's own, so that it can stop taking
// connections (at the cap, or out of descriptors) without the poll loop
// waking for the waiting ones again and again.
bool Server::Listen() {
    const bool everywhere = options_.address == "0.0.0.0" || options_.address == "::";
    sockaddr_storage address{};
    socklen_t length = 0;
    int family = AF_INET;
    if (everywhere) {
        auto& six = reinterpret_cast<sockaddr_in6&>(address);
        six.sin6_family = AF_INET6;
        six.sin6_addr = in6addr_any;
        six.sin6_port = htons(static_cast<std::uint16_t>(options_.port));
        length = sizeof six;
        family = AF_INET6;
    } else if (auto& four = reinterpret_cast<sockaddr_in&>(address);
               inet_pton(AF_INET, options_.address.c_str(), &four.sin_addr) == 1) {
        four.sin_family = AF_INET;
        four.sin_port = htons(static_cast<std::uint16_t>(options_.port));
        length = sizeof four;
    } else {
        auto& six = reinterpret_cast<sockaddr_in6&>(address);
        inet_pton(AF_INET6, options_.address.c_str(), &six.sin6_addr);
        six.sin6_family = AF_INET6;
        six.sin6_port = htons(static_cast<std::uint16_t>(options_.port));
        length = sizeof six;
        family = AF_INET6;
    }
    listenFd_ = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 && everywhere && (errno == EAFNOSUPPORT || errno == EPROTONOSUPPORT)) {
        // A machine without IPv6: every IPv4 address, then.
        address = {};
        auto& four = reinterpret_cast<sockaddr_in&>(address);
        four.sin_family = AF_INET;
        four.sin_addr.s_addr = htonl(INADDR_ANY);
        four.sin_port = htons(static_cast<std::uint16_t>(options_.port));
        length = sizeof four;
        family = AF_INET;
        listenFd_ = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    }
    if (listenFd_ < 0) {
        std::cerr << "kvizomat-web: " << Fill(_("cannot listen: {1}"), {SystemErrorText(errno)}) << "\n";
        return false;
    }
    const int on = 1;
    const int off = 0;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (family == AF_INET6) {
        setsockopt(listenFd_, IPPROTO_IPV6, IPV6_V6ONLY, everywhere ? &off : &on, sizeof on);
    }
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listenFd_, SOMAXCONN) != 0) {
        if (errno == EADDRINUSE) {
            std::cerr << "kvizomat-web: "
                      << Fill(_("port {1} is in use: another kvizomat-web?"), {std::to_string(options_.port)}) << "\n";
        } else {
            std::cerr << "kvizomat-web: "
                      << Fill(_("cannot listen on {1}:{2}: {3}"),
                              {options_.address, std::to_string(options_.port), SystemErrorText(errno)})
                      << "\n";
        }
        return false;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    listenPort_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                    : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    return true;
}

int Server::OnListener(lws* wsi, lws_callback_reasons reason) {
    switch (reason) {
    case LWS_CALLBACK_RAW_RX_FILE: AcceptWaiting(); return 0;
    case LWS_CALLBACK_TIMER:
        // The back-off is over: try again, and pause again if it is not.
        accepting_ = true;
        lws_rx_flow_control(wsi, 1);
        AcceptWaiting();
        return 0;
    default: return 0;
    }
}

void Server::PauseAccepting(lws_usec_t backOff) {
    if (accepting_) {
        accepting_ = false;
        lws_rx_flow_control(listener_, 0);
    }
    if (backOff > 0) {
        lws_set_timer_usecs(listener_, backOff);
    }
}

void Server::AcceptWaiting() {
    while (accepting_ && !stopping_) {
        if (connections_.size() >= connectionCap_) {
            if (Due(capSaid_)) {
                std::cerr << "kvizomat-web: "
                          << Fill(
                                 NText("{1} connection open, the most this server takes; the next wait until it closes",
                                       "{1} connections open, the most this server takes; the next wait until one "
                                       "closes",
                                       connectionCap_),
                                 {std::to_string(connectionCap_)})
                          << "\n";
            }
            // Waiting ones stay queued in the kernel; a closing
            // connection lets them in.
            PauseAccepting(0);
            return;
        }
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                const int error = errno;
                if (Due(descriptorsSaid_)) {
                    std::cerr << "kvizomat-web: "
                              << Fill(_("cannot take more connections for now ({1}); trying again every second"),
                                      {SystemErrorText(error)})
                              << "\n";
                }
                outOfDescriptors_ = true;
                PauseAccepting(kAcceptBackOffUs);
            }
            return;
        }
        outOfDescriptors_ = false;
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepAliveIdleSeconds, sizeof kKeepAliveIdleSeconds);
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepAliveIntervalSeconds, sizeof kKeepAliveIntervalSeconds);
        setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kKeepAliveProbes, sizeof kKeepAliveProbes);
        // Closes the descriptor itself when it fails.
        if (lws* connection = lws_adopt_socket_vhost(vhost_, fd)) {
            connections_.insert(connection);
        }
    }
}

void Server::Dropped(lws* wsi) {
    if (connections_.erase(wsi) == 0) {
        return;
    }
    if (connections_.size() < connectionCap_ && !accepting_ && !outOfDescriptors_ && listener_ != nullptr) {
        accepting_ = true;
        lws_rx_flow_control(listener_, 1);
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
        std::cerr << "kvizomat-web: " << Fill(_("no signal descriptor: {1}"), {SystemErrorText(errno)}) << "\n";
        return 1;
    }

    // Every connection and every game's terminal is a descriptor: the cap
    // keeps the sum below the limit, so that accept never runs out.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t reserved = kReservedDescriptors + static_cast<rlim_t>(options_.maxGames);
    const rlim_t room = limit.rlim_cur > reserved ? limit.rlim_cur - reserved : 0;
    connectionCap_ = static_cast<std::size_t>(std::min<rlim_t>(room, static_cast<rlim_t>(options_.maxConnections)));
    if (connectionCap_ == 0) {
        std::cerr << "kvizomat-web: "
                  << Fill(NText("the limit of {1} open file leaves no room for a connection; raise it (ulimit -n) or "
                                "lower --max-games",
                                "the limit of {1} open files leaves no room for a connection; raise it (ulimit -n) or "
                                "lower --max-games",
                                static_cast<unsigned long>(limit.rlim_cur)),
                          {std::to_string(limit.rlim_cur)})
                  << "\n";
        return 1;
    }
    policy_ = OriginPolicy{options_.address, options_.origins};
    pages_ = PageFiles::Load(places_.assets, places_.browserBuild);
    if (!Listen()) {
        return 1;
    }

    lws_set_log_level(LLL_ERR, nullptr);
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN_SERVER;
    info.protocols = kProtocols;
    info.user = this;
    info.options = LWS_SERVER_OPTION_VALIDATE_UTF8 | LWS_SERVER_OPTION_EXPLICIT_VHOSTS;
    info.retry_and_idle_policy = &kIdlePolicy;
    info.extensions = kExtensions;
    info.vhost_name = "kvizomat";
    context_ = lws_create_context(&info);
    if (context_ == nullptr) {
        std::cerr << "kvizomat-web: " << _("cannot start the server") << "\n";
        return 1;
    }
    vhost_ = lws_create_vhost(context_, &info);
    if (vhost_ == nullptr) {
        std::cerr << "kvizomat-web: " << _("cannot start the server") << "\n";
        lws_context_destroy(context_);
        return 1;
    }
    for (auto [fd, protocol, place] : {std::tuple{signals_, kSignalsProtocol, static_cast<lws**>(nullptr)},
                                       std::tuple{listenFd_, kListenerProtocol, &listener_}}) {
        lws_adopt_desc_t adopt{};
        adopt.vh = vhost_;
        adopt.type = LWS_ADOPT_RAW_FILE_DESC;
        adopt.fd.filefd = fd;
        adopt.vh_prot_name = protocol;
        lws* adopted = lws_adopt_descriptor_vhost_via_info(&adopt);
        if (adopted == nullptr) {
            std::cerr << "kvizomat-web: " << _("cannot start the server") << "\n";
            lws_context_destroy(context_);
            return 1;
        }
        if (place != nullptr) {
            *place = adopted;
        }
    }

    const bool everywhere = options_.address == "0.0.0.0" || options_.address == "::";
    const std::string shown =
        options_.address.find(':') != std::string::npos ? "[" + options_.address + "]" : options_.address;
    const std::string page = options_.basePath + "/";
    if (everywhere) {
        std::cout << "kvizomat-web: "
                  << Fill(_("listening on every address of this machine, port {1}\n"
                            "Open http://<this machine's address>:{1}{2} in a web browser."),
                          {std::to_string(listenPort_), page});
    } else {
        std::cout << "kvizomat-web: "
                  << Fill(_("listening on {1}:{2}\nOpen http://{1}:{2}{3} in a web browser."),
                          {shown, std::to_string(listenPort_), page});
    }
    std::cout << ' ' << _("Ctrl+C stops the server.") << std::endl;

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
    const std::filesystem::path installed = folder / ".." / "share" / "kvizomat" / "web";
    const std::filesystem::path installedBrowserBuild = folder / ".." / "share" / "kvizomat" / "offline";
    if (std::filesystem::exists(installed / "index.html")) {
        places.assets = installed.lexically_normal();
        places.browserBuild = installedBrowserBuild.lexically_normal();
    } else {
        // In the build tree: the browser build, when there is one, is the
        // browser preset's, beside this one.
        places.assets = folder / "assets";
        places.browserBuild = (folder / KVIZOMAT_BROWSER_BUILD_PAGE).lexically_normal();
    }
    return places;
}

int Serve(const ServerOptions& options, const ServerPlaces& places) {
    Server server(options, places);
    return server.Run();
}

}  // namespace kvizomat::web
