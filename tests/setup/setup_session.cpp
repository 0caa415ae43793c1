// The shared pieces of the setup tests.
#include "tests/setup/setup_session.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "setup/setup.h"

namespace kvizomat::testing {
namespace {

std::size_t LineOf(std::string_view file, char key) {
    const std::string start = std::string(1, key) + ":";
    for (std::size_t at = 0; at < file.size();) {
        if (file.substr(at, 2) == start) {
            return at;
        }
        const std::size_t end = file.find("\r\n", at);
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 2;
    }
    ADD_FAILURE() << "no line for key " << key;
    return file.size();
}

}  // namespace

std::string WithValue(std::string_view file, char key, std::string_view value) {
    const std::size_t start = LineOf(file, key) + 2;
    const std::size_t end = std::min(file.find("\r\n", start), file.size());
    return std::string(file.substr(0, start)) + std::string(value) + std::string(file.substr(end));
}

std::string ValueOf(std::string_view file, char key) {
    const std::size_t start = LineOf(file, key) + 2;
    const std::size_t end = std::min(file.find("\r\n", start), file.size());
    return std::string(file.substr(start, end - start));
}

void SetupTest::WriteSettings(std::string_view bytes) { std::ofstream("kvizomat.cfg", std::ios::binary) << bytes; }

std::string SetupTest::Settings() {
    std::ifstream file("kvizomat.cfg", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool SetupTest::SettingsExist() { return std::filesystem::exists("kvizomat.cfg"); }

Session& Session::Down(int times) {
    for (int i = 0; i < times; ++i) {
        platform.Press(Scan::Down);
    }
    return *this;
}

Session& Session::Up(int times) {
    for (int i = 0; i < times; ++i) {
        platform.Press(Scan::Up);
    }
    return *this;
}

Session& Session::Enter() {
    platform.Enter();
    return *this;
}

Session& Session::Press(std::uint8_t code) {
    platform.Press(code);
    return *this;
}

Session& Session::Press(Scan scan) {
    platform.Press(scan);
    return *this;
}

Session& Session::Type(std::string_view utf8) {
    platform.Type(utf8);
    return *this;
}

Session& Session::Open(const std::vector<int>& itemsFromTheTop) {
    for (const int item : itemsFromTheTop) {
        Down(item).Enter();
    }
    return *this;
}

std::optional<ProgramOutcome> Session::Run() {
    try {
        return RunProgram([this] { setup::RunSetup(console, start); });
    } catch (const kvizomat::testing::ScriptExhausted&) {
        return std::nullopt;
    }
}

int BarRow(const Screen& screen, int fromColumn) {
    for (int row = 2; row <= screen.Rows(); ++row) {
        if (screen.At(fromColumn, row).attribute.background == 1) {
            return row;
        }
    }
    return 0;
}

int BarWidth(const Screen& screen, int row, int fromColumn) {
    int width = 0;
    while (fromColumn + width <= screen.Columns() && screen.At(fromColumn + width, row).attribute.background == 1) {
        ++width;
    }
    return width;
}

std::string Trimmed(const Screen& screen, int row) {
    const std::string text = screen.RowText(row);
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string WholeScreen(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= screen.Rows(); ++row) {
        text += screen.RowText(row) + "\n";
    }
    return text;
}

std::string Golden(std::string_view name) {
    const std::filesystem::path path = std::filesystem::path(KVIZOMAT_SOURCE_DIR) / "tests/setup/golden" / name;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "no golden text " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace kvizomat::testing
