// The ten card sets: the five cards offered and the four cards revealed for each index.
#pragma once

#include "trick/card_face.h"

#include <array>
#include <cstddef>

namespace trick {

inline constexpr int kCardSetCount = 10;
inline constexpr std::size_t kSelectionSlots = 5;
inline constexpr std::size_t kRevealSlots = 4;

template <std::size_t Slots> using CardRow = std::array<CardFace, Slots>;
template <std::size_t Slots> using CardTable = std::array<CardRow<Slots>, kCardSetCount>;

using enum CardFace;

/// Row i: the cards of the selection screen, left to right, for card set index i.
inline constexpr CardTable<kSelectionSlots> kSelectionTable = {{
    /* 0 */ {KingOfDiamonds, QueenOfClubs, JackOfDiamonds, KingOfSpades, JackOfHearts},
    /* 1 */ {KingOfClubs, JackOfDiamonds, KingOfSpades, QueenOfHearts, QueenOfSpades},
    /* 2 */ {KingOfDiamonds, QueenOfSpades, KingOfHearts, JackOfSpades, QueenOfDiamonds},
    /* 3 */ {JackOfClubs, KingOfHearts, QueenOfDiamonds, KingOfSpades, KingOfDiamonds},
    /* 4 */ {QueenOfDiamonds, JackOfClubs, KingOfHearts, QueenOfClubs, JackOfHearts},
    /* 5 */ {KingOfClubs, JackOfHearts, QueenOfDiamonds, KingOfSpades, JackOfDiamonds},
    /* 6 */ {KingOfHearts, JackOfClubs, QueenOfHearts, JackOfSpades, QueenOfDiamonds},
    /* 7 */ {JackOfClubs, QueenOfHearts, QueenOfClubs, KingOfHearts, JackOfSpades},
    /* 8 */ {KingOfDiamonds, JackOfClubs, KingOfHearts, QueenOfSpades, KingOfClubs},
    /* 9 */ {KingOfSpades, QueenOfHearts, JackOfSpades, QueenOfDiamonds, KingOfClubs},
}};

/// Row i: the cards of the reveal screen, left to right, for card set index i. No card of a
/// row is in the selection row of the same index: that is the trick. Row 8 shows the King of
/// Spades twice, in slots 3 and 4; each slot has its own image of every face, so both show.
inline constexpr CardTable<kRevealSlots> kRevealTable = {{
    /* 0 */ {KingOfClubs, QueenOfDiamonds, JackOfClubs, KingOfHearts},
    /* 1 */ {KingOfDiamonds, QueenOfClubs, JackOfSpades, JackOfHearts},
    /* 2 */ {QueenOfClubs, JackOfDiamonds, KingOfClubs, QueenOfHearts},
    /* 3 */ {JackOfDiamonds, QueenOfClubs, QueenOfHearts, KingOfClubs},
    /* 4 */ {KingOfSpades, QueenOfHearts, JackOfDiamonds, KingOfClubs},
    /* 5 */ {JackOfClubs, KingOfHearts, JackOfSpades, QueenOfSpades},
    /* 6 */ {KingOfSpades, JackOfHearts, QueenOfClubs, KingOfDiamonds},
    /* 7 */ {JackOfHearts, QueenOfSpades, KingOfDiamonds, KingOfSpades},
    /* 8 */ {QueenOfClubs, JackOfDiamonds, KingOfSpades, KingOfSpades},
    /* 9 */ {JackOfHearts, QueenOfSpades, KingOfDiamonds, JackOfClubs},
}};

} // namespace trick
