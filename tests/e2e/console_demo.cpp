// A small program on the real terminal for the end-to-end tests of the
// console layer: each scene (the first argument) shows one thing the
// backend must get right and announces with "READY" that it waits.
//
//   colours   every text colour on every background, then blinking ones
//   glyphs    every CP852 code as its glyph, 32 to a row
//   keys      a log of whole keys ([code] or [0:scan]); Ctrl+E ends
//   delay     keys typed during a 1500 ms delay, logged after it
//   forty     the 40-column mode on a green screen
//   end MODE  a last screen, then on a key: "planned" (status 3), "file"
//             (a missing data file), "cleared" (clears first)
//   tone      1000 Hz for 500 ms, 2000 Hz for 7 ms, a bell, 500 Hz for 100 ms
//   hum       440 Hz until a key
//   run       forty clicks of 1000 Hz for 7 ms and 8 ms of silence, an "o"
//             drawn with each, played as one run; then 100 ms of quiet
//   append    on a key, the record of a 255-character name appended to
//             kvizomat.lhm
//   blocked   "BLOCKED", then an open of the FIFO "stuck" that nobody
//             writes: the program hangs outside any wait of the console
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/terminal/terminal.h"
#include "common/console/text.h"
#include "common/data/files.h"

namespace kvizomat {
namespace {

using namespace kvizomat::literals;

constexpr std::uint8_t kCtrlE = 5;

void Ready(Console& console, int row) {
    console.SetNormalAttribute();
    console.MoveCursor(1, row);
    console.Write("READY");
}

void Colours(Console& console) {
    for (int background = 0; background < 8; ++background) {
        console.MoveCursor(1, background + 1);
        console.SetBackground(background);
        for (int foreground = 0; foreground < 16; ++foreground) {
            console.SetTextColor(foreground);
            console.Write("Xx");
        }
    }
    console.MoveCursor(1, 10);
    console.SetBackground(0);
    for (const int colour : {130, 143, 16 + 4}) {
        console.SetTextColor(colour);
        console.Write("Bl");
    }
    Ready(console, 12);
    console.ReadKey();
}

void Glyphs(Console& console) {
    for (int code = 0; code < 256; ++code) {
        console.MoveCursor(code % 32 + 1, code / 32 + 1);
        const bool control = code == 7 || code == 8 || code == 10 || code == 13;
        console.Write(static_cast<char>(control ? '.' : code));
    }
    Ready(console, 10);
    console.ReadKey();
}

// Corners mark where the screen sits on the terminal.
void LogKeys(Console& console, int firstRow) {
    console.MoveCursor(1, 25);
    console.Write("BL");
    console.MoveCursor(79, 1);
    console.Write("TR");
    console.MoveCursor(1, firstRow);
    for (;;) {
        const KeyStroke key = console.ReadKeyStroke();
        if (key.Is(kCtrlE)) {
            return;
        }
        std::string entry =
            key.extended ? "[0:" + std::to_string(key.code) + "]" : "[" + std::to_string(key.code) + "]";
        console.Write(entry);
    }
}

void Keys(Console& console) {
    Ready(console, 2);
    LogKeys(console, 4);
}

void Delay(Console& console) {
    console.MoveCursor(1, 2);
    console.Write("WAITING");
    console.Delay(1500);
    Ready(console, 2);
    LogKeys(console, 4);
}

void Forty(Console& console) {
    console.SetMode(ScreenMode::Columns40);
    console.SetBackground(2);
    console.ClearScreen();
    console.SetTextColor(14);
    console.SetBackground(1);
    console.Write("Ahoj");
    // Not the last cell: writing that one scrolls the screen, as on DOS.
    console.MoveCursor(39, 25);
    console.Write("Z");
    console.SetTextColor(7);
    console.SetBackground(2);
    console.MoveCursor(1, 12);
    console.Write("READY");
    console.MoveCursor(5, 3);
    console.ReadKey();
}

void End(Console& console, std::string_view mode) {
    console.MoveCursor(3, 3);
    console.SetTextColor(14);
    console.SetBackground(1);
    console.Write("Chýbajú úrovne: 3, 7"_cp);
    console.SetNormalAttribute();
    console.MoveCursor(3, 5);
    console.Write("╔═══╗ koniec"_cp);
    console.MoveCursor(1, 1);
    console.Write("READY");
    console.ReadKey();
    if (mode == "file") {
        DataFile::Open("chyba.cfg", FileMode::Read);
    } else if (mode == "cleared") {
        console.ClearScreen();
    } else {
        EndProgram(3);
    }
}

void Tone(Console& console) {
    Ready(console, 1);
    console.Sound(1000);
    console.Delay(500);
    console.NoSound();
    console.Delay(200);
    console.Sound(2000);
    console.Delay(7);
    console.NoSound();
    console.Delay(200);
    console.Write("\a");
    // Long enough a silence for the sound stream to stop and start again.
    console.Delay(1500);
    console.Sound(500);
    console.Delay(100);
    console.NoSound();
    console.Delay(100);
}

// The clicks of a sliding text: a run with a frame for every note.
void Run(Console& console) {
    Ready(console, 1);
    const std::vector<Note> clicks(40, Note{1000, 7, 8});
    console.PlayNotes(clicks, [&](std::size_t index) {
        console.MoveCursor(static_cast<int>(index) + 1, 3);
        console.Write("o");
    });
    console.Delay(100);
}

// A tone that sounds while the program waits for a key.
void Hum(Console& console) {
    console.Sound(440);
    Ready(console, 1);
    console.ReadKey();
    console.NoSound();
}

void Append(Console& console) {
    Ready(console, 1);
    console.ReadKey();
    AppendToExistingFile("kvizomat.lhm", std::string(255 * 20, 'W') + "#");
}

// Hangs the way a program did on a FIFO in place of a data file.
void Blocked(Console& console) {
    console.MoveCursor(1, 1);
    console.Write("BLOCKED");
    console.Present();
    const int descriptor = ::open("stuck", O_RDONLY);
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    console.ReadKey();
}

void Run(Console& console, std::string_view scene, std::string_view mode) {
    if (scene == "colours") {
        Colours(console);
    } else if (scene == "glyphs") {
        Glyphs(console);
    } else if (scene == "keys") {
        Keys(console);
    } else if (scene == "delay") {
        Delay(console);
    } else if (scene == "forty") {
        Forty(console);
    } else if (scene == "end") {
        End(console, mode);
    } else if (scene == "tone") {
        Tone(console);
    } else if (scene == "hum") {
        Hum(console);
    } else if (scene == "run") {
        Run(console);
    } else if (scene == "append") {
        Append(console);
    } else if (scene == "blocked") {
        Blocked(console);
    }
}

}  // namespace
}  // namespace kvizomat

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "";
    const std::string mode = argc > 2 ? argv[2] : "";
    return kvizomat::RunOnTerminal("console_demo",
                                   [&](kvizomat::Console& console) { kvizomat::Run(console, scene, mode); });
}
