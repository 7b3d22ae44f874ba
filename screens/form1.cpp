// Form1.
#include "screens/form1.h"

#include "screens/card_slots.h"
#include "screens/form1_layout.h"
#include "screens/frmresult2.h"
#include "trick/card_set_choice.h"

#include "runtime/default_instance.h"
#include "runtime/global.h"
#include "runtime/services.h"

Form1::Form1() : runtime::Form(screens::kForm1Layout) {}

void Form1::ShowCard() { screens::showCardSet(*this, trick::kSelectionTable); }

void Form1::Clear() { screens::hideEveryCard(*this, trick::kSelectionSlots); }

void Form1::Load()
{
    // Must come first, because ShowCard reads the Module1::CardSetIndex that chooseCardSet writes.
    trick::chooseCardSet();
    // ShowCard only makes cards visible, so every image is hidden before it runs.
    Clear();
    ShowCard();
}

void Form1::KeyDown(std::int16_t &, std::int16_t &)
{
    const std::shared_ptr<runtime::Global> global = runtime::defaultInstance<runtime::Global>();
    {
        // A counted reference for the unload, released right after it.
        const std::shared_ptr<Form1> self = runtime::defaultInstance<Form1>();
        // check raises on a failed unload, so the reveal screen is then not shown and no beep
        // sounds.
        runtime::check(global->unload(*self), "Form1", "unload");
    }
    const std::shared_ptr<frmResult2> result = runtime::defaultInstance<frmResult2>();
    // This screen is unloaded before the reveal screen is shown.
    runtime::check(result->show(), "frmResult2", "show");
    runtime::beep();
}
