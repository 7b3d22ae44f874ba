// Reading a screenshot of one of the two screens: which card lies in each slot, whether the
// labels have their colours, and whether anything else is drawn on the black background.
#pragma once

#include "tests/expected_screens.h"

#include "trick/card_face.h"

#include <QImage>
#include <QPoint>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

/// Where a screen draws, from the window's top-left corner (expected_screens.h).
struct ScreenShape
{
    std::string_view name;
    std::span<const expected::TwipPlace> cardSlots; // top-left corner of each card slot
    std::span<const expected::Label> labels;        // boxes and colours
};

extern const ScreenShape kSelectionShape;
extern const ScreenShape kRevealShape;

/// What a screenshot shows of `ScreenShape`: the faces slot by slot, or why it does not look
/// like that screen (yet).
struct Reading
{
    std::vector<trick::CardFace> faces;
    std::string problem;

    bool clean() const { return problem.empty(); }
};

Reading readScreen(const QImage &screen, const ScreenShape &shape);

/// "king_of_clubs" and so on.
std::string faceName(trick::CardFace face);
std::string faceNames(std::span<const trick::CardFace> faces);

} // namespace e2e
