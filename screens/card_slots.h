// Clear and ShowCard as both screens do them: hiding every card, showing one card set row.
#pragma once

#include "trick/card_pictures.h"
#include "trick/card_sets.h"
#include "trick/module1.h"

#include "runtime/form.h"
#include "runtime/runtime_error.h"

namespace screens {

/// Hides every card image of `form`, `Image1` up to the last of its `slotCount` card slots,
/// one at a time in that order, whatever each showed. Stops at the first failure (a
/// RuntimeError), leaving the images after it as they were.
void hideEveryCard(runtime::Form &form, std::size_t slotCount);

/// Makes visible, slot by slot from the left, the cards of `table`'s row for
/// Module1::CardSetIndex. Hides nothing. An index outside 0 to 9 shows nothing and is no
/// error. Stops at the first failure (a RuntimeError).
template <std::size_t Slots> void showCardSet(runtime::Form &form, const trick::CardTable<Slots> &table)
{
    const int index = Module1::CardSetIndex; // read once, before any image is touched
    if (index < 0 || index >= trick::kCardSetCount)
        return;
    const trick::CardRow<Slots> &row = table[static_cast<std::size_t>(index)];
    for (std::size_t slot = 1; slot <= Slots; ++slot) {
        runtime::Image &image = form.image(trick::imageNumber(static_cast<int>(slot), row[slot - 1]));
        runtime::check(image.setVisible(runtime::Boolean::True), image.qualifiedName(), "set Visible");
    }
}

} // namespace screens
