// The screen's text mode as messages to a terminal that draws the
// 40-column mode itself (a terminal emulator in a web page), beside the
// tone announcements and only where they go to the terminal:
//
//     ESC ] 7718 ; <columns> ST     (40 or 80; ST: ESC and a backslash)
//
// meaning: the screen that follows is in that mode. Each cell of the
// 40-column mode still comes as two terminal columns, its character and a
// blank, so that any terminal shows it; one that reads the message draws
// the pair as one glyph twice as wide. A terminal starts in the 80-column
// mode, and a program leaves it there.
#pragma once

#include <string>

#include "common/console/screen.h"

namespace kvizomat {

inline constexpr int kScreenModeAnnouncementCode = 7718;

std::string ScreenModeAnnouncementOf(ScreenMode mode);

class ScreenModeAnnouncement {
public:
    // Off, it never sends anything: an ordinary terminal gets no message.
    explicit ScreenModeAnnouncement(bool on) : on_(on) {}

    // Before a frame in the mode is written: the message when it differs
    // from the mode the terminal was last told of, otherwise nothing.
    std::string Drawing(ScreenMode mode);
    // The program ends: the terminal back in the 80-column mode.
    std::string Finish() { return Drawing(ScreenMode::Columns80); }

private:
    bool on_;
    ScreenMode told_ = ScreenMode::Columns80;
};

}  // namespace kvizomat
