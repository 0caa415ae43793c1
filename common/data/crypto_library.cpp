// libcrypto through dlopen, with the names of the functions it must have.
#include "common/data/crypto_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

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

}  // namespace

void CryptoLibrary::Unload::operator()(void* library) const { dlclose(library); }

// RTLD_LOCAL: its names stay out of the program's own lookups.
CryptoLibrary::CryptoLibrary(const char* soname) : library_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!library_) {
        Fail(soname, "cannot be loaded");
    }
    Bind(library_.get(), soname, pbkdf2HmacSha, "PKCS5_PBKDF2_HMAC");
    Bind(library_.get(), soname, sha256, "EVP_sha256");
    Bind(library_.get(), soname, randomBytes, "RAND_bytes");
    Bind(library_.get(), soname, constantTimeCompare, "CRYPTO_memcmp");
}

}  // namespace kvizomat
