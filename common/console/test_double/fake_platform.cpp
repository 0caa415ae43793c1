// The test double's clock, key script and logs.
#include "common/console/test_double/fake_platform.h"

#include "common/console/cp852.h"

namespace kvizomat::testing {

FakePlatform& FakePlatform::At(std::int64_t timeMs) {
    scriptTimeMs_ = timeMs;
    return *this;
}

FakePlatform& FakePlatform::Type(std::string_view utf8) {
    for (const char code : Utf8ToCp852(utf8)) {
        Press(static_cast<std::uint8_t>(code));
    }
    return *this;
}

FakePlatform& FakePlatform::Press(std::uint8_t code) {
    script_.push_back({scriptTimeMs_, code});
    return *this;
}

FakePlatform& FakePlatform::Press(Scan scan) {
    Press(kKeyExtendedPrefix);
    return Press(static_cast<std::uint8_t>(scan));
}

void FakePlatform::Present(const Screen& screen) {
    ++presents_;
    nowMs_ += presentCostMs_;
    if (onPresent_) {
        onPresent_(screen, nowMs_);
    }
}

void FakePlatform::CollectKeys(KeyBuffer& buffer) {
    while (next_ < script_.size() && script_[next_].availableMs <= nowMs_) {
        buffer.push_back(script_[next_++].code);
    }
}

void FakePlatform::WaitForKeys(KeyBuffer& buffer) {
    CollectKeys(buffer);
    if (!buffer.empty()) {
        return;
    }
    if (next_ == script_.size()) {
        throw ScriptExhausted("the program waits for a key, but the key script is exhausted at " +
                              std::to_string(nowMs_) + " ms");
    }
    nowMs_ = script_[next_].availableMs;
    CollectKeys(buffer);
}

void FakePlatform::SleepUntil(Milliseconds deadline, KeyBuffer& buffer) {
    const std::int64_t deadlineMs = deadline.count();
    delays_.push_back({nowMs_, deadlineMs > nowMs_ ? deadlineMs - nowMs_ : 0});
    if (deadlineMs > nowMs_) {
        nowMs_ = deadlineMs;
    }
    CollectKeys(buffer);
}

int FakePlatform::TimeOfDayHundredths() { return static_cast<int>((timeOfDayBase_ + nowMs_ / 10) % (24 * 360000)); }

void FakePlatform::SetTone(std::optional<int> frequencyHz, Milliseconds at) {
    if (sounding_) {
        sounding_->durationMs = at.count() - sounding_->startMs;
        tones_.push_back(*sounding_);
        sounding_.reset();
    }
    if (frequencyHz) {
        sounding_ = ToneEvent{at.count(), *frequencyHz, 0};
    }
}

void FakePlatform::EndToneRun() {
    // An end with no open run shows as an extra empty run, ended.
    if (runs_.empty() || runs_.back().ended) {
        runs_.push_back({nowMs_, {}, false});
    }
    runs_.back().ended = true;
}

std::vector<ToneEvent> FakePlatform::Tones() const {
    std::vector<ToneEvent> tones = tones_;
    if (sounding_) {
        ToneEvent open = *sounding_;
        open.durationMs = nowMs_ - open.startMs;
        tones.push_back(open);
    }
    return tones;
}

int ScriptedRandom::Below(int bound) {
    bounds_.push_back(bound);
    if (next_ == values_.size()) {
        throw ScriptExhausted("a random draw below " + std::to_string(bound) + " past the scripted values");
    }
    const int value = values_[next_++];
    if (value < 0 || value >= bound) {
        throw std::out_of_range("scripted random value " + std::to_string(value) + " is not below " +
                                std::to_string(bound));
    }
    return value;
}

std::string RegionText(const Screen& screen, int row, int fromColumn, int toColumn) {
    std::string out;
    for (int column = fromColumn; column <= toColumn; ++column) {
        out += EncodeUtf8(kCp852ToUnicode[screen.At(column, row).glyph]);
    }
    return out;
}

}  // namespace kvizomat::testing
