// The selection screen as declared: window, labels and card slot places (twips).
#pragma once

#include "trick/card_pictures.h"
#include "trick/card_sets.h"

#include "runtime/layout.h"

#include <array>

namespace screens {

inline constexpr runtime::BgrColour kLightYellow = 0x0080FFFF; // red 255, green 255, blue 128
inline constexpr runtime::BgrColour kYellow = 0x0000FFFF;      // red 255, green 255, blue 0

inline constexpr std::array<runtime::LabelDecl, 5> kForm1Labels = {{
    //  name      text                                       colour        pt    left  top   width height
    {"Label1", "The Corvantis", kLightYellow, 24, {5520, 480, 4815, 495}},
    {"Label2", "Think of a Card", kYellow, 18, {5520, 1680, 4695, 495}},
    {"Label3", "While looking at your card", kYellow, 18, {5520, 6360, 5295, 495}},
    {"Label4", "Press the Spacebar", kYellow, 18, {5640, 7200, 4935, 495}},
    {"Label5", "This will enable me to probe your mind", kYellow, 18, {4560, 8760, 7215, 495}},
}};

/// Card slots 1 (leftmost) to 5: lefts 2160 twips apart, one top.
inline constexpr std::array<runtime::TwipPoint, trick::kSelectionSlots> kForm1Slots = {{
    {2760, 3000},
    {4920, 3000},
    {7080, 3000},
    {9240, 3000},
    {11400, 3000},
}};

inline constexpr runtime::FormDecl kForm1Layout = {
    .name = "Form1",
    .caption = "Form1",
    .backColour = runtime::kBlack,
    .clientWidth = 15360,
    .clientHeight = 11520,
    .labels = kForm1Labels,
    .imageStacks = kForm1Slots,
    .stackPictures = trick::kCardPictures,
};

} // namespace screens
