// The raw output of the game's password gate, as it leaves the program for
// the terminal: from the first typed character to the Enter it holds no
// byte of the password outside the terminal's control sequences (and none
// at all for a password of letters that no control sequence uses), and the
// whole session never holds the password.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/data/password.h"
#include "common/data/settings.h"
#include "e2e/tmux_session.h"
#include "tests/pty/pty_session.h"

namespace kvizomat {
namespace {

using namespace std::chrono_literals;

enum class Letters { UnusedBySequences, Any };

struct Case {
    const char* name;
    std::string password;  // without blanks, which stand for every typed character
    Letters letters;
};

// The text that the terminal would show, without ESC sequences: CSI ones
// up to their final byte, character-set ones with their one byte.
std::string WithoutControlSequences(std::string_view raw) {
    std::string text;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        if (raw[at] != '\x1b' || at + 1 >= raw.size()) {
            text += raw[at];
            continue;
        }
        ++at;
        if (raw[at] == '[') {
            while (at + 1 < raw.size() && !(raw[at + 1] >= 0x40 && raw[at + 1] <= 0x7E)) {
                ++at;
            }
            ++at;
        } else if (raw[at] == '(' || raw[at] == ')') {
            ++at;
        }
    }
    return text;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void WriteSettingsWithPassword(const std::filesystem::path& folder, std::string_view password) {
    std::string file = DefaultSettingsText();
    const std::string noPassword = "_:0\r\n";
    file.replace(file.rfind(noPassword), noPassword.size(), "_:" + EncodePassword(password));
    std::ofstream(folder / std::string(kSettingsFileName), std::ios::binary) << file;
    std::ofstream(folder / "kvizomat.lhm", std::ios::binary).close();
}

class PasswordStream : public ::testing::TestWithParam<Case> {};

TEST_P(PasswordStream, HoldsNoByteOfThePassword) {
    const Case& c = GetParam();
    e2e::TemporaryFolder folder;
    WriteSettingsWithPassword(folder.path(), c.password);
    pty::PtyLaunch launch;
    launch.command = {KVIZOMAT_GAME};
    launch.workingDirectory = folder.path();
    pty::PtySession session(launch);
    ASSERT_TRUE(session.ReadUntilContains("Heslo:")) << session.Output();
    session.ReadUntilQuiet(200ms);

    const std::size_t typingStart = session.Output().size();
    for (const char character : c.password) {
        const std::size_t before = session.Output().size();
        session.Send(std::string(1, character));
        // Each character's echo (a blank) comes before the next is typed.
        ASSERT_TRUE(session.ReadUntil([before](std::string_view out) { return out.size() > before; }))
            << "no echo for a typed character";
        session.ReadUntilQuiet(30ms);
    }
    const std::string whileTyping = session.Output().substr(typingStart);
    session.Send("\r");
    ASSERT_TRUE(session.ReadUntilContains("Bubor")) << "the gate did not open";
    session.ReadUntilQuiet(200ms);

    const std::string shownWhileTyping = WithoutControlSequences(whileTyping);
    for (const char character : c.password) {
        EXPECT_EQ(shownWhileTyping.find(character), std::string::npos)
            << "typed '" << character << "' reached the terminal: " << ::testing::PrintToString(whileTyping);
        if (c.letters == Letters::UnusedBySequences) {
            EXPECT_EQ(whileTyping.find(character), std::string::npos)
                << "typed '" << character << "' is in the raw output: " << ::testing::PrintToString(whileTyping);
        }
    }
    EXPECT_EQ(session.Output().find(c.password), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordStream,
                         ::testing::Values(Case{"LettersNoSequenceUses", "uvwyz", Letters::UnusedBySequences},
                                           Case{"AnyCharacters", "Tajne[Heslo]42;m", Letters::Any}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvizomat
