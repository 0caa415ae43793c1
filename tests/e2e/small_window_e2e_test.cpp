// The game in a terminal made too small while it waits for the player's
// name: keys typed while the size notice hides the screen must not act on
// it, and must not be lost either.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

// The game of the quiet folder shows no diacritics, nor does the notice.
constexpr const char* kSizeNotice = "80x25";

// Waits until the program has read everything typed into its terminal, so
// that a program that let keys through would have acted on them by now:
// nothing on the screen tells, the notice hides it.
bool WaitForInputTaken(TmuxSession& session) {
    const std::string terminal = session.Format("#{pane_tty}");
    const int descriptor = ::open(terminal.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool taken = session.WaitUntil([&] {
        int waiting = -1;
        return ::ioctl(descriptor, TIOCINQ, &waiting) == 0 && waiting == 0;
    });
    ::close(descriptor);
    return taken;
}

class SmallWindow : public ::testing::Test {
protected:
    SmallWindow() {
        PrepareQuietGameFolder(folder_.path());
        launch_.command = {kGame};
        launch_.workingDirectory = folder_.path();
    }

    // Starts the game and shrinks the window at its name prompt.
    void StartHidden(TmuxSession& session) {
        ASSERT_TRUE(session.WaitForText("A ty:")) << session.Capture();
        session.Resize(70, 20);
        ASSERT_TRUE(session.WaitForText(kSizeNotice)) << session.Capture();
    }

    TemporaryFolder folder_;
    Launch launch_;
};

TEST_F(SmallWindow, KeysTypedBehindTheNoticeDoNotReachTheHiddenScreen) {
    TmuxSession session(launch_);
    StartHidden(session);
    session.SendText("Jano");
    session.SendKeys({"Enter", "x"});
    ASSERT_TRUE(WaitForInputTaken(session));
    // Ctrl+C still ends the game; its last screen, printed on the way out,
    // is the screen the held keys would have changed.
    session.SendKeys({"C-c"});
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 130);
    const std::string last = session.CaptureAll();
    EXPECT_NE(last.find("A ty:"), std::string::npos) << last;
    EXPECT_EQ(last.find("Jano"), std::string::npos) << last;
    EXPECT_EQ(last.find("Ako to funguje:"), std::string::npos) << last;
}

TEST_F(SmallWindow, KeysTypedBehindTheNoticeArriveInOrderOnceTheScreenShows) {
    TmuxSession session(launch_);
    StartHidden(session);
    session.SendText("Ja");
    session.Resize(80, 25);
    ASSERT_TRUE(session.WaitForTextGone(kSizeNotice)) << session.Capture();
    session.SendText("no");
    // Were the first two still held, or lost, the row would read otherwise.
    EXPECT_TRUE(session.WaitUntil([&] { return RowOf(session.Capture(), 3) == "A ty:Jano"; })) << session.Capture();
    session.SendKeys({"Enter"});
    EXPECT_TRUE(session.WaitForText("Ako to funguje:")) << session.Capture();
}

// The notice in Slovak, with diacritics as the game shows its screens: in
// plain letters when its diacritics setting is off, whatever the locale.
TEST_F(SmallWindow, NoticeHasDiacriticsOnlyWhenTheGameShowsThem) {
    const struct {
        const char* diacritics;
        const char* first;
        const char* second;
    } cases[] = {
        {"3", "Okno terminálu je príliš malé (70×20).", "Zväčši ho aspoň na 80×25."},
        {"4", "Okno terminalu je prilis male (70x20).", "Zvacsi ho aspon na 80x25."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.diacritics);
        const std::filesystem::path settings = folder_.path() / "kvizomat.cfg";
        std::string text;
        {
            std::ifstream in(settings, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::size_t at = text.find("\r\n<:");
        ASSERT_NE(at, std::string::npos);
        text.replace(at + 4, 1, each.diacritics);
        std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;

        Launch slovak = launch_;
        slovak.environment = {"LANGUAGE=", "LC_ALL=sk_SK.UTF-8"};
        TmuxSession session(slovak);
        ASSERT_TRUE(session.WaitForText("A ty:")) << session.Capture();
        session.Resize(70, 20);
        ASSERT_TRUE(session.WaitForText(each.first)) << session.Capture();
        EXPECT_EQ(RowOf(session.Capture(), 2), each.second) << session.Capture();
    }
}

}  // namespace
}  // namespace kvizomat::e2e
