// The catalogue of card pictures, in face order.
#pragma once

#include "trick/card_face.h"

#include "runtime/layout.h"

#include <array>

namespace trick {

/// The picture of every face, in face order (entry p-1 for face position p), with the
/// picture's natural size in pixels.
inline constexpr std::array<runtime::PictureDecl, kFaceCount> kCardPictures = {{
    {":/cards/king_of_diamonds.jpg", 122, 176},
    {":/cards/king_of_clubs.jpg", 120, 175},
    {":/cards/queen_of_diamonds.jpg", 120, 176},
    {":/cards/queen_of_clubs.jpg", 118, 177},
    {":/cards/jack_of_diamonds.jpg", 119, 177},
    {":/cards/jack_of_clubs.jpg", 120, 177},
    {":/cards/king_of_hearts.jpg", 121, 177},
    {":/cards/king_of_spades.jpg", 120, 177},
    {":/cards/queen_of_hearts.jpg", 120, 179},
    {":/cards/queen_of_spades.jpg", 119, 177},
    {":/cards/jack_of_hearts.jpg", 122, 180},
    {":/cards/jack_of_spades.jpg", 120, 178},
}};

constexpr const runtime::PictureDecl &cardPicture(CardFace face)
{
    return kCardPictures[static_cast<std::size_t>(facePosition(face) - 1)];
}

/// The image control that shows `face` in card slot `slot` (from 1 at the left):
/// every slot holds one image per face, in face order, numbered on across the slots.
constexpr int imageNumber(int slot, CardFace face)
{
    return kFaceCount * (slot - 1) + facePosition(face);
}

} // namespace trick
