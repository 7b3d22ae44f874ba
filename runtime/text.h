// Text services: the runtime's text type and the few operations the program applies to it.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

/// Text, one element per character (Unicode code point).
using Text = std::u32string;

/// The part of `text` that starts at character `start` (the first is 1) and is at most
/// `length` characters long; empty when the text has fewer than `start` characters.
Text substring(const Text &text, int start, int length);

/// The number written by the decimal digits 0 to 9 at the start of `text`;
/// 0 when the text is empty or starts with any other character.
double leadingNumber(const Text &text);

/// Rounds to the nearest 16-bit signed integer, halves to even.
/// Raises a RuntimeError (overflow) when the value does not fit.
std::int16_t toInt16(double value);

} // namespace runtime
