// The console layer's platform in the browser. The page does the drawing,
// the key events and the sound; this side hands it each screen, takes its
// keys through the same translation as the terminal's, and waits by
// suspending the program until the page's timer or a key resumes it.
#include "common/console/browser/browser_platform.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "common/console/program_end.h"
#include "common/console/terminal_keys.h"

// The page's side (browser/page/kvizomat_page.js). Each wait is named in
// the link's list of the imports that suspend.
EM_JS(void, kvizomat_page_present,
      (const std::uint8_t* cells, int columns, int cursorColumn, int cursorRow, const char* text), {
          Module.kvizomatPage.present(HEAPU8.subarray(cells, cells + columns * 50), columns, cursorColumn, cursorRow,
                                      UTF8ToString(text));
      });
EM_JS(int, kvizomat_page_take_key, (), { return Module.kvizomatPage.takeKey(); });
EM_JS(void, kvizomat_page_wait, (double deadline),
      { Asyncify.handleSleep(function(wakeUp) { Module.kvizomatPage.wait(deadline, wakeUp); }); });
EM_JS(double, kvizomat_page_now, (), { return performance.now(); });
EM_JS(int, kvizomat_page_time_of_day, (), {
    const now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 +
           Math.floor(now.getMilliseconds() / 10);
});
EM_JS(void, kvizomat_page_tone, (int frequencyHz, double at), { Module.kvizomatPage.tone(frequencyHz, at); });
EM_JS(void, kvizomat_page_bell, (), { Module.kvizomatPage.bell(); });
EM_JS(void, kvizomat_page_take_text, (int taking), { Module.kvizomatPage.takeText(taking != 0); });
EM_JS(void, kvizomat_page_ended, (const char* program, int status, const char* errorLine),
      { Module.kvizomatPage.ended(UTF8ToString(program), status, UTF8ToString(errorLine)); });

namespace kvizomat {
namespace {

constexpr int kExitInternalError = 70;
// What the page hands over: a typed character as its code point, a named
// key as this plus its place in NamedKey, nothing as -1.
constexpr int kNamedKeyBase = 0x200000;
constexpr int kNoKey = -1;

// A whole screen for the page: each cell's CP852 byte and its attribute in
// the PC's byte (text colour, background << 4, blink << 7).
using PageCells = std::array<std::uint8_t, static_cast<std::size_t>(kMaxScreenColumns) * kScreenRows * 2>;

class BrowserPlatform final : public Platform {
public:
    void Present(const Screen& screen) override {
        std::size_t at = 0;
        for (int row = 1; row <= screen.Rows(); ++row) {
            for (int column = 1; column <= screen.Columns(); ++column) {
                const Cell& cell = screen.At(column, row);
                cells_[at++] = cell.glyph;
                cells_[at++] =
                    static_cast<std::uint8_t>((cell.attribute.foreground & 15) | (cell.attribute.background & 7) << 4 |
                                              (cell.attribute.blink ? 128 : 0));
            }
        }
        const std::string text = screen.Text();
        kvizomat_page_present(cells_.data(), screen.Columns(), screen.CursorScreenColumn(), screen.CursorScreenRow(),
                              text.c_str());
    }

    void CollectKeys(KeyBuffer& buffer) override {
        for (int key = kvizomat_page_take_key(); key != kNoKey; key = kvizomat_page_take_key()) {
            const TranslatedKey translated = Translate(key);
            buffer.insert(buffer.end(), translated.codes.begin(), translated.codes.end());
        }
    }

    void WaitForKeys(KeyBuffer& buffer) override {
        CollectKeys(buffer);
        while (buffer.empty()) {
            kvizomat_page_wait(-1);
            CollectKeys(buffer);
        }
    }

    // Each wait reaches the deadline itself, never one step after another,
    // so a late timer (a hidden tab's) is not added to the next pause.
    void SleepUntil(Milliseconds deadline, KeyBuffer& buffer) override {
        while (Now() < deadline) {
            kvizomat_page_wait(static_cast<double>(deadline.count()));
        }
        CollectKeys(buffer);
    }

    Milliseconds Now() override {
        return Milliseconds{static_cast<Milliseconds::rep>(std::floor(kvizomat_page_now()))};
    }
    int TimeOfDayHundredths() override { return kvizomat_page_time_of_day(); }

    void SetTone(std::optional<int> frequencyHz, Milliseconds at) override {
        kvizomat_page_tone(frequencyHz ? *frequencyHz : 0, static_cast<double>(at.count()));
    }
    void Bell() override { kvizomat_page_bell(); }
    void TakeText(bool taking) override { kvizomat_page_take_text(taking ? 1 : 0); }

private:
    // The browser has no interrupt key: Ctrl+C is its copy, and the page
    // never hands it over.
    static TranslatedKey Translate(int key) {
        if (key >= kNamedKeyBase && key <= kNamedKeyBase + static_cast<int>(NamedKey::Backspace)) {
            return TranslateNamedKey(static_cast<NamedKey>(key - kNamedKeyBase));
        }
        if (key < 0 || key >= kNamedKeyBase) {
            return {};
        }
        TranslatedKey translated = TranslateCharacter(static_cast<char32_t>(key));
        return translated.interrupt ? TranslatedKey{} : translated;
    }

    PageCells cells_{};
};

}  // namespace

int RunInBrowser(std::string_view programName, const std::function<void(Console&)>& body) {
    BrowserPlatform platform;
    Console console(platform);
    ProgramOutcome outcome;
    try {
        outcome = RunProgram([&] { body(console); });
    } catch (const std::exception& fault) {
        outcome = {kExitInternalError, std::string("internal error: ") + fault.what()};
    }
    platform.Present(console.screen());
    const std::string name(programName);
    kvizomat_page_ended(name.c_str(), outcome.status, outcome.errorLine.c_str());
    return outcome.status;
}

}  // namespace kvizomat
