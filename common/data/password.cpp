// The stored form of the start-up password. New passwords are kept as the
// marker byte 254, a random salt and a PBKDF2-HMAC-SHA256 digest, all in
// lower-case hex; files from before that keep the older filler form, which
// is still accepted but never written. Typed texts and derived bytes are
// wiped once used (explicit_bzero, which the compiler may not drop), and
// digests are compared in constant time, by the cryptography library of the
// build (crypto_library.h).
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "common/data/crypto_library.h"
#include "common/data/password.h"

namespace kvizomat {
namespace {

constexpr char kHashedMarker = '\xFE';
constexpr int kIterations = 100000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
// The marker, then the salt and the digest as two hex digits a byte.
constexpr std::size_t kSaltAt = 1;
constexpr std::size_t kDigestAt = kSaltAt + 2 * kSaltBytes;
constexpr std::size_t kHashedValueBytes = kDigestAt + 2 * kDigestBytes;
constexpr std::string_view kHexDigits = "0123456789abcdef";

using Salt = std::array<unsigned char, kSaltBytes>;
using Digest = std::array<unsigned char, kDigestBytes>;

// Wipes what it holds when it goes, however the scope is left.
template <typename Bytes>
struct Wiped {
    Bytes bytes{};
    Wiped() = default;
    Wiped(const Wiped&) = delete;
    Wiped& operator=(const Wiped&) = delete;
    ~Wiped() { explicit_bzero(bytes.data(), bytes.size()); }
};

void Derive(const CryptoLibrary& crypto, std::string_view password, const Salt& salt, Digest& digest) {
    crypto.DeriveSha256(password, salt.data(), salt.size(), kIterations, digest.data(), digest.size());
}

template <std::size_t N>
void AppendHex(std::string& out, const std::array<unsigned char, N>& bytes) {
    for (const unsigned char byte : bytes) {
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
    }
}

std::optional<unsigned char> HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<unsigned char>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<unsigned char>(digit - 'a' + 10);
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<unsigned char>(digit - 'A' + 10);
    }
    return std::nullopt;
}

std::optional<Salt> ParseSalt(std::string_view hex) {
    Salt salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) {
        const auto high = HexValue(hex[2 * i]);
        const auto low = HexValue(hex[2 * i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        salt[i] = static_cast<unsigned char>(*high << 4 | *low);
    }
    return salt;
}

// A value beginning with the marker but too short or with a salt that is
// not hex (a damaged file) matches nothing, rather than being misread.
bool VerifyHashed(const CryptoLibrary& crypto, std::string_view typed, std::string_view stored) {
    if (stored.size() < kHashedValueBytes) {
        return false;
    }
    const auto salt = ParseSalt(stored.substr(kSaltAt, 2 * kSaltBytes));
    if (!salt) {
        return false;
    }
    Wiped<Digest> digest;
    Derive(crypto, typed, *salt, digest.bytes);
    Wiped<std::array<char, 2 * kDigestBytes>> hex;
    for (std::size_t i = 0; i < kDigestBytes; ++i) {
        hex.bytes[2 * i] = kHexDigits[digest.bytes[i] >> 4];
        hex.bytes[2 * i + 1] = kHexDigits[digest.bytes[i] & 0x0F];
    }
    return crypto.EqualInConstantTime(hex.bytes.data(), stored.data() + kDigestAt, hex.bytes.size());
}

bool VerifyFiller(const CryptoLibrary& crypto, std::string_view typed, std::string_view stored) {
    std::string decoded = DecodePassword(stored);
    const bool match =
        decoded.size() == typed.size() && crypto.EqualInConstantTime(decoded.data(), typed.data(), typed.size());
    WipeSecret(decoded);
    return match;
}

}  // namespace

std::string EncodePassword(std::string_view password) {
    const CryptoLibrary crypto;
    Salt salt{};
    crypto.RandomBytes(salt.data(), salt.size());
    Wiped<Digest> digest;
    Derive(crypto, password, salt, digest.bytes);
    std::string stored(1, kHashedMarker);
    stored.reserve(kHashedValueBytes);
    AppendHex(stored, salt);
    AppendHex(stored, digest.bytes);
    return stored;
}

bool VerifyPassword(std::string_view typed, std::string_view storedValue) {
    const CryptoLibrary crypto;
    if (!storedValue.empty() && storedValue.front() == kHashedMarker) {
        return VerifyHashed(crypto, typed, storedValue);
    }
    return VerifyFiller(crypto, typed, storedValue);
}

// Each password character follows three filler characters; a last group
// cut short carries none.
std::string DecodePassword(std::string_view fillerForm) {
    fillerForm = fillerForm.substr(0, fillerForm.find_first_of("\r\n"));
    std::string password;
    // Reserved at once, so no copy of the password is left behind by a regrowth.
    password.reserve(fillerForm.size() / 4);
    for (std::size_t at = 3; at < fillerForm.size(); at += 4) {
        password += fillerForm[at];
    }
    return password;
}

void WipeSecret(std::string& secret) {
    if (!secret.empty()) {
        explicit_bzero(secret.data(), secret.size());
    }
    secret.clear();
}

}  // namespace kvizomat
