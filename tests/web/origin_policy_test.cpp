// Which upgrades get a game: the page's own origin under either scheme, a
// configured public origin, and never a name that a foreign site can point
// at this machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/server/origin_policy.h"

namespace kvizomat::web {
namespace {

TEST(OriginPolicy, LoopbackIsALiteralAddressNeverAName) {
    for (const char* address : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"}) {
        EXPECT_TRUE(IsLoopback(address)) << address;
    }
    for (const char* address : {"127.evil.example", "127.0.0.1.evil.example", "localhost", "128.0.0.1", "::2",
                                "::ffff:10.0.0.1", "0.0.0.0", ""}) {
        EXPECT_FALSE(IsLoopback(address)) << address;
    }
}

struct Upgrade {
    const char* listen;
    std::vector<const char*> publicOrigins;
    const char* host;
    const char* origin;
    bool accepted;
};

TEST(OriginPolicy, UpgradesAcceptedAndRefused) {
    const Upgrade cases[] = {
        // The page's own origin on loopback, under either scheme (behind a
        // TLS proxy the page is https).
        {"127.0.0.1", {}, "127.0.0.1:8025", "http://127.0.0.1:8025", true},
        {"127.0.0.1", {}, "127.0.0.1:8025", "https://127.0.0.1:8025", true},
        {"127.0.0.1", {}, "localhost:8025", "http://localhost:8025", true},
        {"127.0.0.1", {}, "LocalHost:8025", "http://localhost:8025", true},
        {"::1", {}, "[::1]:8025", "http://[::1]:8025", true},
        // Names re-pointed at 127.0.0.1 by a foreign site.
        {"127.0.0.1", {}, "127.evil.example:8025", "http://127.evil.example:8025", false},
        {"127.0.0.1", {}, "evil.example:8025", "http://evil.example:8025", false},
        {"0.0.0.0", {}, "evil.example:8025", "http://evil.example:8025", false},
        {"0.0.0.0", {}, "127.evil.example:8025", "https://127.evil.example:8025", false},
        // A classroom server reached by its address.
        {"0.0.0.0", {}, "192.168.1.10:8025", "http://192.168.1.10:8025", true},
        {"0.0.0.0", {}, "[fd00::10]:8025", "http://[fd00::10]:8025", true},
        // Origin and host must agree, port included.
        {"127.0.0.1", {}, "127.0.0.1:8025", "http://127.0.0.1:8026", false},
        {"127.0.0.1", {}, "127.0.0.1:8025", "http://localhost:8025", false},
        {"127.0.0.1", {}, "127.0.0.1:8025", "http://evil.example", false},
        {"127.0.0.1", {}, "127.0.0.1:8025", "", false},
        {"127.0.0.1", {}, "127.0.0.1:8025", "null", false},
        {"127.0.0.1", {}, "", "http://127.0.0.1:8025", false},
        {"127.0.0.1", {}, "127.0.0.1:8025", "ftp://127.0.0.1:8025", false},
        {"127.0.0.1", {}, "127.0.0.1:8025", "http://127.0.0.1:8025/page", false},
        {"127.0.0.1", {}, "127.0.0.1:8025\r\nX: y", "http://127.0.0.1:8025\r\nX: y", false},
        {"127.0.0.1", {}, "user@127.0.0.1:8025", "http://user@127.0.0.1:8025", false},
        // Behind a reverse proxy: the public origin as configured, whatever
        // Host the proxy passes on; no other name.
        {"127.0.0.1", {"https://quiz.example.org"}, "127.0.0.1:8025", "https://quiz.example.org", true},
        {"127.0.0.1", {"https://quiz.example.org"}, "quiz.example.org", "https://Quiz.Example.org", true},
        {"127.0.0.1", {"https://quiz.example.org"}, "quiz.example.org", "http://quiz.example.org", false},
        {"127.0.0.1", {"https://quiz.example.org"}, "quiz.example.org:8443", "https://quiz.example.org:8443", false},
        {"127.0.0.1", {"https://quiz.example.org"}, "evil.example", "https://evil.example", false},
    };
    for (const Upgrade& c : cases) {
        OriginPolicy policy{c.listen, {}};
        for (const char* origin : c.publicOrigins) {
            policy.publicOrigins.push_back(*ParseOrigin(origin));
        }
        EXPECT_EQ(AcceptsUpgrade(policy, c.host, c.origin), c.accepted)
            << "listen " << c.listen << ", Host " << c.host << ", Origin " << c.origin;
    }
}

TEST(OriginPolicy, ConfiguredOriginsAreOriginsOnly) {
    EXPECT_EQ(ParseOrigin("https://quiz.example.org/"), (Origin{"https", "quiz.example.org", ""}));
    EXPECT_EQ(ParseOrigin("HTTP://[fd00::1]:8080"), (Origin{"http", "fd00::1", "8080"}));
    for (const char* text : {"quiz.example.org", "https://", "https://quiz.example.org/kvizomat",
                             "https://quiz.example.org:port", "wss://quiz.example.org", "https://[nonsense]"}) {
        EXPECT_FALSE(ParseOrigin(text)) << text;
    }
}

}  // namespace
}  // namespace kvizomat::web
