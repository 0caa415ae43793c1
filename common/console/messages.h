// The language of every line outside the programs' screens: the commands'
// help and checks, the CSV tool, the web server's console and the
// terminal's own lines. English in the source, translated through GNU
// gettext by the message locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
// Nothing is read until a line is shown: gettext opens the catalogue on the
// first translation.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kvizomat {

// Takes the message locale from the environment and binds the text domain
// to the catalogue of this executable: the installed one, or the build
// tree's when the executable runs from the build. Both folders are relative
// to the executable's own folder and fixed when it was built. The
// character set of the translations is the one the locale had here, so that
// a later switch of the characters for the screen does not change the
// lines on standard error; under a character set without diacritics they
// are transliterated.
void UseMessageLanguage(std::string_view installedFolder, std::string_view builtFolder);

#ifdef __EMSCRIPTEN__
// The same for the page, whose programs have no folder of their own: the
// message locale from the environment the page gives them, the catalogues
// in a folder of its file system. The C library there (musl) has its error
// texts in English only; the folder's catalogues of the "libc" domain
// translate them, as the system's translate the GNU C library's.
void UseMessageCatalogues(const char* folder);
#endif

// The translation of an English text (marked for xgettext as _).
const char* _(const char* english);

// A text kept untranslated in a table, marked for xgettext: _ translates it
// where it is shown.
constexpr const char* N_(const char* english) { return english; }

// The translation for a count: one, or the language's form for count.
const char* NText(const char* one, const char* many, unsigned long count);

// The text with {1}, {2}, ... replaced by the values, so that a
// translation can put them in its own order.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

// The text without diacritics, by the C library's transliteration under
// the current character locale (č as c, × as x): for a line shown where the
// program writes plain letters. Unchanged when it cannot be converted.
std::string InPlainLetters(std::string_view text);

// The system's text for an error number, in the language of the lines
// around it: the locale's when this program's texts are translated, else
// English.
std::string SystemErrorText(int errorNumber);

}  // namespace kvizomat
