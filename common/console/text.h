// Texts in the source are readable UTF-8; the programs need CP852 bytes.
// The literal "Žolík"_cp converts at compile time, so a character that CP852
// lacks (or a malformed sequence) stops the build instead of reaching a
// player's screen or a data file.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "common/console/cp852.h"

namespace kvizomat {
namespace text_detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&source)[N]) { std::copy_n(source, N, bytes); }
    constexpr std::string_view view() const { return {bytes, N - 1}; }
};

// Reached only while the compiler evaluates a literal: throwing there is how
// a bad character becomes a build error.
constexpr std::uint8_t RequireCp852(std::string_view text, std::size_t& index) {
    const auto character = DecodeUtf8(text, index);
    if (!character) {
        throw "malformed UTF-8 in a text literal";
    }
    const auto code = UnicodeToCp852(*character);
    if (!code) {
        throw "a character of this text literal has no code in CP852";
    }
    return *code;
}

consteval std::size_t Cp852Length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t index = 0; index < text.size(); ++length) {
        RequireCp852(text, index);
    }
    return length;
}

template <Utf8Literal Source>
struct Cp852Storage {
    static constexpr std::size_t length = Cp852Length(Source.view());
    static constexpr std::array<char, length + 1> bytes = [] {
        std::array<char, length + 1> out{};
        std::size_t index = 0;
        for (std::size_t i = 0; i < length; ++i) {
            out[i] = static_cast<char>(RequireCp852(Source.view(), index));
        }
        return out;
    }();
};

}  // namespace text_detail

namespace literals {

template <text_detail::Utf8Literal Source>
constexpr std::string_view operator""_cp() {
    using Storage = text_detail::Cp852Storage<Source>;
    return {Storage::bytes.data(), Storage::length};
}

}  // namespace literals
}  // namespace kvizomat
