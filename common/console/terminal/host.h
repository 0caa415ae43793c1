// What the terminal backend takes from the machine besides the terminal:
// the monotonic clock, the time of day and a character set that can show
// the glyphs.
#pragma once

#include <chrono>

namespace kvizomat {

std::chrono::milliseconds MonotonicNow();
int LocalTimeOfDayHundredths();

// A session with LANG unset would show no glyphs and read no Slovak
// letters: when the locale's character set is not UTF-8, the characters
// are C.UTF-8's, which glibc always has. Of the user's locale only the
// characters and the messages (a file error's reason) are taken: nothing
// else of it shows in the programs, and each category costs a start-up
// file read where the locale is not in the archive (C.UTF-8 never is).
void UseUtf8Characters();

}  // namespace kvizomat
