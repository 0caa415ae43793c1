// The line splitting of texts in memory against the data files' own line
// reading: the same lines, led lines and line numbers for every mix of line
// ends, wherever the steps of the vectorised search fall.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/files.h"
#include "common/data/text_lines.h"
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

// The same lines, led lines and line numbers as the data files, with the
// masks made one way.
void ExpectSameLinesBy(LineMasks masks, std::string_view text, const std::vector<std::string>& expected,
                       const std::string& what) {
    std::vector<std::string_view> lines;
    std::vector<std::uint32_t> led;
    for (std::size_t at = 0; at < text.size();) {
        const TextLine line = LineAt(text, at, masks);
        if (!line.text.empty() && line.text[0] == '\x04') {
            led.push_back(static_cast<std::uint32_t>(at));
        }
        ASSERT_EQ(CountLineEnds(text.substr(0, at)), lines.size()) << what << " at=" << at;
        lines.push_back(line.text);
        ASSERT_GT(line.next, at) << what;
        at = line.next;
    }
    ASSERT_EQ(lines.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << what << " line=" << i;
    }
    EXPECT_EQ(LedLineStarts(text, '\x04', masks), led) << what;
    // Read in runs of one to seven lines, as a record is read, the same lines.
    for (std::size_t run = 1; run <= 7; ++run) {
        std::vector<std::string_view> inRuns;
        std::vector<std::string_view> views(run);
        for (std::size_t at = 0; at < text.size();) {
            const LinesRead read = LinesFrom(text, at, views, masks);
            ASSERT_GE(read.count, 1u) << what;
            ASSERT_TRUE(read.count == run || read.next == text.size()) << what << " run=" << run;
            inRuns.insert(inRuns.end(), views.begin(), views.begin() + static_cast<std::ptrdiff_t>(read.count));
            at = read.next;
        }
        EXPECT_EQ(inRuns, lines) << what << " run=" << run;
    }
}

// Every way of making the masks that this processor runs.
void ExpectSameLines(std::string_view text, const std::string& what) {
    const std::vector<std::string> expected = LinesByDataFile(text);
    for (const LineMasks masks : {LineMasks::Fastest, LineMasks::Avx2, LineMasks::Sse2, LineMasks::Plain}) {
        if (MasksRun(masks)) {
            ExpectSameLinesBy(masks, text, expected, what + " masks=" + std::to_string(static_cast<int>(masks)));
        }
    }
}

TEST(TextLines, SplitAsTheDataFilesDo) {
    testing::ScratchFolder folder;
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string line30(30, 'x');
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
        // The CR of a CR LF as the last byte of a step of 32, the LF the
        // first of the next; then a lone CR there.
        {"CR LF across steps", line30 + "\x04\r\n\x04" + line62 + "\r" + "\x04x"},
        {"a line end as the 32nd byte", std::string(31, 'y') + "\n\x04z"},
        {"a text of exactly 64 bytes", std::string(62, 'z') + "\r\n"},
        {"a marker as the 33rd byte", std::string(31, 'y') + "\r\x04"},
        {"a marker as the 65th byte", std::string(63, 'y') + "\r\x04"},
    };
    for (const Case& c : cases) {
        ExpectSameLines(c.text, c.what);
    }
}

// A text of up to maxLength bytes from the alphabet, or with plainShare n
// of n + 1 bytes (on average) a plain 'b' instead, for longer lines.
std::string RandomText(std::mt19937& random, std::string_view alphabet, std::size_t maxLength, std::size_t plainShare) {
    std::string text(random() % maxLength, ' ');
    for (char& byte : text) {
        const std::size_t pick = random() % (alphabet.size() * (plainShare + 1));
        byte = pick < alphabet.size() ? alphabet[pick] : 'b';
    }
    return text;
}

TEST(TextLines, RandomTextsOfLineEndsAndMarkers) {
    testing::ScratchFolder folder;
    std::mt19937 random(20261225);
    const std::string_view alphabet(
        "\r\n\x04"
        "a.\0\xff",
        7);
    for (int round = 0; round < 300; ++round) {
        ExpectSameLines(RandomText(random, alphabet, 400, 0), "round " + std::to_string(round));
    }
}

TEST(TextLines, TheVectorisedSearchIsTheByteByByteOneWhereverTheStepsFall) {
    testing::ScratchFolder folder;
    std::mt19937 random(64);
    // The last two differ from CR and LF by the top bit, the third from the
    // marker; long runs without a line end make lines of several steps.
    const std::string_view alphabet =
        "\r\n\x04"
        "a\x84\x8d\x8a";
    for (int round = 0; round < 400; ++round) {
        const std::size_t plainShare = random() % 4;
        ExpectSameLines(RandomText(random, alphabet, 225, plainShare), "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace kvizomat
