// libcrypto loaded by name: a library that cannot be loaded, or one that
// lacks a function the password needs, fails the way a failed derivation
// does (the program ends with an internal error), and never leaves a
// function unbound to be called.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/data/crypto_library.h"

namespace kvizomat {
namespace {

TEST(CryptoLibraryTest, AnUnusableLibraryFailsLikeAFailedDerivation) {
    struct Case {
        const char* name;
        const char* soname;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "libkvizomat-no-such-library.so.0", "cannot be loaded"},
        // Loads, but holds none of them: the first one missing is named.
        {"without the functions", "libc.so.6", "PKCS5_PBKDF2_HMAC"},
    };
    for (const Case& c : cases) {
        try {
            const CryptoLibrary library(c.soname);
            ADD_FAILURE() << "case=" << c.name << ": loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("password derivation failed: ") + c.soname + ": " + c.reason)
                << "case=" << c.name;
        }
    }
}

}  // namespace
}  // namespace kvizomat
