// libcrypto, loaded for the length of one password operation instead of
// linked: its loading and relocation would add a millisecond to every start
// of the game and of setup, for a check that most starts never make.
#pragma once

#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace kvizomat {

// The library's fixed name, the one Debian's libssl3 ships.
inline constexpr const char* kCryptoLibrary = "libcrypto.so.3";

// The few functions the password needs, bound while the object lives. A
// library that cannot be loaded, or that lacks one of them, throws the
// error of a failed derivation (std::runtime_error).
class CryptoLibrary {
public:
    explicit CryptoLibrary(const char* soname = kCryptoLibrary);

    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2HmacSha = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&RAND_bytes) randomBytes = nullptr;
    decltype(&CRYPTO_memcmp) constantTimeCompare = nullptr;

private:
    struct Unload {
        void operator()(void* library) const;
    };

    std::unique_ptr<void, Unload> library_;
};

}  // namespace kvizomat
