// Where each screen shows its first card, in pixels from the window's top-left corner (the
// windows cover the screen from its top-left corner): the places the bench watches, and where
// the floor puts its own card.
#pragma once

#include "screens/form1_layout.h"
#include "screens/frmresult2_layout.h"

#include "runtime/twips.h"

#include <QPoint>

namespace bench {

constexpr QPoint pixelsOf(runtime::TwipPoint place)
{
    return {runtime::toPixels(place.left), runtime::toPixels(place.top)};
}

inline constexpr QPoint kFirstScreenCard = pixelsOf(screens::kForm1Slots[0]);
inline constexpr QPoint kSecondScreenCard = pixelsOf(screens::kFrmResult2Slots[0]);

} // namespace bench
