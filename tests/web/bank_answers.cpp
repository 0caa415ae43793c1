// Prints the level-1 built-in questions as JSON, question text (UTF-8, both
// versions) -> the correct letter, so that the browser test can answer the
// question it reads off the page.
#include <iostream>
#include <string>

#include "common/console/cp852.h"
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

int main() {
    using namespace kvizomat;
    std::cout << "{";
    const char* separator = "";
    for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
        for (const BankVersion* version : {&BuiltinBankEntry(1, entry).withDiacritics, &BuiltinBankEntry(1, entry).plain}) {
            std::cout << separator << Quoted(Cp852ToUtf8(version->question)) << ":\"" << version->correctLetter << "\"";
            separator = ",";
        }
    }
    std::cout << "}\n";
}
