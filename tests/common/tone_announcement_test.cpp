// The tone announcements: each stretch of sound is sent when it starts,
// with the length its wait gives it; tones through key waits are open and
// cut by the next change; idle waits send nothing; a run told ahead is one
// message at its start, and a cut where it was left.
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
    enum Kind { Tone, Silence, Sleep, KeyWait, Beep, Finish, Run, RunEnd } kind;
    int value = 0;  // hertz for Tone; the deadline for Sleep
    int at = 0;     // the time for Tone, Silence and Run; now for Finish and RunEnd
    ToneRun run = {};
};

ToneRun Clicks(int count) {
    ToneRun run;
    for (int click = 0; click < count; ++click) {
        run.push_back({1000, Ms{7}});
        run.push_back({std::nullopt, Ms{8}});
    }
    return run;
}

// The calls that play three clicks from the time on, as the console makes them.
std::vector<Step> ClicksPlayed(int from) {
    std::vector<Step> steps;
    for (int click = 0; click < 3; ++click) {
        const int start = from + 15 * click;
        steps.push_back({Step::Tone, 1000, start});
        steps.push_back({Step::Sleep, start + 7});
        steps.push_back({Step::Silence, 0, start + 7});
        steps.push_back({Step::Sleep, start + 15});
    }
    return steps;
}

std::vector<Step> Joined(std::vector<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (std::vector<Step>& part : parts) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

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
        case Step::Finish: out += announcement.Finish(Ms{step.at}); break;
        case Step::Run: out += announcement.BeginRun(step.run, Ms{step.at}); break;
        case Step::RunEnd: out += announcement.EndRun(Ms{step.at}); break;
        }
    }
    return out;
}

TEST(ToneAnnouncement, TheMessageIsAPrivateOscWithHertzAndMilliseconds) {
    EXPECT_EQ(ToneAnnouncementOf(600, Ms{100}), "\x1b]7717;600;100\x1b\\");
    EXPECT_EQ(ToneAnnouncementOf(std::nullopt, Ms{10}), "\x1b]7717;0;10\x1b\\");
    EXPECT_EQ(ToneAnnouncementOf(0, Ms{0}), "\x1b]7717;0;0\x1b\\");
}

TEST(ToneAnnouncement, ARunIsItsStretchesInTurnItsRepeatsSaidOnce) {
    const struct {
        ToneRun run;
        std::string message;
    } cases[] = {
        {{}, ""},
        {{{600, Ms{100}}}, "\x1b]7717;600;100\x1b\\"},
        {{{600, Ms{100}}, {std::nullopt, Ms{10}}, {650, Ms{100}}}, "\x1b]7717;600;100;0;10;650;100\x1b\\"},
        {Clicks(1), "\x1b]7717;1000;7;0;8\x1b\\"},
        {Clicks(24), "\x1b]7717;*24;1000;7;0;8\x1b\\"},
        {{{500, Ms{50}}, {500, Ms{50}}}, "\x1b]7717;*2;500;50\x1b\\"},
        // Repeats that do not fill the run are sent out in full.
        {{{500, Ms{50}}, {std::nullopt, Ms{50}}, {500, Ms{50}}}, "\x1b]7717;500;50;0;50;500;50\x1b\\"},
        {{{400, Ms{300}}, {std::nullopt, Ms{100}}, {400, Ms{300}}, {std::nullopt, Ms{90}}},
         "\x1b]7717;400;300;0;100;400;300;0;90\x1b\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToneRunAnnouncementOf(c.run), c.message);
    }
    EXPECT_EQ(ToneCutAnnouncementOf(Ms{19}), "\x1b]7717;-;19\x1b\\");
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
        Case{"a beep just before the end is still sent", {{Step::Beep}, {Step::Finish}}, Message(896, 200)},
        Case{"a run is one message at its first wait, and its tones and waits send nothing more",
             Joined({{{Step::Run, 0, 1000, Clicks(3)}}, ClicksPlayed(1000), {{Step::RunEnd, 0, 1045}}}),
             ToneRunAnnouncementOf(Clicks(3))},
        Case{"a run's message goes at its first wait, after what was sent before it",
             Joined({{{Step::Tone, 440, 0}, {Step::Sleep, 1000}, {Step::Run, 0, 1000, Clicks(3)}},
                     ClicksPlayed(1000),
                     {{Step::RunEnd, 0, 1045}}}),
             Message(440, 1000) + ToneRunAnnouncementOf(Clicks(3))},
        Case{"after a run, the silence its last tone left is sent at the next wait as ever",
             {{Step::Run, 0, 0, {{600, Ms{100}}, {std::nullopt, Ms{10}}, {1000, Ms{300}}}},
              {Step::Tone, 600, 0},
              {Step::Sleep, 100},
              {Step::Silence, 0, 100},
              {Step::Sleep, 110},
              {Step::Tone, 1000, 110},
              {Step::Sleep, 410},
              {Step::Silence, 0, 410},
              {Step::RunEnd, 0, 410},
              {Step::Sleep, 610}},
             "\x1b]7717;600;100;0;10;1000;300\x1b\\" + Message(0, 200)},
        Case{"a run the end interrupts is cut at the point reached",
             {{Step::Run, 0, 0, Clicks(3)},
              {Step::Tone, 1000, 0},
              {Step::Sleep, 7},
              {Step::Silence, 0, 7},
              {Step::Sleep, 15},
              {Step::Tone, 1000, 15},
              {Step::Sleep, 22},
              {Step::RunEnd, 0, 19},
              {Step::Finish, 0, 19}},
             ToneRunAnnouncementOf(Clicks(3)) + ToneCutAnnouncementOf(Ms{19})},
        Case{"the end inside a run cuts it where no end of the run was told",
             {{Step::Run, 0, 0, Clicks(3)}, {Step::Tone, 1000, 0}, {Step::Sleep, 7}, {Step::Finish, 0, 3}},
             ToneRunAnnouncementOf(Clicks(3)) + ToneCutAnnouncementOf(Ms{3})},
        Case{"a cut late for its wait stops the run at the end of the waits begun, never beyond",
             {{Step::Run, 0, 0, Clicks(3)}, {Step::Tone, 1000, 0}, {Step::Sleep, 7}, {Step::Finish, 0, 400}},
             ToneRunAnnouncementOf(Clicks(3)) + ToneCutAnnouncementOf(Ms{7})},
        Case{"a run played through is not cut, however late its end is told",
             Joined({{{Step::Run, 0, 0, Clicks(3)}}, ClicksPlayed(0), {{Step::Finish, 0, 900}}}),
             ToneRunAnnouncementOf(Clicks(3))},
        Case{"a run left before its first wait sends nothing",
             {{Step::Run, 0, 0, Clicks(3)}, {Step::Tone, 1000, 0}, {Step::RunEnd, 0, 0}, {Step::Finish, 0, 0}},
             ""},
        Case{"a beep due before a run goes before the run's message",
             Joined({{{Step::Beep}, {Step::Run, 0, 0, Clicks(3)}}, ClicksPlayed(0), {{Step::RunEnd, 0, 45}}}),
             Message(896, 200) + ToneRunAnnouncementOf(Clicks(3))},
        Case{"a tone open through a key wait is stopped by the run that follows",
             Joined({{{Step::Tone, 440, 0}, {Step::KeyWait}, {Step::Run, 0, 5000, Clicks(3)}},
                     ClicksPlayed(5000),
                     {{Step::RunEnd, 0, 5045}}}),
             Message(440, 0) + ToneRunAnnouncementOf(Clicks(3))}));

}  // namespace
}  // namespace kvizomat
