// Number values: leading blanks, an optional sign, decimal digits, and the
// 16-bit store, through the parser and through the file readers.
#include <gtest/gtest.h>

#include <string>

#include "common/data/settings.h"
#include "tests/common/settings_test_folder.h"

namespace kvizomat {
namespace {

struct Case {
    std::string_view value;
    std::int16_t expected;
};

constexpr Case kCases[] = {
    {"15", 15},
    {"0", 0},
    {"007", 7},   // leading zeros are still a decimal integer
    {"   4", 4},  // leading blanks are skipped
    {"+3", 3},
    {"-2", -2},
    {"  -12", -12},
    {"", 0},     // empty
    {"15x", 0},  // a letter after the digits
    {"x15", 0},
    {"15 ", 0},  // trailing blanks are not skipped
    {"1 5", 0},
    {"- 1", 0},  // no blank between sign and digits
    {"-", 0},
    {"+", 0},
    {"--1", 0},
    {"+-1", 0},
    {"\t5", 0},  // only blanks are skipped, not tabs
    {"0x10", 0},
    {"1.5", 0},
    {"32767", 32767},  // the 16-bit range ...
    {"-32768", -32768},
    {"32768", -32768},  // ... and beyond it, wrapped modulo 65536
    {"65536", 0},
    {"65539", 3},
    {"-32769", 32767},
    {"123456789", -13035},  // 123456789 mod 65536 = 52501
    {"-123456789", 13035},
    {"99999999999999999999", -1},  // 99999999999999999999 mod 65536 = 65535
};

TEST(SettingNumberTest, ParsesLikeTheReaders) {
    for (const Case& c : kCases) {
        EXPECT_EQ(ParseSettingNumber(c.value), c.expected) << "value='" << c.value << "'";
    }
}

class SettingNumberFileTest : public testing::SettingsFolderTest {};

// The readers convert the value as they read it; the same table through
// the file, with the value ended by CR LF, by a bare LF and by the end of
// the file.
TEST_F(SettingNumberFileTest, FileReadersConvertTheSameWay) {
    for (const std::string_view lineEnd : {"\r\n", "\n", ""}) {
        for (const Case& c : kCases) {
            WriteBytes(kSettingsFileName, "\":" + std::string(c.value) + std::string(lineEnd));
            EXPECT_EQ(ReadSettingNumber(SettingsKey::TopRowBackground), c.expected)
                << "value='" << c.value << "' line end size=" << lineEnd.size();
            EXPECT_EQ(ReadSettings().topRowBackground, c.expected) << "value='" << c.value << "'";
        }
    }
}

}  // namespace
}  // namespace kvizomat
