// The properties that the fuzz targets hold the readers to on arbitrary
// bytes. A check runs one reader over the bytes (written to files in the
// current folder where the reader takes a file) and names the property that
// failed, if any; a crash, a hang or a sanitizer report is a failure too.
// The libFuzzer targets and the replay test of the kept inputs share them,
// so every kept input is checked the same way with or without clang.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kvizomat::fuzz {

using Bytes = std::span<const std::uint8_t>;
// Nothing when every property held, else what failed.
using Failure = std::optional<std::string>;

struct FuzzTarget {
    std::string_view name;  // also the folder of its inputs under fuzz/corpus and fuzz/regressions
    Failure (*check)(Bytes input);
};

std::span<const FuzzTarget> FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

// kvizomat.cfg: the game's reader and setup's readers of one key over the
// file, then a rewrite of one key. The first input byte picks the key (and
// with bit 4 the password form), the second the length of the new value,
// which follows; the rest is the file.
Failure CheckSettingsInput(Bytes input);

// A question file: the game's completeness check, the scan of every level
// and the read of every record found; the input is the whole file.
Failure CheckQuestionFileInput(Bytes input);

// kvizomat-sady's readers, the input read both ways: as a CSV imported
// (and its records written out and read again), and as a question file
// exported (and its CSV imported again).
Failure CheckQuestionSetInput(Bytes input);

// kvizomat.lhm: the hall-of-fame screen's listing; the input is the file.
Failure CheckHallOfFameInput(Bytes input);

// The terminal backend's key mapping and the console's reading of the
// codes: each four input bytes are a key, a character value (little endian)
// or, with the top byte 0xFF, the named key that the low byte selects.
Failure CheckKeysInput(Bytes input);

}  // namespace kvizomat::fuzz
