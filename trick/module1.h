// Module1: the state the two screens share for the whole run.
#pragma once

#include "runtime/text.h"

#include <cstdint>

namespace Module1 {

/// The character taken from the time text, or empty. Written once, by the card set choice.
inline runtime::Text TimeDigitText;

/// The card set of this run: 0 to 9 select a row of the two card set tables. Written once, by
/// the card set choice, before the reveal screen exists; read by both ShowCard methods.
inline std::int16_t CardSetIndex = 0;

} // namespace Module1
