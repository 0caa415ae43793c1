// The real terminal over ncursesw (which only this backend's files see:
// this one, the screen writer, the capability table and the terminal
// type's check). It draws the screen model, turns the keys ncurses decodes into DOS codes,
// waits on the keyboard, the signals and the speaker's schedule in one
// poll, and leaves the terminal as it found it on every kind of end.
#include "common/console/terminal/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <curses.h>

#include "common/console/ansi_palette.h"
#include "common/console/cp852.h"
#include "common/console/messages.h"
#include "common/console/program_end.h"
#include "common/console/screen_dump.h"
#include "common/console/screen_mode_announcement.h"
#include "common/console/terminal/capabilities.h"
#include "common/console/terminal/host.h"
#include "common/console/terminal/screen_writer.h"
#include "common/console/terminal/signal_watch.h"
#include "common/console/terminal/sound_backend.h"
#include "common/console/terminal/terminal_type.h"
#include "common/console/terminal_keys.h"
#include "common/console/viewport.h"

namespace kvizomat {
namespace {

void WriteAfterScreen(std::string_view bytes);

constexpr int kExitInterrupted = 130;  // 128 + SIGINT, what shells report for Ctrl+C
constexpr int kExitInternalError = 70;
constexpr int kEscapeDelayMs = 25;

// ncurses key codes -> the keys they stand for. Shifted and controlled
// function keys are the codes xterm-like terminals describe as F13 on.
struct CursesKey {
    int code;
    NamedKey key;
};
constexpr CursesKey kCursesKeys[] = {
    {KEY_F(1), NamedKey::F1},
    {KEY_F(2), NamedKey::F2},
    {KEY_F(3), NamedKey::F3},
    {KEY_F(4), NamedKey::F4},
    {KEY_F(5), NamedKey::F5},
    {KEY_F(6), NamedKey::F6},
    {KEY_F(7), NamedKey::F7},
    {KEY_F(8), NamedKey::F8},
    {KEY_F(9), NamedKey::F9},
    {KEY_F(10), NamedKey::F10},
    {KEY_F(11), NamedKey::F11},
    {KEY_F(12), NamedKey::F12},
    {KEY_F(13), NamedKey::ShiftF1},
    {KEY_F(14), NamedKey::ShiftF2},
    {KEY_F(15), NamedKey::ShiftF3},
    {KEY_F(16), NamedKey::ShiftF4},
    {KEY_F(17), NamedKey::ShiftF5},
    {KEY_F(18), NamedKey::ShiftF6},
    {KEY_F(19), NamedKey::ShiftF7},
    {KEY_F(20), NamedKey::ShiftF8},
    {KEY_F(21), NamedKey::ShiftF9},
    {KEY_F(22), NamedKey::ShiftF10},
    {KEY_F(23), NamedKey::ShiftF11},
    {KEY_F(24), NamedKey::ShiftF12},
    {KEY_F(25), NamedKey::CtrlF1},
    {KEY_F(26), NamedKey::CtrlF2},
    {KEY_F(27), NamedKey::CtrlF3},
    {KEY_F(28), NamedKey::CtrlF4},
    {KEY_F(29), NamedKey::CtrlF5},
    {KEY_F(30), NamedKey::CtrlF6},
    {KEY_F(31), NamedKey::CtrlF7},
    {KEY_F(32), NamedKey::CtrlF8},
    {KEY_F(33), NamedKey::CtrlF9},
    {KEY_F(34), NamedKey::CtrlF10},
    {KEY_F(35), NamedKey::CtrlF11},
    {KEY_F(36), NamedKey::CtrlF12},
    {KEY_UP, NamedKey::Up},
    {KEY_DOWN, NamedKey::Down},
    {KEY_LEFT, NamedKey::Left},
    {KEY_RIGHT, NamedKey::Right},
    {KEY_HOME, NamedKey::Home},
    {KEY_END, NamedKey::End},
    {KEY_A1, NamedKey::Home},
    {KEY_C1, NamedKey::End},
    {KEY_PPAGE, NamedKey::PageUp},
    {KEY_NPAGE, NamedKey::PageDown},
    {KEY_A3, NamedKey::PageUp},
    {KEY_C3, NamedKey::PageDown},
    {KEY_IC, NamedKey::Insert},
    {KEY_DC, NamedKey::Delete},
    {KEY_BTAB, NamedKey::ShiftTab},
    {KEY_ENTER, NamedKey::Enter},
    {KEY_BACKSPACE, NamedKey::Backspace},
};

// Codes of our own for the sequences of TerminalKeySequences(): past those
// ncurses gives its keys and the extended keys of terminfo entries, and
// below the largest code its key tree holds (an unsigned short).
constexpr int kFirstSequenceCode = 0x4000;

bool IsCursesKeyCode(int code) {
    return std::any_of(std::begin(kCursesKeys), std::end(kCursesKeys),
                       [code](const CursesKey& entry) { return entry.code == code; });
}

// ncurses knows the keys of the terminal's terminfo entry, in the form the
// keypad's application mode sends; a terminal that never switched (or a
// relay that drops the switch) sends the cursor keys' other form, which
// would read as Esc and letters. So every form the common terminals send
// is taught to ncurses too, except where the entry binds the sequence to a
// key of its own: the entry knows its terminal best.
void DefineTerminalKeySequences(const std::vector<KeySequence>& sequences) {
    for (std::size_t index = 0; index < sequences.size(); ++index) {
        const char* bytes = sequences[index].bytes.c_str();
        const int bound = key_defined(bytes);
        if (bound == 0 || (bound > 0 && !IsCursesKeyCode(bound))) {
            define_key(bytes, kFirstSequenceCode + static_cast<int>(index));
        }
    }
}

// The ncurses session: key by key without echo, Enter as 13, a short Esc
// delay; restored when it goes. ncurses decodes the keys and sets the
// terminal's modes; the screen is drawn by the ScreenWriter at the
// terminfo level of the same library, past the screen layer, which is
// refreshed once here for its own start and never touched again.
class CursesSession {
public:
    static std::unique_ptr<CursesSession> Open() {
        SCREEN* screen = newterm(nullptr, stdout, stdin);
        return screen == nullptr ? nullptr : std::unique_ptr<CursesSession>(new CursesSession(screen));
    }
    ~CursesSession() {
        endwin();
        delscreen(screen_);
    }
    CursesSession(const CursesSession&) = delete;
    CursesSession& operator=(const CursesSession&) = delete;

    ColourDepth Depth() const { return depth_; }

    // The key of a code ncurses gives, in whichever form the terminal sent it.
    TranslatedKey TranslateKey(int code) const {
        const int sequence = code - kFirstSequenceCode;
        if (sequence >= 0 && static_cast<std::size_t>(sequence) < sequences_.size()) {
            const std::optional<NamedKey> key = sequences_[static_cast<std::size_t>(sequence)].key;
            return key ? TranslateNamedKey(*key) : TranslatedKey{};
        }
        for (const CursesKey& entry : kCursesKeys) {
            if (entry.code == code) {
                return TranslateNamedKey(entry.key);
            }
        }
        return {};
    }

private:
    explicit CursesSession(SCREEN* screen) : screen_(screen) {
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        nodelay(stdscr, TRUE);
        set_escdelay(kEscapeDelayMs);
        DefineTerminalKeySequences(sequences_);
        curs_set(1);
        if (has_colors() && start_color() == OK) {
            depth_ = DepthFor(COLORS, COLOR_PAIRS);
        }
        refresh();
    }

    SCREEN* screen_;
    ColourDepth depth_ = ColourDepth::None;
    const std::vector<KeySequence> sequences_ = TerminalKeySequences();
};

class TerminalPlatform final : public Platform {
public:
    TerminalPlatform(const CursesSession& session, SignalWatch& signals)
        : session_(session), signals_(signals), speaker_(OpenSoundBackend(WriteAfterScreen)), writer_(session.Depth()) {
        writer_.Invalidate(COLS, LINES);
        for (std::size_t index = 0; index < styles_.size(); ++index) {
            const Attribute attribute{static_cast<std::uint8_t>(index & 15), static_cast<std::uint8_t>(index >> 4 & 7),
                                      (index & 128) != 0};
            styles_[StyleIndex(attribute)] = StyleFor(attribute, session.Depth());
        }
    }

    void Present(const Screen& screen) override {
        model_ = screen;
        Draw();
        speaker_->ScreenShown();
    }

    void CollectKeys(KeyBuffer& buffer) override { WaitOnce(Milliseconds{0}, buffer); }

    void WaitForKeys(KeyBuffer& buffer) override {
        speaker_->Waiting(std::nullopt, Now());
        while (buffer.empty()) {
            WaitOnce(std::nullopt, buffer);
        }
    }

    void SleepUntil(Milliseconds deadline, KeyBuffer& buffer) override {
        // The kernel lets a poll overrun by a thousandth of its timeout (10 ms
        // on a 10 s pause); waking in short steps keeps a long pause exact.
        constexpr Milliseconds kLongestStep{1000};
        speaker_->Waiting(deadline, Now());
        Milliseconds remaining = deadline - Now();
        do {
            WaitOnce(std::clamp(remaining, Milliseconds{0}, kLongestStep), buffer);
            remaining = deadline - Now();
        } while (remaining.count() > 0);
    }

    Milliseconds Now() override { return MonotonicNow(); }
    int TimeOfDayHundredths() override { return LocalTimeOfDayHundredths(); }

    void SetTone(std::optional<int> frequencyHz, Milliseconds at) override {
        speaker_->SetTone(frequencyHz, at, Now());
    }
    void Bell() override { speaker_->Beep(Now()); }
    void BeginToneRun(const ToneRun& run, Milliseconds at) override { speaker_->BeginToneRun(run, at); }
    void EndToneRun() override { speaker_->EndToneRun(Now()); }
    void ExpectSound() override { speaker_->ExpectSound(); }
    void UsePlainLetters(bool plain) override { plainLetters_ = plain; }

    void Finish() {
        speaker_->Finish(Now());
        WriteAnnouncement(modeAnnouncement_.Finish());
        writer_.Leave();
    }

private:
    // One wait on the keyboard and the signals, no longer than the timeout
    // (nothing: until something happens) and the speaker's next feed.
    void WaitOnce(std::optional<Milliseconds> timeout, KeyBuffer& buffer) {
        if (ReleaseHeldKeys(buffer)) {
            return;
        }
        const std::optional<Milliseconds> feed = speaker_->Feed(Now());
        if (feed && (!timeout || *feed < *timeout)) {
            timeout = feed;
        }
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.Descriptor(), POLLIN, 0}};
        int ready = 0;
        {
            // An ending signal that comes now waits in the descriptor and is
            // taken from it here, before a handler could see it.
            const SignalWatch::Waiting waiting;
            ready = ::poll(watched, 2, timeout ? static_cast<int>(timeout->count()) : -1);
            speaker_->Feed(Now());
            if (ready > 0 && (watched[1].revents & POLLIN)) {
                HandleSignals();
                ReleaseHeldKeys(buffer);
            }
        }
        if (ready <= 0) {
            return;
        }
        // The terminal is gone; nothing will ever be typed again. A terminal
        // that was hung up also reports input, which reads as nothing: the
        // hang-up is looked at first, or the wait would wake for ever.
        if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            EndProgram(128 + SIGHUP);
        }
        if (watched[0].revents & POLLIN) {
            ReadKeys(buffer);
        }
    }

    void HandleSignals() {
        while (const std::optional<int> signal = signals_.Take()) {
            switch (*signal) {
            case SIGWINCH: Resize(); break;
            case SIGTSTP: Suspend(); break;
            case SIGCONT: Resume(); break;
            default: EndProgram(128 + *signal);
            }
        }
    }

    // A stop from job control: while stopped, the terminal is what the
    // shell expects (its modes, the normal screen, the keypad off).
    void Suspend() {
        writer_.Leave();
        endwin();
        SignalWatch::StopAsAsked();
        Resume();
    }

    // Going on after any stop, the program's own or one it could not see
    // (SIGSTOP): its terminal modes again, the keypad's application mode
    // (which leaving the screen turned off, and which ncurses does not turn
    // back on by itself), and the whole screen sent anew.
    void Resume() {
        reset_prog_mode();
        refresh();
        keypad(stdscr, TRUE);
        writer_.Invalidate(COLS, LINES);
        Draw();
    }

    // Keys typed while the size notice hides the screen are held back
    // until the screen shows again: nothing is answered or typed blind,
    // and nothing typed is lost. Ctrl+C still ends the program at once.
    // ncurses gives the bytes of ordinary characters one at a time; the
    // decoder makes characters of them, so that a byte that is not UTF-8
    // is dropped alone and never takes the next key with it.
    void ReadKeys(KeyBuffer& buffer) {
        KeyBuffer& target = ScreenShown() ? buffer : held_;
        for (int key = getch(); key != ERR; key = getch()) {
            TranslatedKey translated;
            if (key >= KEY_MIN) {
                translated = session_.TranslateKey(key);
            } else if (const std::optional<char32_t> character = decoder_.Take(static_cast<std::uint8_t>(key))) {
                translated = TranslateCharacter(*character);
            }
            if (translated.interrupt) {
                EndProgram(kExitInterrupted);
            }
            target.insert(target.end(), translated.codes.begin(), translated.codes.end());
        }
    }

    bool ScreenShown() const { return PlaceScreen(COLS, LINES, model_.Mode()).fits; }

    // True when keys were held and are the program's now.
    bool ReleaseHeldKeys(KeyBuffer& buffer) {
        if (held_.empty() || !ScreenShown()) {
            return false;
        }
        buffer.insert(buffer.end(), held_.begin(), held_.end());
        held_.clear();
        return true;
    }

    void Resize() {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            resizeterm(size.ws_row, size.ws_col);
            // ncurses' own update of its resized windows goes out now,
            // before the screen is sent again over whatever it made of it.
            refresh();
        }
        writer_.Invalidate(COLS, LINES);
        Draw();
    }

    // The whole terminal as cells: the screen where the viewport places it,
    // blanks in the normal style around it, or the size notice.
    void Draw() {
        const Viewport viewport = PlaceScreen(COLS, LINES, model_.Mode());
        const TerminalCell blank{U' ', styles_[StyleIndex(kNormalAttribute)]};
        cells_.assign(static_cast<std::size_t>(COLS) * static_cast<std::size_t>(LINES), blank);
        // Told before the frame, so that a terminal that draws the mode
        // itself never shows the frame the other way.
        WriteAnnouncement(modeAnnouncement_.Drawing(viewport.fits ? model_.Mode() : ScreenMode::Columns80));
        if (!viewport.fits) {
            DrawSizeNotice(blank.style);
            return;
        }
        for (int row = 1; row <= model_.Rows(); ++row) {
            for (int column = 1; column <= model_.Columns(); ++column) {
                const Cell& cell = model_.At(column, row);
                const TerminalCell drawn{kCp852ToUnicode[cell.glyph], styles_[StyleIndex(cell.attribute)]};
                const int terminalRow = viewport.originRow + row - 1;
                const int terminalColumn = viewport.originColumn + (column - 1) * viewport.cellWidth;
                CellAt(terminalColumn, terminalRow) = drawn;
                if (viewport.cellWidth == 2) {
                    CellAt(terminalColumn + 1, terminalRow) = TerminalCell{U' ', drawn.style};
                }
            }
        }
        writer_.Write(cells_, viewport.originColumn + (model_.CursorScreenColumn() - 1) * viewport.cellWidth,
                      viewport.originRow + model_.CursorScreenRow() - 1);
    }

    static void WriteAnnouncement(const std::string& bytes) {
        if (!bytes.empty()) {
            WriteAfterScreen(bytes);
        }
    }

    // Every attribute's place in the table: sixteen text colours, eight
    // backgrounds, blinking or not.
    static std::size_t StyleIndex(const Attribute& attribute) {
        return static_cast<std::size_t>(attribute.foreground & 15) |
               static_cast<std::size_t>(attribute.background & 7) << 4 | (attribute.blink ? 128u : 0u);
    }

    TerminalCell& CellAt(int column, int row) {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(COLS) +
                      static_cast<std::size_t>(column)];
    }

    // Shown instead of the screen until the terminal is large enough again.
    void DrawSizeNotice(const TerminalStyle& style) {
        // In the messages' language, as plain letters where the locale has
        // no diacritics or the program writes its screens without them.
        const std::string lines[] = {
            Fill(_("The terminal window is too small ({1}×{2})."), {std::to_string(COLS), std::to_string(LINES)}),
            _("Make it at least 80×25."),
        };
        int row = 0;
        for (const std::string& shown : lines) {
            const std::string line = plainLetters_ ? InPlainLetters(shown) : shown;
            int column = 0;
            for (std::size_t at = 0; at < line.size() && column < COLS && row < LINES; ++column) {
                const std::optional<char32_t> character = DecodeUtf8(line, at);
                CellAt(column, row) = TerminalCell{character.value_or(U'?'), style};
            }
            ++row;
        }
        writer_.Write(cells_, 0, std::min(row, LINES - 1));
    }

    const CursesSession& session_;
    SignalWatch& signals_;
    std::unique_ptr<SoundBackend> speaker_;
    ScreenModeAnnouncement modeAnnouncement_{TerminalTakesAnnouncements()};
    Screen model_;
    ScreenWriter writer_;
    std::vector<TerminalCell> cells_;
    // The style of every attribute on this terminal, made once: a frame
    // looks one up for each of its cells.
    std::array<TerminalStyle, 256> styles_{};
    KeyBuffer held_;
    KeyByteDecoder decoder_;
    bool plainLetters_ = false;
};

// Standard error through stdio: <iostream> would add its static set-up to
// every start, for the few lines that most runs never write.
void WriteErrorLine(std::string_view programName, std::string_view text) {
    std::string line(programName);
    line += ": ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// What leaves the program's screen modes, for a handler that ends the
// program where no ncurses call is allowed.
std::string LeaveSequence();

// Any other exception is a fault of the program; the terminal is restored
// all the same and the fault reported instead of a garbled screen.
ProgramOutcome RunBody(const std::function<void(Console&)>& body, Console& console) {
    try {
        return RunProgram([&] { body(console); });
    } catch (const std::exception& fault) {
        return {kExitInternalError, Fill(_("internal error: {1}"), {fault.what()})};
    }
}

}  // namespace

int RunOnTerminal(std::string_view programName, const std::function<void(Console&)>& body) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        WriteErrorLine(programName,
                       _("needs a terminal: run it in a terminal window, without redirecting its input or output"));
        return 1;
    }
    UseUtf8Characters();
    SignalWatch signals;
    ProgramOutcome outcome;
    std::string lastScreen;
    {
        const std::unique_ptr<CursesSession> session =
            TerminalTypeIsUsable() ? CursesSession::Open() : std::unique_ptr<CursesSession>();
        if (!session) {
            const char* term = std::getenv("TERM");
            WriteErrorLine(programName, Fill(_("cannot use the terminal type \"{1}\" (TERM)"), {term ? term : ""}));
            return 1;
        }
        signals.SetLeaveSequence(LeaveSequence());
        TerminalPlatform platform(*session, signals);
        Console console(platform);
        outcome = RunBody(body, console);
        signals.HoldForTheEnd();
        platform.Finish();
        lastScreen = DumpScreen(console.screen(), session->Depth());
    }
    signals.SetLeaveSequence({});
    std::fputs(lastScreen.c_str(), stdout);
    // The last screen is a courtesy to a terminal that may be gone; the
    // status and the error line go out whatever became of it.
    (void)std::fflush(stdout);
    if (!outcome.errorLine.empty()) {
        WriteErrorLine(programName, outcome.errorLine);
    }
    return outcome.status;
}

}  // namespace kvizomat

// Last, because its capability macros (lines, columns, ...) would rename
// names above.
#include <term.h>

namespace kvizomat {
namespace {

// The screen writer sends each frame through stdout and flushes it at the
// frame's end; putp writes through stdout too, flushed here. So what is
// written after a Present reaches the terminal after that screen and
// before the next.
void WriteAfterScreen(std::string_view bytes) {
    putp(std::string(bytes).c_str());
    (void)std::fflush(stdout);  // a gone terminal hangs the program up
}

std::string LeaveSequence() {
    // CAN first: it cuts short an escape sequence that the end interrupted.
    std::string bytes = "\x18";
    const TerminalCapabilities caps = TerminalCapabilities::OfCurrentTerminal();
    for (const char* value : {caps.sgr0, caps.rmkx, caps.cnorm, caps.rmcup}) {
        if (value == nullptr) {
            continue;
        }
        // Padding ("$<5>") is for tputs to turn into a delay; it is no output.
        for (std::string_view rest = value; !rest.empty();) {
            const std::size_t padding = rest.find("$<");
            const std::size_t end =
                padding == std::string_view::npos ? std::string_view::npos : rest.find('>', padding);
            if (end == std::string_view::npos) {
                bytes += rest;
                break;
            }
            bytes += rest.substr(0, padding);
            rest.remove_prefix(end + 1);
        }
    }
    return bytes;
}

}  // namespace
}  // namespace kvizomat
