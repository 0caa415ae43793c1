// The line index against the data files' own line reading: the same lines
// for every mix of line ends, wherever the blocks of its pass fall, and the
// vectorised mask of line ends against the byte-by-byte one.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/files.h"
#include "common/data/line_index.h"
#include "support/scratch_folder.h"

namespace kvizomat {
namespace {

// The lines as DataFile reads them from a file holding the text.
std::vector<std::string> LinesByDataFile(std::string_view text) {
    testing::PutFile("lines", text);
    DataFile file = DataFile::Open("lines", FileMode::Read);
    std::vector<std::string> lines;
    while (!file.AtEnd()) {
        lines.push_back(file.ReadLine());
    }
    return lines;
}

void ExpectSameLines(std::string_view text, const std::string& what) {
    const LineIndex index(text, '\x04');
    const std::vector<std::string> expected = LinesByDataFile(text);
    ASSERT_EQ(index.LineCount(), expected.size()) << what;
    std::vector<std::uint32_t> led;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(index.Line(i), expected[i]) << what << " line=" << i;
        if (!expected[i].empty() && expected[i][0] == '\x04') {
            led.push_back(static_cast<std::uint32_t>(i));
        }
    }
    EXPECT_EQ(index.LinesLedBy(), led) << what;
}

TEST(LineIndex, SplitsAsTheDataFilesDo) {
    testing::ScratchFolder folder;
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string line62(62, 'x');
    const Case cases[] = {
        {"empty", ""},
        {"one line without an end", "abc"},
        {"CR LF", "a\r\nb\r\n"},
        {"lone CR and lone LF", "a\rb\nc"},
        {"an empty line between", "\x04\r\n\r\n\x04"},
        {"CR CR LF", "a\r\r\nb"},
        {"LF CR", "a\n\rb"},
        {"only line ends", "\r\n\n\r\r\n"},
        // The CR of a CR LF as the last byte of a block of 64, the LF the
        // first of the next; then a lone CR there.
        {"CR LF across blocks", line62 + "\x04\r\n\x04" + line62 + "\r" + "\x04x"},
        {"a line end as the 64th byte", std::string(63, 'y') + "\n\x04z"},
        {"a text of exactly 64 bytes", std::string(62, 'z') + "\r\n"},
        {"a marker as the 65th byte", std::string(63, 'y') + "\r\x04"},
    };
    for (const Case& c : cases) {
        ExpectSameLines(c.text, c.what);
    }
}

TEST(LineIndex, RandomTextsOfLineEndsAndMarkers) {
    testing::ScratchFolder folder;
    std::mt19937 random(20261225);
    const char alphabet[] = {'\r', '\n', '\x04', 'a', '.', '\0', '\xff'};
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 400, ' ');
        for (char& byte : text) {
            byte = alphabet[random() % sizeof(alphabet)];
        }
        ExpectSameLines(text, "round " + std::to_string(round));
    }
}

TEST(LineIndex, TheVectorisedMaskIsTheByteByByteOne) {
    std::mt19937 random(64);
    const char alphabet[] = {'\r', '\n', 'a', '\x8d', '\x8a'};  // the last two differ from CR and LF by the top bit
    for (int round = 0; round < 2000; ++round) {
        char block[64];
        for (char& byte : block) {
            byte = alphabet[random() % sizeof(alphabet)];
        }
        for (const char nextByte : {'\0', '\n', '\r'}) {
            ASSERT_EQ(LineEndMask(block, nextByte), LineEndMaskPlain(block, nextByte)) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace kvizomat
