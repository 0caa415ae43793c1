// setup's rewrite of kvizomat.cfg killed (SIGKILL) at random instants: the
// settings file is always the complete old or the complete new file, never
// a truncated or mixed one, for a value and for the password form; and no
// temporary file outlives the next save.
#include <gtest/gtest.h>

#include "support/scratch_folder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "common/console/program_end.h"
#include "common/data/password.h"
#include "common/data/settings.h"

namespace kvizomat {
namespace {

constexpr int kKills = 120;
constexpr int kMinKillSpanUs = 2000;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

enum class Form { Value, Password };

struct Case {
    const char* name;
    Form form;
    SettingsKey key;
    std::string first;
    std::string second;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The file after rewriting the key to each value, from the default file.
std::string FileWith(const Case& c, const std::string& value) {
    if (c.form == Form::Password) {
        RewritePasswordSetting(value);
    } else {
        RewriteSetting(c.key, value);
    }
    return ReadBytes(kSettingsFileName);
}

// Rewrites the key back and forth until it is killed.
[[noreturn]] void RewriteForever(const Case& c) {
    try {
        for (;;) {
            const bool first = ReadSettingText(c.key) == c.first;
            FileWith(c, first ? c.second : c.first);
        }
    } catch (...) {
        _exit(1);
    }
}

class RewriteKill : public ::testing::TestWithParam<Case> {
private:
    kvizomat::testing::ScratchFolder scratch_;
};

TEST_P(RewriteKill, TheSettingsFileIsAlwaysTheWholeOldOrTheWholeNewFile) {
    const Case& c = GetParam();
    WriteBytes(kSettingsFileName, DefaultSettingsText());
    const std::string second = FileWith(c, c.second);
    const auto before = std::chrono::steady_clock::now();
    const std::string first = FileWith(c, c.first);
    const auto rewriteUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before).count();
    ASSERT_NE(first, second);

    // Kills spread over a few rewrites, however fast this disk syncs.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayUs(0, kMinKillSpanUs + 4 * static_cast<int>(rewriteUs));
    int seenFirst = 0;
    int seenSecond = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RewriteForever(c);
        }
        const int waitUs = delayUs(random);
        std::this_thread::sleep_for(std::chrono::microseconds(waitUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill=" << kill << ": the rewriting process failed on its own";
        const std::string now = ReadBytes(kSettingsFileName);
        ASSERT_TRUE(now == first || now == second) << "kill=" << kill << " after " << waitUs
                                                   << " us: kvizomat.cfg is neither file (" << now.size() << " bytes)";
        seenFirst += now == first;
        seenSecond += now == second;
    }
    // Both files seen: the kills did land between and inside rewrites.
    EXPECT_GT(seenFirst, 0);
    EXPECT_GT(seenSecond, 0);
    // Whatever a kill left over, the game still reads the file, and the
    // next save takes away the temporary files of the killed ones.
    EXPECT_NO_THROW(ReadSettings());
    FileWith(c, c.first);
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        entries.insert(entry.path().filename().string());
    }
    EXPECT_EQ(entries, (std::set<std::string>{"kvizomat.cfg", "kvizomat.pom"}));
}

const std::string kStoredA = EncodePassword("tajne");
const std::string kStoredB = EncodePassword("ine heslo");

INSTANTIATE_TEST_SUITE_P(BothForms, RewriteKill,
                         ::testing::Values(Case{"TopRowText", Form::Value, SettingsKey::TopRowText, "Moja hra",
                                                std::string(200, 'x')},
                                           Case{"Number", Form::Value, SettingsKey::Sound, "3", "4"},
                                           Case{"Password", Form::Password, SettingsKey::Password, kStoredA, kStoredB}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvizomat
