// libcrypto through dlopen, with the names of the functions it must have.
#include "common/data/crypto_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace kvizomat {
namespace {

[[noreturn]] void Fail(const char* soname, const char* what) {
    throw std::runtime_error(std::string("password derivation failed: ") + soname + ": " + what);
}

template <typename Function>
void Bind(void* library, const char* soname, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        Fail(soname, name);
    }
}

struct Unload {
    void operator()(void* library) const { dlclose(library); }
};

}  // namespace

struct CryptoLibrary::Bound {
    std::unique_ptr<void, Unload> library;
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2HmacSha = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&RAND_bytes) randomBytes = nullptr;
    decltype(&CRYPTO_memcmp) constantTimeCompare = nullptr;
};

CryptoLibrary::CryptoLibrary() : CryptoLibrary(kCryptoLibrary) {}

// RTLD_LOCAL: its names stay out of the program's own lookups.
CryptoLibrary::CryptoLibrary(const char* soname) : bound_(std::make_unique<Bound>()) {
    bound_->library.reset(dlopen(soname, RTLD_NOW | RTLD_LOCAL));
    void* library = bound_->library.get();
    if (library == nullptr) {
        Fail(soname, "cannot be loaded");
    }
    Bind(library, soname, bound_->pbkdf2HmacSha, "PKCS5_PBKDF2_HMAC");
    Bind(library, soname, bound_->sha256, "EVP_sha256");
    Bind(library, soname, bound_->randomBytes, "RAND_bytes");
    Bind(library, soname, bound_->constantTimeCompare, "CRYPTO_memcmp");
}

CryptoLibrary::~CryptoLibrary() = default;

void CryptoLibrary::DeriveSha256(std::string_view password, const unsigned char* salt, std::size_t saltSize,
                                 int iterations, unsigned char* digest, std::size_t digestSize) const {
    // OpenSSL wants a pointer even for the empty password.
    static constexpr char kNothing = 0;
    const char* bytes = password.empty() ? &kNothing : password.data();
    if (bound_->pbkdf2HmacSha(bytes, static_cast<int>(password.size()), salt, static_cast<int>(saltSize), iterations,
                              bound_->sha256(), static_cast<int>(digestSize), digest) != 1) {
        throw std::runtime_error("password derivation failed");
    }
}

void CryptoLibrary::RandomBytes(unsigned char* bytes, std::size_t size) const {
    if (bound_->randomBytes(bytes, static_cast<int>(size)) != 1) {
        throw std::runtime_error("no random bytes for the password's salt");
    }
}

bool CryptoLibrary::EqualInConstantTime(const void* first, const void* second, std::size_t size) const {
    return bound_->constantTimeCompare(first, second, size) == 0;
}

}  // namespace kvizomat
