#include "common/console/messages.h"

#include <clocale>
#include <cstring>
#include <filesystem>
#include <string>

#include <iconv.h>
#include <langinfo.h>
#include <libintl.h>
#include <locale.h>

namespace kvizomat {
namespace {

constexpr const char* kDomain = "kvizomat";

std::filesystem::path OwnFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// Whether the catalogue in use translates this program's texts: gettext
// gives a catalogue's header for the empty text, and nothing without one.
bool Translated() { return *dgettext(kDomain, "") != '\0'; }

}  // namespace

void UseMessageLanguage(std::string_view installedFolder, std::string_view builtFolder) {
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    const std::filesystem::path own = OwnFolder();
    if (own.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::path folder = (own / installedFolder).lexically_normal();
    if (!std::filesystem::is_directory(folder, error)) {
        folder = (own / builtFolder).lexically_normal();
    }
    bindtextdomain(kDomain, folder.c_str());
    // The system's error texts come from the C library's own catalogue,
    // converted the same way.
    const std::string codeset = std::string(nl_langinfo(CODESET)) + "//TRANSLIT";
    bind_textdomain_codeset(kDomain, codeset.c_str());
    bind_textdomain_codeset("libc", codeset.c_str());
    // The C locale has no table of transliterations, so its ASCII would get
    // a question mark for every letter with a diacritic. C.UTF-8 has one:
    // the texts are still converted to ASCII, by its table, as the plain
    // letters.
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

#ifdef __EMSCRIPTEN__
void UseMessageCatalogues(const char* folder) {
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(kDomain, folder);
    bindtextdomain("libc", folder);
}
#endif

const char* _(const char* english) { return dgettext(kDomain, english); }

const char* NText(const char* one, const char* many, unsigned long count) {
    return dngettext(kDomain, one, many, count);
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{' && at + 2 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9' &&
            text[at + 2] == '}') {
            const auto index = static_cast<std::size_t>(text[at + 1] - '1');
            if (index < values.size()) {
                filled += values.begin()[index];
                at += 2;
                continue;
            }
        }
        filled += text[at];
    }
    return filled;
}

std::string InPlainLetters(std::string_view text) {
    const iconv_t converter = iconv_open("ASCII//TRANSLIT", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::string(text);
    }
    std::string input(text);
    // A transliteration is at most a few letters for one character.
    std::string plain(input.size() * 4 + 4, '\0');
    char* from = input.data();
    std::size_t left = input.size();
    char* to = plain.data();
    std::size_t room = plain.size();
    const std::size_t converted = iconv(converter, &from, &left, &to, &room);
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1)) {
        return std::string(text);
    }
    plain.resize(plain.size() - room);
    return plain;
}

std::string SystemErrorText(int errorNumber) {
    if (Translated()) {
#ifdef __EMSCRIPTEN__
        return dgettext("libc", std::strerror(errorNumber));
#else
        return std::strerror(errorNumber);
#endif
    }
    const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (english == locale_t{}) {
        return std::strerror(errorNumber);
    }
    std::string text = strerror_l(errorNumber, english);
    freelocale(english);
    return text;
}

}  // namespace kvizomat
