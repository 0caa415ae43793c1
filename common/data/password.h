// The stored form of the start-up password (the value of the settings'
// password key) and its check, both over CP852 bytes. OpenSSL's libcrypto
// does the hashing, loaded only while a password is checked or encoded;
// nothing else of the code base sees it. Where it cannot be loaded, both
// throw std::runtime_error, as a failed derivation does.
#pragma once

#include <string>
#include <string_view>

namespace kvizomat {

std::string EncodePassword(std::string_view password);
bool VerifyPassword(std::string_view typed, std::string_view storedValue);
std::string DecodePassword(std::string_view fillerForm);
// Overwrites a typed password (or a decoded one) before it is dropped, so
// that it does not linger in freed memory.
void WipeSecret(std::string& secret);

}  // namespace kvizomat
