// The CP852 table against the system's converter, and the compile-time
// conversion of source texts.
#include <array>
#include <cerrno>
#include <iconv.h>
#include <string>

#include <gtest/gtest.h>

#include "common/console/cp852.h"
#include "common/console/text.h"

namespace kvizomat {
namespace {

using namespace literals;

std::string IconvToUtf8(unsigned char byte) {
    iconv_t converter = iconv_open("UTF-8", "CP852");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "iconv lacks CP852";
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    EXPECT_NE(result, static_cast<std::size_t>(-1)) << "byte " << int(byte);
    return std::string(out, sizeof out - outLeft);
}

TEST(Cp852Table, AgreesWithIconvForEveryUpperByte) {
    for (int byte = 128; byte < 256; ++byte) {
        EXPECT_EQ(EncodeUtf8(kCp852ToUnicode[byte]), IconvToUtf8(static_cast<unsigned char>(byte))) << "byte " << byte;
    }
}

TEST(Cp852Table, ShowsTheDosGlyphsOfLowCodes) {
    struct Case {
        int code;
        const char* glyph;
    };
    const Case cases[] = {{1, "☺"},  {2, "☻"},  {3, "♥"},  {4, "♦"},  {24, "↑"},  {25, "↓"},
                          {28, "∟"}, {29, "↔"}, {30, "▲"}, {31, "▼"}, {127, "⌂"}, {65, "A"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeUtf8(kCp852ToUnicode[c.code]), c.glyph) << "code " << c.code;
    }
}

TEST(Cp852Table, EveryGlyphRoundTripsThroughUtf8) {
    for (int byte = 32; byte < 256; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        EXPECT_EQ(Utf8ToCp852(Cp852ToUtf8(single)), single) << "byte " << byte;
    }
}

TEST(Cp852Conversion, DropsCharactersCp852Lacks) {
    EXPECT_EQ(Utf8ToCp852("a€b😀c"), "abc");
    EXPECT_EQ(Utf8ToCp852("\xC3"), "");  // a sequence cut short
}

TEST(Cp852Literal, ConvertsSlovakLettersAtCompileTime) {
    // ž 0xA7, o, l, í 0xA1, k
    static_assert("žolík"_cp == std::string_view("\xA7ol\xA1k"));
    struct Case {
        std::string_view converted;
        std::string_view expected;
    };
    const Case cases[] = {
        {"Hráč:"_cp, "Hr\xA0\x9F:"},
        {"Koľko"_cp, "Ko\x96ko"},
        {"37°C"_cp,
         "37\xF8"
         "C"},
        {"║"_cp, "\xBA"},
        {"▲▼☻"_cp, "\x1E\x1F\x02"},
        {"a\r\n"_cp, "a\r\n"},
        {""_cp, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.converted, c.expected) << Cp852ToUtf8(c.expected);
    }
}

}  // namespace
}  // namespace kvizomat
