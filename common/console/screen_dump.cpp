// Rendering of the last screen as styled text.
#include "common/console/screen_dump.h"

#include "common/console/cp852.h"

namespace kvizomat {
namespace {

constexpr const char* kPlainStyle = "\x1b[0m";

int LastShowingColumn(const Screen& screen, int row) {
    for (int column = screen.Columns(); column >= 1; --column) {
        if (CellShows(screen.At(column, row))) {
            return column;
        }
    }
    return 0;
}

std::string DumpRow(const Screen& screen, int row, ColourDepth depth) {
    const int cellWidth = screen.Mode() == ScreenMode::Columns40 ? 2 : 1;
    std::string out;
    // Every row starts in the terminal's own colours: the previous one
    // ended in them.
    Attribute current = kNormalAttribute;
    const int last = LastShowingColumn(screen, row);
    for (int column = 1; column <= last; ++column) {
        const Cell& cell = screen.At(column, row);
        if (cell.attribute != current) {
            out +=
                cell.attribute == kNormalAttribute ? kPlainStyle : SgrSequence(StyleFor(cell.attribute, depth), depth);
            current = cell.attribute;
        }
        out += EncodeUtf8(kCp852ToUnicode[cell.glyph]);
        if (cellWidth == 2) {
            out += ' ';
        }
    }
    if (current != kNormalAttribute) {
        out += kPlainStyle;
    }
    return out + "\n";
}

}  // namespace

bool CellShows(const Cell& cell) {
    const bool blankGlyph = cell.glyph == ' ' || cell.glyph == 0 || cell.glyph == 255;
    return !blankGlyph || cell.attribute.background % 8 != 0;
}

std::string DumpScreen(const Screen& screen, ColourDepth depth) {
    int first = 0;
    int last = 0;
    for (int row = 1; row <= screen.Rows(); ++row) {
        if (LastShowingColumn(screen, row) > 0) {
            first = first == 0 ? row : first;
            last = row;
        }
    }
    std::string out;
    for (int row = first; first > 0 && row <= last; ++row) {
        out += DumpRow(screen, row, depth);
    }
    return out;
}

}  // namespace kvizomat
