// Form1: the selection screen, five cards to think of one.
#pragma once

#include "runtime/form.h"

class Form1 final : public runtime::Form
{
public:
    Form1();

    /// Shows the five cards of the selection row for Module1::CardSetIndex.
    void ShowCard();
    /// Hides all 60 card images.
    void Clear();

protected:
    /// Chooses the card set from the clock, then Clear and ShowCard.
    void Load() override;
    /// Any key: unload this screen, show the reveal screen, beep.
    void KeyDown(std::int16_t &keyCode, std::int16_t &shift) override;
};
