// The two screens as one table, for tests that hold for both.
#pragma once

#include "screens/form1.h"
#include "screens/frmresult2.h"

#include "expected_screens.h"

#include "trick/card_face.h"

#include "runtime/default_instance.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct ScreenUnderTest
{
    std::string name;
    int slotCount;
    std::function<std::shared_ptr<runtime::Form>()> instance;
    std::function<void()> clear;
    std::function<void()> showCard;
    /// The faces this screen shows for card set `index`, slot by slot (expected_screens.h).
    std::function<std::vector<trick::CardFace>(int index)> row;

    int images() const { return slotCount * trick::kFaceCount; }

    /// The image numbers that show row `index`, slot by slot: each slot holds twelve images,
    /// one per face in face order, numbered on from the slot before.
    std::vector<int> rowImages(int index) const
    {
        std::vector<int> numbers;
        int before = 0;
        for (const trick::CardFace face : row(index)) {
            numbers.push_back(before + trick::facePosition(face));
            before += 12;
        }
        return numbers;
    }

    friend void PrintTo(const ScreenUnderTest &screen, std::ostream *out) { *out << screen.name; }
};

inline const ScreenUnderTest kSelectionScreen{
    "Form1", 5, [] { return runtime::defaultInstance<Form1>(); },
    [] { runtime::defaultInstance<Form1>()->Clear(); }, [] { runtime::defaultInstance<Form1>()->ShowCard(); },
    [](int index) {
        const auto &row = expected::kSelectionRows.at(static_cast<std::size_t>(index));
        return std::vector<trick::CardFace>(row.begin(), row.end());
    }};

inline const ScreenUnderTest kRevealScreen{
    "frmResult2", 4, [] { return runtime::defaultInstance<frmResult2>(); },
    [] { runtime::defaultInstance<frmResult2>()->Clear(); },
    [] { runtime::defaultInstance<frmResult2>()->ShowCard(); },
    [](int index) {
        const auto &row = expected::kRevealRows.at(static_cast<std::size_t>(index));
        return std::vector<trick::CardFace>(row.begin(), row.end());
    }};
