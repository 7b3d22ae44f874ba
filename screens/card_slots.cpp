// Hiding every card image of a screen.
#include "screens/card_slots.h"

namespace screens {

void hideEveryCard(runtime::Form &form, std::size_t slotCount)
{
    const int lastImage = static_cast<int>(slotCount) * trick::kFaceCount;
    for (int number = 1; number <= lastImage; ++number) {
        runtime::Image &image = form.image(number);
        runtime::check(image.setVisible(runtime::Boolean::False), image.qualifiedName(), "set Visible");
    }
}

} // namespace screens
