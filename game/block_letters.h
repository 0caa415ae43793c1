// The word KVIZOMAT in capital block letters eight rows high (rows 10 to 17,
// columns 5 to 71), as a table of strokes. The winning screen draws it one
// symbol at a time, letter after letter, stroke after stroke.
#pragma once

#include <array>
#include <vector>

namespace kvizomat::game {

inline constexpr int kBlockTopRow = 10;

// A straight stroke between two cells of its letter, both included; columns
// and rows count from the letter's top left corner (0, 0). Slanted strokes
// step one cell along their longer axis at a time.
struct Stroke {
    int fromColumn = 0;
    int fromRow = 0;
    int toColumn = 0;
    int toRow = 0;
};

struct BlockLetter {
    char letter = ' ';
    int leftColumn = 1;  // of the screen
    int width = 1;
    int strokeCount = 0;
    std::array<Stroke, 4> strokes{};
};

// The strokes of a letter never share a cell, so no symbol is drawn twice.
inline constexpr std::array<BlockLetter, 8> kKvizomatLetters = {{
    {'K', 5, 7, 3, {{{0, 0, 0, 7}, {6, 0, 1, 3}, {1, 4, 6, 7}}}},
    {'V', 14, 7, 2, {{{0, 0, 3, 7}, {6, 0, 4, 5}}}},
    {'I', 23, 3, 3, {{{0, 0, 2, 0}, {1, 1, 1, 6}, {0, 7, 2, 7}}}},
    {'Z', 28, 7, 3, {{{0, 0, 6, 0}, {5, 1, 1, 6}, {0, 7, 6, 7}}}},
    {'O', 37, 7, 4, {{{1, 0, 5, 0}, {6, 1, 6, 6}, {5, 7, 1, 7}, {0, 6, 0, 1}}}},
    {'M', 46, 8, 4, {{{0, 7, 0, 0}, {1, 1, 3, 3}, {4, 3, 6, 1}, {7, 0, 7, 7}}}},
    {'A', 56, 7, 4, {{{0, 7, 0, 1}, {1, 0, 5, 0}, {6, 1, 6, 7}, {1, 4, 5, 4}}}},
    {'T', 65, 7, 2, {{{0, 0, 6, 0}, {3, 1, 3, 7}}}},
}};

struct SymbolPlace {
    int column = 1;
    int row = 1;
    friend bool operator==(const SymbolPlace&, const SymbolPlace&) = default;
};

// The screen places of the symbols of one stroke, from its start to its end.
std::vector<SymbolPlace> StrokePlaces(const BlockLetter& letter, const Stroke& stroke);

// Every symbol of the word in drawing order.
std::vector<SymbolPlace> BlockWordPlaces();

}  // namespace kvizomat::game
