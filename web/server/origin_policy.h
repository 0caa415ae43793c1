// Which pages may open a game: the rules a WebSocket upgrade is held to,
// apart from the socket, so that each can be tried on its own headers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvizomat::web {

// An origin as a browser sends it: "https://quiz.example.org" or
// "http://192.168.1.10:8025", the host lower-cased and the port as written.
struct Origin {
    std::string scheme;  // "http" or "https"
    std::string host;    // an IPv6 address without its brackets
    std::string port;    // empty: the scheme's own

    bool operator==(const Origin&) const = default;
};

// The origin in a header or on the command line, or nothing for anything
// else (a path, a user, another scheme, "null").
std::optional<Origin> ParseOrigin(std::string_view text);

// Whether the text is a literal address of this machine's loopback
// (127.0.0.0/8, ::1, or 127.x mapped into IPv6). A name never is, whatever
// it starts with: names can be pointed anywhere.
bool IsLoopback(std::string_view address);

struct OriginPolicy {
    std::string listenAddress;          // as given to --listen
    std::vector<Origin> publicOrigins;  // given with --origin
};

// Whether a WebSocket upgrade with these Host and Origin headers comes from
// the page this server served. A configured public origin is let in as it
// stands (a reverse proxy may rewrite Host). Otherwise the origin must be
// the Host under either scheme, and the host a name that cannot be
// re-pointed by a foreign site: "localhost" or a loopback address on a
// loopback listener; a literal address, or "localhost", elsewhere.
bool AcceptsUpgrade(const OriginPolicy& policy, std::string_view host, std::string_view origin);

}  // namespace kvizomat::web
