// Settings files spelled out byte for byte, shared by the settings tests.
#pragma once

#include <string_view>

namespace kvizomat::testing {

// The file that the reset writes: sixteen lines, each ending CR LF.
inline constexpr std::string_view kDefaultFile =
    "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"  // warning, read by nothing
    "\":1\r\n"                                                           // title row background: blue
    "#:15\r\n"                                                           // title row text: white
    "$:Kvizomat 2001  Version 1.9\r\n"                                   // top-row text, two blanks before "Version"
    "%:4\r\n"                                                            // lifeline bar background: red
    "&:15\r\n"                                                           // lifeline text: white
    "(:1\r\n"                                                            // info column bar background: blue
    "):4\r\n"                                                            // passed mark: character 4
    "*:7\r\n"                                                            // questions 1-4: light grey
    "+:12\r\n"                                                           // questions 6-9: light red
    "/:10\r\n"                                                           // questions 11-14: light green
    ";:14\r\n"                                                           // questions 5, 10, 15: yellow
    "<:4\r\n"                                                            // diacritics: plain texts
    "=:4\r\n"                                                            // questions: built-in bank
    ">:3\r\n"                                                            // sound: on
    "_:0\r\n";                                                           // no password

// The default file without its password line, for the password forms.
inline constexpr std::string_view kDefaultFileBeforePassword = kDefaultFile.substr(0, kDefaultFile.size() - 5);

}  // namespace kvizomat::testing
