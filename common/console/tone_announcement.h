// The speaker as messages to a terminal that plays the tones itself (a
// terminal emulator in a web page). Each message is a private OSC sequence
// (ST: ESC and a backslash):
//
//     ESC ] 7717 ; <hertz> ; <ms> ST                       one stretch
//     ESC ] 7717 ; <hertz> ; <ms> ; <hertz> ; <ms> ... ST  a run of them
//     ESC ] 7717 ; * <count> ; <hertz> ; <ms> ... ST       the run, count times
//     ESC ] 7717 ; - ; <ms> ST                             the last run cut
//
// meaning: after the previous message's sound, sound each frequency (0 is
// silence) for its time, in turn; a lone stretch of 0 ms lasts until the
// next message. A cut stops the run sent last that far from its start:
// what of it was still to come is not played.
//
// A message is sent when its sound starts, never later, so the terminal
// can play it in time with the screen; its length is known then because a
// tone changes only between waits, and the wait that follows a change says
// how long it lasts (the paced deadline). A wait for a key has no end, so a
// tone sounding through it is sent open-ended and cut by the next change.
// Silences are sent once, in the wait after a tone stopped: an idle
// program stays quiet.
//
// A run the program hands over whole (a motif, the clicks of a sliding
// text) is sent as one message at its first wait, its repeats said once;
// the changes and waits that play it send nothing more. A run left before
// its end (the program ends inside it) sends the cut at the point reached.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/console/platform.h"

namespace kvizomat {

inline constexpr int kToneAnnouncementCode = 7717;

// The message for one stretch of sound: nothing is silence, 0 ms open-ended.
std::string ToneAnnouncementOf(std::optional<int> frequencyHz, std::chrono::milliseconds length);
// The message for a run of stretches, none of them 0 ms long; a run of one
// is the message of its stretch, and nothing is sent for an empty one.
std::string ToneRunAnnouncementOf(const ToneRun& run);
// The message that stops the last run this far from its start.
std::string ToneCutAnnouncementOf(std::chrono::milliseconds into);

class ToneAnnouncement {
public:
    using Milliseconds = std::chrono::milliseconds;

    // Each returns what to write to the terminal now (often nothing).

    // From the point of the paced timeline on, the speaker sounds the tone.
    std::string SetTone(std::optional<int> frequencyHz, Milliseconds at);
    // The short beep of code 7.
    std::string Beep();
    // The run is played next through SetTone and waits, from the point on.
    std::string BeginRun(const ToneRun& run, Milliseconds at);
    // The run ends: played through, or left at the given time.
    std::string EndRun(Milliseconds now);
    // A wait begins that ends at the deadline, or at a key when there is none.
    std::string Waiting(std::optional<Milliseconds> deadline);
    // The program ends at the given time: whatever still sounds stops.
    std::string Finish(Milliseconds now);

private:
    struct Run {
        std::string message;  // sent at the run's first wait, then emptied
        bool sent = false;
        Milliseconds length{0};
        Milliseconds played{0};  // the run's waits begun so far, to their ends
    };

    std::string PendingBeep();
    // The run's end with the point it reached; nothing outside a run.
    std::string LeaveRun(Milliseconds reached);

    std::optional<int> tone_;
    Milliseconds since_{0};    // sent up to here on the paced timeline
    bool silenceDue_ = false;  // a tone stopped; its silence not yet sent
    bool openEnded_ = false;   // the last message lasts until the next one
    bool beepDue_ = false;
    std::optional<Run> run_;
};

}  // namespace kvizomat
