// The choice of the card set from the clock.
#pragma once

namespace trick {

/// Writes the time of day in the user's time format, keeps its 7th character in
/// Module1::TimeDigitText and stores that character's number (0 for anything but a digit,
/// and for no character) in Module1::CardSetIndex.
void chooseCardSet();

} // namespace trick
