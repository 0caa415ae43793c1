// The text mode told to the terminal when it changes.
#include "common/console/screen_mode_announcement.h"

namespace kvizomat {

std::string ScreenModeAnnouncementOf(ScreenMode mode) {
    return "\x1b]" + std::to_string(kScreenModeAnnouncementCode) + ";" + (mode == ScreenMode::Columns40 ? "40" : "80") +
           "\x1b\\";
}

std::string ScreenModeAnnouncement::Drawing(ScreenMode mode) {
    if (!on_ || mode == told_) {
        return {};
    }
    told_ = mode;
    return ScreenModeAnnouncementOf(mode);
}

}  // namespace kvizomat
