// frmResult2.
#include "screens/frmresult2.h"

#include "screens/card_slots.h"
#include "screens/frmresult2_layout.h"

#include "runtime/services.h"

frmResult2::frmResult2() : runtime::Form(screens::kFrmResult2Layout) {}

void frmResult2::Clear() { screens::hideEveryCard(*this, trick::kRevealSlots); }

void frmResult2::ShowCard() { screens::showCardSet(*this, trick::kRevealTable); }

void frmResult2::Load()
{
    // No card set is chosen here, so ShowCard reuses the Module1::CardSetIndex that Form1 chose
    // and the reveal row matches it.
    Clear();
    ShowCard();
}

void frmResult2::KeyDown(std::int16_t &, std::int16_t &) { runtime::endProgram(); }

void frmResult2::MouseDown(std::int16_t &, std::int16_t &, float, float) { runtime::endProgram(); }
