// frmResult2: the reveal screen, four cards and the claim that the user's card is gone.
#pragma once

#include "runtime/form.h"

class frmResult2 final : public runtime::Form
{
public:
    frmResult2();

    /// Hides all 48 card images.
    void Clear();
    /// Shows the four cards of the reveal row for Module1::CardSetIndex.
    void ShowCard();

protected:
    void Load() override;
    /// Any key ends the program.
    void KeyDown(std::int16_t &keyCode, std::int16_t &shift) override;
    /// Any mouse button ends the program.
    void MouseDown(std::int16_t &button, std::int16_t &shift, float x, float y) override;
};
