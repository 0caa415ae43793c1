// The checks of a WebSocket upgrade's Host and Origin.
#include "web/server/origin_policy.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace kvizomat::web {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsPort(std::string_view text) {
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A DNS name or an IPv4 address: letters, digits, hyphens and dots only, so
// that nothing of a user part, a path or a second header slips in.
bool IsPlainHost(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '.'; });
}

bool IsAddress(const std::string& text) {
    std::array<unsigned char, 16> bytes{};
    return inet_pton(AF_INET, text.c_str(), bytes.data()) == 1 || inet_pton(AF_INET6, text.c_str(), bytes.data()) == 1;
}

struct HostAndPort {
    std::string host;
    std::string port;
};

// "name", "name:port", "[v6]" or "[v6]:port".
std::optional<HostAndPort> ParseHostAndPort(std::string_view text) {
    HostAndPort parsed;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        parsed.host = Lower(text.substr(1, close - 1));
        std::array<unsigned char, 16> bytes{};
        if (inet_pton(AF_INET6, parsed.host.c_str(), bytes.data()) != 1) {
            return std::nullopt;
        }
        text.remove_prefix(close + 1);
        if (text.empty()) {
            return parsed;
        }
        if (!text.starts_with(':') || !IsPort(text.substr(1))) {
            return std::nullopt;
        }
        parsed.port = std::string(text.substr(1));
        return parsed;
    }
    const std::size_t colon = text.find(':');
    parsed.host = Lower(text.substr(0, colon));
    if (!IsPlainHost(parsed.host)) {
        return std::nullopt;
    }
    if (colon != std::string_view::npos) {
        if (!IsPort(text.substr(colon + 1))) {
            return std::nullopt;
        }
        parsed.port = std::string(text.substr(colon + 1));
    }
    return parsed;
}

}  // namespace

std::optional<Origin> ParseOrigin(std::string_view text) {
    Origin origin;
    for (const std::string_view scheme : {"http", "https"}) {
        if (text.size() > scheme.size() + 3 &&
            Lower(text.substr(0, scheme.size() + 3)) == std::string(scheme) + "://") {
            origin.scheme = std::string(scheme);
        }
    }
    if (origin.scheme.empty()) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(origin.scheme.size() + 3);
    // A configured origin may be written with the slash of its root.
    if (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    const std::optional<HostAndPort> parsed = ParseHostAndPort(rest);
    if (!parsed) {
        return std::nullopt;
    }
    origin.host = parsed->host;
    origin.port = parsed->port;
    return origin;
}

bool IsLoopback(std::string_view address) {
    const std::string text(address);
    std::array<unsigned char, 16> bytes{};
    if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) {
        return bytes[0] == 127;
    }
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1) {
        return false;
    }
    constexpr std::array<unsigned char, 16> kLoopback6 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    constexpr std::array<unsigned char, 12> kMappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return bytes == kLoopback6 ||
           (std::equal(kMappedPrefix.begin(), kMappedPrefix.end(), bytes.begin()) && bytes[12] == 127);
}

bool AcceptsUpgrade(const OriginPolicy& policy, std::string_view host, std::string_view origin) {
    const std::optional<Origin> from = ParseOrigin(origin);
    if (!from) {
        return false;
    }
    if (std::find(policy.publicOrigins.begin(), policy.publicOrigins.end(), *from) != policy.publicOrigins.end()) {
        return true;
    }
    const std::optional<HostAndPort> asked = ParseHostAndPort(host);
    if (!asked || asked->host != from->host || asked->port != from->port) {
        return false;
    }
    if (asked->host == "localhost") {
        return true;
    }
    if (IsLoopback(policy.listenAddress)) {
        return IsLoopback(asked->host);
    }
    return IsAddress(asked->host);
}

}  // namespace kvizomat::web
