// The tone announcements: each stretch of sound is sent when it starts,
// with the length its wait gives it; tones through key waits are open and
// cut by the next change; idle waits send nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/console/tone_announcement.h"

namespace kvizomat {
namespace {

using Ms = std::chrono::milliseconds;

// One call on the announcer.
struct Step {
    enum Kind { Tone, Silence, Sleep, KeyWait, Beep, Finish } kind;
    int value = 0;  // hertz for Tone; the deadline for Sleep; the time for Tone and Silence in `at`
    int at = 0;
};

std::string Message(int hertz, int ms) {
    return ToneAnnouncementOf(hertz > 0 ? std::optional(hertz) : std::nullopt, Ms{ms});
}

std::string Announce(const std::vector<Step>& steps) {
    ToneAnnouncement announcement;
    std::string out;
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Tone: out += announcement.SetTone(step.value, Ms{step.at}); break;
        case Step::Silence: out += announcement.SetTone(std::nullopt, Ms{step.at}); break;
        case Step::Sleep: out += announcement.Waiting(Ms{step.value}); break;
        case Step::KeyWait: out += announcement.Waiting(std::nullopt); break;
        case Step::Beep: out += announcement.Beep(); break;
        case Step::Finish: out += announcement.Finish(); break;
        }
    }
    return out;
}

TEST(ToneAnnouncement, TheMessageIsAPrivateOscWithHertzAndMilliseconds) {
    EXPECT_EQ(ToneAnnouncementOf(600, Ms{100}), "\x1b]7717;600;100\x1b\\");
    EXPECT_EQ(ToneAnnouncementOf(std::nullopt, Ms{10}), "\x1b]7717;0;10\x1b\\");
    EXPECT_EQ(ToneAnnouncementOf(0, Ms{0}), "\x1b]7717;0;0\x1b\\");
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ToneAnnouncementCases : public ::testing::TestWithParam<Case> {};

TEST_P(ToneAnnouncementCases, SendsWhatSoundsWhenItStarts) {
    EXPECT_EQ(Announce(GetParam().steps), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    , ToneAnnouncementCases,
    ::testing::Values(
        Case{"a tone then its silence, as a motif plays them",
             {{Step::Tone, 600, 1000},
              {Step::Sleep, 1100},
              {Step::Silence, 0, 1100},
              {Step::Sleep, 1110},
              {Step::Tone, 650, 1110},
              {Step::Sleep, 1210},
              {Step::Silence, 0, 1210},
              {Step::Sleep, 1220}},
             Message(600, 100) + Message(0, 10) + Message(650, 100) + Message(0, 10)},
        Case{"nothing is sent at a change, only at the wait that gives its length", {{Step::Tone, 600, 1000}}, ""},
        Case{"a tone through two waits is sent in two pieces",
             {{Step::Tone, 440, 0}, {Step::Sleep, 300}, {Step::Sleep, 500}},
             Message(440, 300) + Message(440, 200)},
        Case{"a silence is sent once, idle waits after it send nothing",
             {{Step::Tone, 440, 0},
              {Step::Sleep, 7},
              {Step::Silence, 0, 7},
              {Step::Sleep, 15},
              {Step::Sleep, 30},
              {Step::Sleep, 45},
              {Step::KeyWait}},
             Message(440, 7) + Message(0, 8)},
        Case{"waits of a program that never sounds send nothing",
             {{Step::Sleep, 15}, {Step::Sleep, 30}, {Step::KeyWait}, {Step::Silence, 0, 40}, {Step::Sleep, 60}},
             ""},
        Case{"a tone through a key wait is open and cut when it stops",
             {{Step::Tone, 440, 0}, {Step::KeyWait}, {Step::Sleep, 100}, {Step::Silence, 0, 5000}, {Step::Sleep, 5100}},
             Message(440, 0) + Message(0, 0)},
        Case{"a tone after an open one is sent at its own wait",
             {{Step::Tone, 440, 0}, {Step::KeyWait}, {Step::Tone, 880, 5000}, {Step::Sleep, 5050}},
             Message(440, 0) + Message(880, 50)},
        Case{"the end cuts an open tone",
             {{Step::Tone, 440, 0}, {Step::KeyWait}, {Step::Finish}},
             Message(440, 0) + Message(0, 0)},
        Case{"a tone replaced before any wait is never sent",
             {{Step::Tone, 440, 0}, {Step::Tone, 500, 0}, {Step::Sleep, 20}},
             Message(500, 20)},
        Case{"a wait that ends where the tone began sends nothing",
             {{Step::Tone, 440, 100}, {Step::Sleep, 100}, {Step::Sleep, 150}},
             Message(440, 50)},
        Case{"a beep is sent at the next wait, after the screen it belongs to",
             {{Step::Beep}, {Step::Sleep, 200}},
             Message(896, 200)},
        Case{"a beep before a key wait is sent there", {{Step::Beep}, {Step::KeyWait}}, Message(896, 200)},
        Case{"a beep just before the end is still sent", {{Step::Beep}, {Step::Finish}}, Message(896, 200)}));

}  // namespace
}  // namespace kvizomat
