// Reading SGR sequences and UTF-8 glyphs from a captured pane.
#include "e2e/styled_capture.h"

#include <cstdint>

#include "common/console/cp852.h"

namespace kvizomat::e2e {
namespace {

std::vector<int> Parameters(std::string_view text) {
    std::vector<int> numbers{0};
    for (const char c : text) {
        if (c == ';' || c == ':') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            numbers.back() = numbers.back() * 10 + (c - '0');
        }
    }
    return numbers;
}

// Extended colours: 38;5;N (indexed) or 38;2;R;G;B (kept as unknown, 256).
int ExtendedColour(const std::vector<int>& numbers, std::size_t& index) {
    if (index + 2 < numbers.size() && numbers[index + 1] == 5) {
        index += 2;
        return numbers[index];
    }
    if (index + 4 < numbers.size() && numbers[index + 1] == 2) {
        index += 4;
        return 256;
    }
    return kDefaultColour;
}

void Apply(StyledCell& style, const std::vector<int>& numbers) {
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const int n = numbers[index];
        if (n == 0) {
            style = StyledCell{};
        } else if (n == 1) {
            style.bold = true;
        } else if (n == 5 || n == 6) {
            style.blink = true;
        } else if (n == 7) {
            style.reverse = true;
        } else if (n == 22) {
            style.bold = false;
        } else if (n == 25) {
            style.blink = false;
        } else if (n == 27) {
            style.reverse = false;
        } else if (n >= 30 && n <= 37) {
            style.foreground = n - 30;
        } else if (n == 38) {
            style.foreground = ExtendedColour(numbers, index);
        } else if (n == 39) {
            style.foreground = kDefaultColour;
        } else if (n >= 40 && n <= 47) {
            style.background = n - 40;
        } else if (n == 48) {
            style.background = ExtendedColour(numbers, index);
        } else if (n == 49) {
            style.background = kDefaultColour;
        } else if (n >= 90 && n <= 97) {
            style.foreground = n - 90 + 8;
        } else if (n >= 100 && n <= 107) {
            style.background = n - 100 + 8;
        }
    }
}

}  // namespace

StyledCapture StyledCapture::Parse(std::string_view captured) {
    StyledCapture capture;
    capture.rows_.emplace_back();
    StyledCell style;
    std::size_t index = 0;
    while (index < captured.size()) {
        const char c = captured[index];
        if (c == '\n') {
            capture.rows_.emplace_back();
            ++index;
        } else if (c == '\x1b' && index + 1 < captured.size() && captured[index + 1] == '[') {
            const std::size_t end =
                captured.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", index + 2);
            if (end == std::string_view::npos) {
                break;
            }
            if (captured[end] == 'm') {
                Apply(style, Parameters(captured.substr(index + 2, end - index - 2)));
            }
            index = end + 1;
        } else {
            const std::optional<char32_t> glyph = DecodeUtf8(captured, index);
            StyledCell cell = style;
            cell.glyph = glyph.value_or(U'?');
            capture.rows_.back().push_back(cell);
        }
    }
    if (capture.rows_.back().empty()) {
        capture.rows_.pop_back();
    }
    return capture;
}

const StyledCell& StyledCapture::At(int column, int row) const {
    static const StyledCell kBlank{};
    if (row < 1 || row > Rows() || column < 1 || column > static_cast<int>(rows_[row - 1].size())) {
        return kBlank;
    }
    return rows_[row - 1][column - 1];
}

std::string StyledCapture::RowText(int row) const {
    std::string text;
    if (row < 1 || row > Rows()) {
        return text;
    }
    for (const StyledCell& cell : rows_[row - 1]) {
        text += EncodeUtf8(cell.glyph);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace kvizomat::e2e
