// The password's cryptography from the browser's Web Crypto: PBKDF2 with
// HMAC-SHA256 (crypto.subtle, which answers later: the program waits for it
// as for a key) and random bytes (crypto.getRandomValues). The bytes stored
// are those of the Linux build.
#include <emscripten.h>

#include <stdexcept>

#include "common/data/crypto_library.h"

// 1 when the digest was written, 0 when Web Crypto failed or is missing
// (a page served over plain HTTP from another machine has none).
EM_ASYNC_JS(int, kvizomat_web_pbkdf2,
            (const char* password, int passwordSize, const unsigned char* salt, int saltSize, int iterations,
             unsigned char* digest, int digestSize),
            {
                try {
                    const secret = HEAPU8.slice(password, password + passwordSize);
                    const key = await crypto.subtle.importKey('raw', secret, 'PBKDF2', false, ['deriveBits']);
                    secret.fill(0);
                    const bits = await crypto.subtle.deriveBits({
                        name : 'PBKDF2',
                        hash : 'SHA-256',
                        salt : HEAPU8.slice(salt, salt + saltSize),
                        iterations : iterations
                    },
                                                                key, digestSize * 8);
                    HEAPU8.set(new Uint8Array(bits), digest);
                    return 1;
                } catch (error) {
                    return 0;
                }
            });

EM_JS(int, kvizomat_web_random, (unsigned char* bytes, int size), {
    try {
        crypto.getRandomValues(HEAPU8.subarray(bytes, bytes + size));
        return 1;
    } catch (error) {
        return 0;
    }
});

namespace kvizomat {

struct CryptoLibrary::Bound {};

CryptoLibrary::CryptoLibrary() = default;

CryptoLibrary::CryptoLibrary(const char*) {}

CryptoLibrary::~CryptoLibrary() = default;

void CryptoLibrary::DeriveSha256(std::string_view password, const unsigned char* salt, std::size_t saltSize,
                                 int iterations, unsigned char* digest, std::size_t digestSize) const {
    if (kvizomat_web_pbkdf2(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltSize),
                            iterations, digest, static_cast<int>(digestSize)) != 1) {
        throw std::runtime_error("password derivation failed");
    }
}

void CryptoLibrary::RandomBytes(unsigned char* bytes, std::size_t size) const {
    if (kvizomat_web_random(bytes, static_cast<int>(size)) != 1) {
        throw std::runtime_error("no random bytes for the password's salt");
    }
}

// Web Crypto has no comparison of its own; every byte is looked at
// whatever the first difference, so the time says nothing of where it is.
bool CryptoLibrary::EqualInConstantTime(const void* first, const void* second, std::size_t size) const {
    const auto* a = static_cast<const volatile unsigned char*>(first);
    const auto* b = static_cast<const volatile unsigned char*>(second);
    unsigned char difference = 0;
    for (std::size_t i = 0; i < size; ++i) {
        difference = static_cast<unsigned char>(difference | (a[i] ^ b[i]));
    }
    return difference == 0;
}

}  // namespace kvizomat
