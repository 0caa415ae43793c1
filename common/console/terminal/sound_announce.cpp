// The speaker as announcements to the terminal, and the choice of backend.
#include <cstdlib>
#include <string>
#include <utility>

#include "common/console/terminal/sound_backend.h"
#include "common/console/terminal/speaker.h"
#include "common/console/tone_announcement.h"

namespace kvizomat {
namespace {

class AnnouncingSpeaker final : public SoundBackend {
public:
    explicit AnnouncingSpeaker(std::function<void(std::string_view)> write) : write_(std::move(write)) {}

    void SetTone(std::optional<int> frequencyHz, Milliseconds at, Milliseconds) override {
        Send(announcement_.SetTone(frequencyHz, at));
    }
    void Beep(Milliseconds) override { Send(announcement_.Beep()); }
    void BeginToneRun(const ToneRun& run, Milliseconds at) override { Send(announcement_.BeginRun(run, at)); }
    void EndToneRun(Milliseconds now) override { Send(announcement_.EndRun(now)); }
    void Waiting(std::optional<Milliseconds> deadline, Milliseconds) override { Send(announcement_.Waiting(deadline)); }
    std::optional<Milliseconds> Feed(Milliseconds) override { return std::nullopt; }
    void Finish(Milliseconds now) override { Send(announcement_.Finish(now)); }

private:
    void Send(const std::string& bytes) {
        if (!bytes.empty()) {
            write_(bytes);
        }
    }

    std::function<void(std::string_view)> write_;
    ToneAnnouncement announcement_;
};

}  // namespace

bool TerminalTakesAnnouncements() {
    const char* choice = std::getenv(kTonesVariable);
    return choice != nullptr && choice == kTonesToTerminal;
}

std::unique_ptr<SoundBackend> OpenSoundBackend(std::function<void(std::string_view)> writeToTerminal) {
    if (TerminalTakesAnnouncements()) {
        return std::make_unique<AnnouncingSpeaker>(std::move(writeToTerminal));
    }
    return std::make_unique<Speaker>();
}

}  // namespace kvizomat
