// The real terminal backend over ncursesw: the only file that includes it.
#include "common/terminal/terminal.h"

#include <clocale>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include "common/cp852.h"
#include "common/program_end.h"

namespace kvizomat {
namespace {

// DOS colour order to the terminal's (ANSI) order.
constexpr short kDosToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class TerminalPlatform final : public Platform {
public:
    TerminalPlatform() {
        initscr();
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        set_escdelay(25);
        if (has_colors()) {
            start_color();
            for (short background = 0; background < 8; ++background) {
                for (short foreground = 0; foreground < 8; ++foreground) {
                    init_pair(static_cast<short>(1 + background * 8 + foreground), kDosToCurses[foreground],
                              kDosToCurses[background]);
                }
            }
        }
    }
    ~TerminalPlatform() override { endwin(); }

    void Present(const Screen& screen) override {
        for (int row = 1; row <= screen.Rows(); ++row) {
            for (int column = 1; column <= screen.Columns(); ++column) {
                const Cell& cell = screen.At(column, row);
                wchar_t glyph[2] = {static_cast<wchar_t>(kCp852ToUnicode[cell.glyph]), 0};
                cchar_t out{};
                attr_t attributes = cell.attribute.foreground >= 8 ? A_BOLD : A_NORMAL;
                if (cell.attribute.blink) {
                    attributes |= A_BLINK;
                }
                const auto pair = static_cast<short>(1 + cell.attribute.background * 8 + cell.attribute.foreground % 8);
                setcchar(&out, glyph, attributes, pair, nullptr);
                mvadd_wch(row - 1, column - 1, &out);
            }
        }
        move(screen.CursorScreenRow() - 1, screen.CursorScreenColumn() - 1);
        refresh();
    }

    void CollectKeys(KeyBuffer& buffer) override {
        timeout(0);
        ReadAvailable(buffer);
    }

    void WaitForKeys(KeyBuffer& buffer) override {
        while (buffer.empty()) {
            timeout(-1);
            ReadAvailable(buffer);
        }
    }

    void SleepUntil(Milliseconds deadline, KeyBuffer& buffer) override {
        for (;;) {
            const auto remaining = deadline - Now();
            if (remaining.count() <= 0) {
                return;
            }
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (::poll(&input, 1, static_cast<int>(remaining.count())) > 0) {
                CollectKeys(buffer);
            }
        }
    }

    Milliseconds Now() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return Milliseconds{now.tv_sec * 1000 + now.tv_nsec / 1000000};
    }

    int TimeOfDayHundredths() override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 +
               static_cast<int>(now.tv_nsec / 10000000);
    }

    void SetTone(std::optional<int>, Milliseconds) override {}
    void Bell() override { beep(); }

private:
    void ReadAvailable(KeyBuffer& buffer) {
        wint_t key = 0;
        const int kind = get_wch(&key);
        if (kind == ERR) {
            return;
        }
        if (kind == KEY_CODE_YES) {
            AddFunctionKey(key, buffer);
        } else if (key == L'\n' || key == L'\r') {
            buffer.push_back(kKeyEnter);
        } else if (key == 127) {
            buffer.push_back(kKeyBackspace);
        } else if (key == 3) {
            EndProgram(130);
        } else if (const auto code = UnicodeToCp852(static_cast<char32_t>(key))) {
            buffer.push_back(*code);
        }
        timeout(0);
        ReadAvailable(buffer);
    }

    static void AddFunctionKey(wint_t key, KeyBuffer& buffer) {
        auto extended = [&](Scan scan) {
            buffer.push_back(kKeyExtendedPrefix);
            buffer.push_back(static_cast<std::uint8_t>(scan));
        };
        switch (key) {
        case KEY_F(1): extended(Scan::F1); break;
        case KEY_UP: extended(Scan::Up); break;
        case KEY_DOWN: extended(Scan::Down); break;
        case KEY_LEFT: extended(Scan::Left); break;
        case KEY_RIGHT: extended(Scan::Right); break;
        case KEY_ENTER: buffer.push_back(kKeyEnter); break;
        case KEY_BACKSPACE: buffer.push_back(kKeyBackspace); break;
        default: break;
        }
    }
};

}  // namespace

int RunOnTerminal(std::string_view programName, const std::function<void(Console&)>& body) {
    std::setlocale(LC_ALL, "");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << programName << ": needs a terminal\n";
        return 1;
    }
    ProgramOutcome outcome;
    {
        TerminalPlatform platform;
        Console console(platform);
        outcome = RunProgram([&] { body(console); });
    }
    if (!outcome.errorLine.empty()) {
        std::cerr << programName << ": " << outcome.errorLine << '\n';
    }
    return outcome.status;
}

}  // namespace kvizomat
