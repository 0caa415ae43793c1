// The stored password: the hashed form against vectors computed outside our
// code, the encoding's shape and its fresh salt, and the legacy filler form.
#include <gtest/gtest.h>

#include <string>

#include "common/console/text.h"
#include "common/data/password.h"
#include "common/data/settings.h"

namespace kvizomat {
namespace {

using namespace kvizomat::literals;

// Stored values built from PBKDF2-HMAC-SHA256 digests (100000 iterations,
// 32 bytes) computed independently, with Python's hashlib.pbkdf2_hmac.
struct Vector {
    const char* name;
    std::string_view password;  // CP852 bytes
    std::string_view salt;      // 32 hex digits
    std::string_view digest;    // 64 hex digits
};
const Vector kVectors[] = {
    {"diacritics", "Žolík"_cp,  // CP852 a6 6f 6c a1 6b
     "000102030405060708090a0b0c0d0e0f", "5f61415e5981f25443c811901cfb4039d300a7375376f84bc1c9e5aa65849b80"},
    {"empty", "", "ffeeddccbbaa99887766554433221100",
     "d3232cd18817f3a29fb96528a34daf8a20a47acb07bc339adb572338fd20bb68"},
    {"plain", "abc", "5a17c0ffee5a17c0ffee5a17c0ffee00",
     "358033871bd8ba0c8f4fa6eb14a04f19229568d51a4c7968a8eb5b3d1f0cfe5a"},
};

std::string Stored(const Vector& v) { return "\xFE" + std::string(v.salt) + std::string(v.digest); }

TEST(PasswordTest, KnownVectorsVerify) {
    for (const Vector& v : kVectors) {
        const std::string stored = Stored(v);
        EXPECT_TRUE(VerifyPassword(v.password, stored)) << "vector=" << v.name;
        // Anything else typed is refused.
        EXPECT_FALSE(VerifyPassword(std::string(v.password) + " ", stored)) << "vector=" << v.name;
        if (!v.password.empty()) {
            EXPECT_FALSE(VerifyPassword(v.password.substr(1), stored)) << "vector=" << v.name;
        }
    }
    // Case counts, and so does each diacritic: "žolík" and "Zolik" differ.
    EXPECT_FALSE(VerifyPassword("žolík"_cp, Stored(kVectors[0])));
    EXPECT_FALSE(VerifyPassword("Zolik", Stored(kVectors[0])));
    EXPECT_FALSE(VerifyPassword("ABC", Stored(kVectors[2])));
}

// One changed digit anywhere in the salt or the digest, and the value no
// longer matches; damaged values never match.
TEST(PasswordTest, ChangedOrDamagedStoredValuesDoNotMatch) {
    const std::string stored = Stored(kVectors[2]);
    // The first and last digits of the salt and of the digest, and some between.
    for (const std::size_t at : {1u, 16u, 32u, 33u, 60u, 96u}) {
        std::string changed = stored;
        changed[at] = changed[at] == '0' ? '1' : '0';
        EXPECT_FALSE(VerifyPassword("abc", changed)) << "changed digit at=" << at;
    }
    struct Case {
        const char* name;
        std::string value;
    };
    const Case cases[] = {
        {"one digit short", stored.substr(0, 96)},
        {"marker only", "\xFE"},
        {"salt not hex",
         "\xFE"
         "zz0102030405060708090a0b0c0d0e0f" +
             std::string(kVectors[2].digest)},
        {"digest upper case",
         "\xFE" + std::string(kVectors[2].salt) + "358033871BD8BA0C8F4FA6EB14A04F19229568D51A4C7968A8EB5B3D1F0CFE5A"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(VerifyPassword("abc", c.value)) << "case=" << c.name;
        EXPECT_FALSE(VerifyPassword("", c.value)) << "case=" << c.name;
    }
}

TEST(PasswordTest, EncodingHasItsShape) {
    for (const std::string_view password : {std::string_view("abc"), std::string_view(""), "Žolík"_cp}) {
        const std::string stored = EncodePassword(password);
        ASSERT_EQ(stored.size(), 97u);
        EXPECT_EQ(stored[0], '\xFE');
        for (std::size_t at = 1; at < stored.size(); ++at) {
            const char digit = stored[at];
            EXPECT_TRUE((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))
                << "at=" << at << " password size=" << password.size();
        }
        EXPECT_TRUE(VerifyPassword(password, stored)) << "password size=" << password.size();
    }
}

// Each encoding draws a new salt: the values differ, and both verify.
TEST(PasswordTest, SamePasswordEncodesDifferentlyEachTime) {
    const std::string first = EncodePassword("heslo");
    const std::string second = EncodePassword("heslo");
    EXPECT_NE(first.substr(1, 32), second.substr(1, 32));
    EXPECT_NE(first, second);
    EXPECT_TRUE(VerifyPassword("heslo", first));
    EXPECT_TRUE(VerifyPassword("heslo", second));
    EXPECT_FALSE(VerifyPassword("Heslo", first));
}

TEST(PasswordTest, DecodingTheFillerForm) {
    struct Case {
        std::string_view value;
        std::string_view password;
    };
    const Case cases[] = {
        {"abcXdefYghiZ", "XYZ"},  // twelve characters carry three
        {"#$%a&()b*+/c", "abc"},  // fillers may be key characters
        {"!!!x", "x"},
        {"", ""},         // an empty value, an empty password
        {"abcXde", "X"},  // a group cut short carries nothing
        {"abc", ""},
        {"abcXdefY\r\nghiZ", "XY"},  // the value ends at the line end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodePassword(c.value), c.password) << "value=" << c.value;
    }
}

// A filler-form value opens for exactly its password, case and length
// included.
TEST(PasswordTest, FillerFormVerifies) {
    struct Case {
        std::string_view typed;
        bool match;
    };
    const Case cases[] = {
        {"XYZ", true}, {"xyz", false}, {"XY", false}, {"XYZW", false}, {"", false}, {"XYz", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerifyPassword(c.typed, "abcXdefYghiZ"), c.match) << "typed=" << c.typed;
    }
    EXPECT_TRUE(VerifyPassword("", ""));
    EXPECT_FALSE(VerifyPassword("a", ""));
    EXPECT_TRUE(VerifyPassword("Ž"_cp, "\xFD\x21\x21" + std::string("Ž"_cp)));  // fillers up to 253
}

}  // namespace
}  // namespace kvizomat
