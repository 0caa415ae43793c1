// Tone changes as messages stamped at their start.
#include "common/console/tone_announcement.h"

#include <algorithm>

namespace kvizomat {
namespace {

using Milliseconds = std::chrono::milliseconds;

// What the DOS speaker beep of code 7 sounded like.
constexpr int kBeepFrequencyHz = 896;
constexpr Milliseconds kBeepLength{200};

}  // namespace

std::string ToneAnnouncementOf(std::optional<int> frequencyHz, Milliseconds length) {
    const int hertz = frequencyHz && *frequencyHz > 0 ? *frequencyHz : 0;
    return "\x1b]" + std::to_string(kToneAnnouncementCode) + ";" + std::to_string(hertz) + ";" +
           std::to_string(std::max<Milliseconds::rep>(length.count(), 0)) + "\x1b\\";
}

std::string ToneAnnouncement::SetTone(std::optional<int> frequencyHz, Milliseconds at) {
    if (frequencyHz && *frequencyHz <= 0) {
        frequencyHz.reset();
    }
    std::string out;
    silenceDue_ = tone_ && !frequencyHz;
    if (openEnded_) {
        // The change comes at the key that ended the wait, in real time:
        // the open tone stops now, and a new tone is sent at its wait.
        openEnded_ = false;
        if (!frequencyHz) {
            out = ToneAnnouncementOf(std::nullopt, Milliseconds{0});
            silenceDue_ = false;
        }
    }
    tone_ = frequencyHz;
    since_ = std::max(since_, at);
    return out;
}

std::string ToneAnnouncement::Beep() {
    beepDue_ = true;
    return {};
}

std::string ToneAnnouncement::Waiting(std::optional<Milliseconds> deadline) {
    std::string out;
    if (beepDue_) {
        beepDue_ = false;
        out += ToneAnnouncementOf(kBeepFrequencyHz, kBeepLength);
    }
    if (openEnded_) {
        return out;
    }
    if (!deadline) {
        if (tone_) {
            out += ToneAnnouncementOf(tone_, Milliseconds{0});
            openEnded_ = true;
        }
        silenceDue_ = false;
        return out;
    }
    if (*deadline <= since_) {
        return out;
    }
    if (tone_ || silenceDue_) {
        out += ToneAnnouncementOf(tone_, *deadline - since_);
        silenceDue_ = false;
    }
    since_ = *deadline;
    return out;
}

std::string ToneAnnouncement::Finish() {
    std::string out;
    if (beepDue_) {
        beepDue_ = false;
        out += ToneAnnouncementOf(kBeepFrequencyHz, kBeepLength);
    }
    if (openEnded_) {
        openEnded_ = false;
        out += ToneAnnouncementOf(std::nullopt, Milliseconds{0});
    }
    tone_.reset();
    silenceDue_ = false;
    return out;
}

}  // namespace kvizomat
