// Tone changes as messages stamped at their start.
#include "common/console/tone_announcement.h"

#include <algorithm>

namespace kvizomat {
namespace {

using Milliseconds = std::chrono::milliseconds;

// What the DOS speaker beep of code 7 sounded like.
constexpr int kBeepFrequencyHz = 896;
constexpr Milliseconds kBeepLength{200};

constexpr const char* kStart = "\x1b]7717;";
constexpr const char* kEnd = "\x1b\\";

int HertzOf(std::optional<int> frequencyHz) { return frequencyHz && *frequencyHz > 0 ? *frequencyHz : 0; }

void AppendStretches(std::string& out, const ToneRun& run, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0) {
            out += ';';
        }
        out += std::to_string(HertzOf(run[index].frequencyHz));
        out += ';';
        out += std::to_string(std::max<Milliseconds::rep>(run[index].length.count(), 0));
    }
}

// The shortest stretch of the run that it repeats whole, at least twice;
// the run's own length where there is none.
std::size_t PeriodOf(const ToneRun& run) {
    for (std::size_t period = 1; period <= run.size() / 2; ++period) {
        if (run.size() % period == 0 &&
            std::equal(run.begin() + static_cast<std::ptrdiff_t>(period), run.end(), run.begin())) {
            return period;
        }
    }
    return run.size();
}

}  // namespace

std::string ToneAnnouncementOf(std::optional<int> frequencyHz, Milliseconds length) {
    std::string out = kStart;
    AppendStretches(out, {{frequencyHz, length}}, 1);
    return out + kEnd;
}

std::string ToneRunAnnouncementOf(const ToneRun& run) {
    if (run.empty()) {
        return {};
    }
    std::string out = kStart;
    const std::size_t period = PeriodOf(run);
    if (period < run.size()) {
        out += '*' + std::to_string(run.size() / period) + ';';
    }
    AppendStretches(out, run, period);
    return out + kEnd;
}

std::string ToneCutAnnouncementOf(Milliseconds into) {
    return kStart + std::string("-;") + std::to_string(std::max<Milliseconds::rep>(into.count(), 0)) + kEnd;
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
    // Inside a run the run's message has said it all.
    return run_ ? std::string() : out;
}

std::string ToneAnnouncement::Beep() {
    beepDue_ = true;
    return {};
}

std::string ToneAnnouncement::PendingBeep() {
    if (!beepDue_) {
        return {};
    }
    beepDue_ = false;
    return ToneAnnouncementOf(kBeepFrequencyHz, kBeepLength);
}

std::string ToneAnnouncement::BeginRun(const ToneRun& run, Milliseconds at) {
    std::string out = LeaveRun(Milliseconds{0});
    Run next{ToneRunAnnouncementOf(run)};
    if (next.message.empty()) {
        return out;
    }
    for (const ToneStretch& stretch : run) {
        next.length += stretch.length;
    }
    run_ = std::move(next);
    since_ = std::max(since_, at);
    return out;
}

std::string ToneAnnouncement::LeaveRun(Milliseconds reached) {
    if (!run_) {
        return {};
    }
    const Run run = std::move(*run_);
    run_.reset();
    if (!run.sent || run.played >= run.length) {
        return {};
    }
    return ToneCutAnnouncementOf(std::clamp(reached, Milliseconds{0}, run.played));
}

std::string ToneAnnouncement::EndRun(Milliseconds now) {
    // The last wait begun ends at since_; the point reached is that far
    // before the end of the run's waits so far, whatever pacing did.
    return run_ ? LeaveRun(run_->played - (since_ - now)) : std::string();
}

std::string ToneAnnouncement::Waiting(std::optional<Milliseconds> deadline) {
    std::string out = PendingBeep();
    if (run_ && !deadline) {
        // A key wait is no part of a run: it ended with the waits before.
        out += LeaveRun(run_->played);
    }
    if (run_ && !run_->sent) {
        out += run_->message;
        run_->sent = true;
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
    if (run_) {
        run_->played += *deadline - since_;
        silenceDue_ = false;
    } else if (tone_ || silenceDue_) {
        out += ToneAnnouncementOf(tone_, *deadline - since_);
        silenceDue_ = false;
    }
    since_ = *deadline;
    return out;
}

std::string ToneAnnouncement::Finish(Milliseconds now) {
    std::string out = PendingBeep();
    out += EndRun(now);
    if (openEnded_) {
        openEnded_ = false;
        out += ToneAnnouncementOf(std::nullopt, Milliseconds{0});
    }
    tone_.reset();
    silenceDue_ = false;
    return out;
}

}  // namespace kvizomat
