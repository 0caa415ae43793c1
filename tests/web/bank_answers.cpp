// Prints the level-1 built-in questions as JSON, question text (UTF-8, both
// versions) -> the correct letter, so that the browser test can answer the
// question it reads off the page; with --all-levels, those of every level,
// for a test that plays a whole game.
#include <iostream>
#include <string>
#include <string_view>

#include "common/console/cp852.h"
#include "common/data/levels.h"
#include "game/question_bank.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kvizomat;
    const int levels = argc > 1 && std::string_view(argv[1]) == "--all-levels" ? kLevelCount : 1;
    std::cout << "{";
    const char* separator = "";
    for (int level = 1; level <= levels; ++level) {
        for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
            const BankEntry& bank = BuiltinBankEntry(level, entry);
            for (const BankVersion* version : {&bank.withDiacritics, &bank.plain}) {
                std::cout << separator << Quoted(Cp852ToUtf8(version->question)) << ":\"" << version->correctLetter
                          << "\"";
                separator = ",";
            }
        }
    }
    std::cout << "}\n";
}
