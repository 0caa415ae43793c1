// The speaker as messages to a terminal that plays the tones itself (a
// terminal emulator in a web page). Each message is a private OSC sequence,
//
//     ESC ] 7717 ; <hertz> ; <milliseconds> ST     (ST: ESC and a backslash)
//
// meaning: after the previous message's sound, sound the frequency (0 is
// silence) for that long; a length of 0 lasts until the next message.
//
// A message is sent when its sound starts, never later, so the terminal
// can play it in time with the screen; its length is known then because a
// tone changes only between waits, and the wait that follows a change says
// how long it lasts (the paced deadline). A wait for a key has no end, so a
// tone sounding through it is sent open-ended and cut by the next change.
// Silences are sent once, in the wait after a tone stopped: an idle
// program stays quiet.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace kvizomat {

inline constexpr int kToneAnnouncementCode = 7717;

// The message for one stretch of sound: nothing is silence, 0 ms open-ended.
std::string ToneAnnouncementOf(std::optional<int> frequencyHz, std::chrono::milliseconds length);

class ToneAnnouncement {
public:
    using Milliseconds = std::chrono::milliseconds;

    // Each returns what to write to the terminal now (often nothing).

    // From the point of the paced timeline on, the speaker sounds the tone.
    std::string SetTone(std::optional<int> frequencyHz, Milliseconds at);
    // The short beep of code 7.
    std::string Beep();
    // A wait begins that ends at the deadline, or at a key when there is none.
    std::string Waiting(std::optional<Milliseconds> deadline);
    // The program ends: whatever still sounds stops.
    std::string Finish();

private:
    std::optional<int> tone_;
    Milliseconds since_{0};    // sent up to here on the paced timeline
    bool silenceDue_ = false;  // a tone stopped; its silence not yet sent
    bool openEnded_ = false;   // the last message lasts until the next one
    bool beepDue_ = false;
};

}  // namespace kvizomat
