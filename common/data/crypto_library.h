// The three operations the password needs from a cryptography library:
// PBKDF2-HMAC-SHA256, random bytes and a constant-time comparison. On Linux
// they are libcrypto's, loaded for the length of one password operation
// instead of linked: its loading and relocation would add a millisecond to
// every start of the game and of setup, for a check that most starts never
// make. In the browser they are Web Crypto's (browser/web_crypto.cpp).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kvizomat {

// The library's fixed name, the one Debian's libssl3 ships.
inline constexpr const char* kCryptoLibrary = "libcrypto.so.3";

// Bound while the object lives. A library that cannot be loaded, that lacks
// one of the functions, or whose operation fails throws the error of a
// failed derivation (std::runtime_error).
class CryptoLibrary {
public:
    CryptoLibrary();
    // Another library than the system's, for the tests of a broken one.
    explicit CryptoLibrary(const char* soname);
    ~CryptoLibrary();
    CryptoLibrary(const CryptoLibrary&) = delete;
    CryptoLibrary& operator=(const CryptoLibrary&) = delete;

    void DeriveSha256(std::string_view password, const unsigned char* salt, std::size_t saltSize, int iterations,
                      unsigned char* digest, std::size_t digestSize) const;
    void RandomBytes(unsigned char* bytes, std::size_t size) const;
    bool EqualInConstantTime(const void* first, const void* second, std::size_t size) const;

private:
    struct Bound;
    std::unique_ptr<Bound> bound_;
};

}  // namespace kvizomat
