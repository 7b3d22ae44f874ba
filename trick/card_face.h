// CardFace: the twelve court cards, in face order.
#pragma once

namespace trick {

/// The twelve court cards. The value is the face position (1 to 12): the order of the faces
/// inside every card slot and in the picture catalogue. Diamonds and Clubs come first, then
/// Hearts and Spades; within each half the ranks run King, Queen, Jack, red suit before black.
enum class CardFace {
    KingOfDiamonds = 1,
    KingOfClubs = 2,
    QueenOfDiamonds = 3,
    QueenOfClubs = 4,
    JackOfDiamonds = 5,
    JackOfClubs = 6,
    KingOfHearts = 7,
    KingOfSpades = 8,
    QueenOfHearts = 9,
    QueenOfSpades = 10,
    JackOfHearts = 11,
    JackOfSpades = 12,
};

inline constexpr int kFaceCount = 12;

constexpr int facePosition(CardFace face) { return static_cast<int>(face); }

} // namespace trick
