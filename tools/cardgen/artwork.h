// artwork.h — draws one court card face as an image of its exact pixel size.
#pragma once

#include "cards.h"

#include <QImage>

namespace cardgen {

// Face of the corner letters; the generator refuses to run without it so that a
// fallback font never slips into the pictures.
inline constexpr char kIndexFontFamily[] = "Liberation Serif";

// Returns an opaque RGB image; the area outside the rounded corners is black.
QImage drawCard(const Card& card);

} // namespace cardgen
