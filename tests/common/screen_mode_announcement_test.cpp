// The text mode told to a terminal that draws the 40-column mode itself:
// a message at each change of mode and none in between, the 80-column
// mode again at the end, and never anything when the announcements are off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/screen_mode_announcement.h"

namespace kvizomat {
namespace {

constexpr ScreenMode k80 = ScreenMode::Columns80;
constexpr ScreenMode k40 = ScreenMode::Columns40;
const std::string kTo40 = "\x1b]7718;40\x1b\\";
const std::string kTo80 = "\x1b]7718;80\x1b\\";

TEST(ScreenModeAnnouncement, TheMessageIsAPrivateOscWithTheColumns) {
    EXPECT_EQ(ScreenModeAnnouncementOf(k40), kTo40);
    EXPECT_EQ(ScreenModeAnnouncementOf(k80), kTo80);
}

struct Case {
    const char* name;
    bool on;
    std::vector<ScreenMode> frames;     // the mode of each frame drawn, then the end
    std::vector<std::string> expected;  // what goes out before each frame, then at the end
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ScreenModeAnnouncementCases : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenModeAnnouncementCases, SentBeforeTheFirstFrameOfEachNewMode) {
    ScreenModeAnnouncement announcement(GetParam().on);
    std::vector<std::string> sent;
    for (const ScreenMode mode : GetParam().frames) {
        sent.push_back(announcement.Drawing(mode));
    }
    sent.push_back(announcement.Finish());
    EXPECT_EQ(sent, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ScreenModeAnnouncementCases,
    ::testing::Values(Case{"TheTerminalsOwnModeIsNeverAnnounced", true, {k80, k80, k80}, {"", "", "", ""}},
                      Case{"EachChangeOnceWhateverTheFramesBetween",
                           true,
                           {k80, k40, k40, k40, k80, k80, k40},
                           {"", kTo40, "", "", kTo80, "", kTo40, kTo80}},
                      Case{"AProgramThatStartsIn40Columns", true, {k40, k80}, {kTo40, kTo80, ""}},
                      Case{"OffNothingAtAll", false, {k80, k40, k40, k80, k40}, {"", "", "", "", "", ""}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvizomat
