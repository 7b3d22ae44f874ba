// The reveal screen as declared: window, labels and card slot places (twips).
#pragma once

#include "screens/form1_layout.h"

namespace screens {

inline constexpr std::array<runtime::LabelDecl, 4> kFrmResult2Labels = {{
    //  name      text                                          colour        pt    left  top   width height
    {"Label1", "I have selected your card and removed it ", kLightYellow, 18, {3120, 720, 9615, 495}},
    {"Label4", "from the pack", kLightYellow, 18, {5400, 1560, 4935, 495}},
    {"Label2", "Thank you for playing Corvantis", kLightYellow, 18, {4320, 7200, 7050, 495}},
    {"Label3", "A Corvantis trick", kLightYellow, 13.5, {9840, 9360, 2775, 615}},
}};

/// Card slots 1 (leftmost) to 4: lefts 2400 twips apart, one top.
inline constexpr std::array<runtime::TwipPoint, trick::kRevealSlots> kFrmResult2Slots = {{
    {3360, 3000},
    {5760, 3000},
    {8160, 3000},
    {10560, 3000},
}};

inline constexpr runtime::FormDecl kFrmResult2Layout = {
    .name = "frmResult2",
    .caption = "Form1",
    .backColour = runtime::kBlack,
    .clientWidth = 15360,
    .clientHeight = 11520,
    .labels = kFrmResult2Labels,
    .imageStacks = kFrmResult2Slots,
    .stackPictures = trick::kCardPictures,
};

} // namespace screens
