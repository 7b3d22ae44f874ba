// The card set tables and both ShowCard methods.
#include "expected_screens.h"
#include "runtime_fixture.h"
#include "screen_under_test.h"

#include "trick/card_pictures.h"
#include "trick/card_sets.h"

#include <algorithm>
#include <set>

namespace {

using trick::CardFace;

// For each set index, every face in that index's reveal row is counted among the faces offered in
// the same index's selection row, and any count above zero fails with the row and the face's
// position.
TEST(CardSets, NoRevealedCardWasOffered)
{
    for (int index = 0; index < trick::kCardSetCount; ++index) {
        const auto &offered = trick::kSelectionTable[static_cast<std::size_t>(index)];
        for (const CardFace revealed : trick::kRevealTable[static_cast<std::size_t>(index)])
            EXPECT_EQ(std::count(offered.begin(), offered.end(), revealed), 0)
                << "row " << index << " reveals face " << trick::facePosition(revealed);
    }
}

// A repeated face would make the std::set smaller than the row, so equal sizes mean no face occurs
// twice.
TEST(CardSets, OfferedRowsHoldFiveDifferentCards)
{
    for (const auto &row : trick::kSelectionTable)
        EXPECT_EQ(std::set<CardFace>(row.begin(), row.end()).size(), row.size());
}

// Every row of both tables, slot by slot (faces by position), against the rows written out in
// expected_screens.h.
template <std::size_t Slots>
void expectRows(const trick::CardTable<Slots> &table,
                const std::array<std::array<CardFace, Slots>, expected::kCardSets> &rows, const char *which)
{
    // Faces are compared by position so a failure prints numbers, and the slot is reported
    // counting from 1.
    for (std::size_t index = 0; index < rows.size(); ++index)
        for (std::size_t slot = 0; slot < Slots; ++slot)
            EXPECT_EQ(trick::facePosition(table[index][slot]), trick::facePosition(rows[index][slot]))
                << which << " row " << index << ", slot " << slot + 1;
}

TEST(CardSets, EveryRowHoldsItsCardsSlotBySlot)
{
    expectRows(trick::kSelectionTable, expected::kSelectionRows, "selection");
    expectRows(trick::kRevealTable, expected::kRevealRows, "reveal");
}

// The expected values fit image = (slot − 1) × 12 + the face's position: slot 5 starts after 48
// images, so 59 and 60 are positions 11 and 12 there.
TEST(ImageNumbering, CountsTwelveImagesPerSlotInFaceOrder)
{
    EXPECT_EQ(trick::imageNumber(1, CardFace::KingOfDiamonds), 1);
    EXPECT_EQ(trick::imageNumber(2, CardFace::QueenOfClubs), 16);
    EXPECT_EQ(trick::imageNumber(5, CardFace::JackOfHearts), 59);
    EXPECT_EQ(trick::imageNumber(5, CardFace::JackOfSpades), 60);
}

class ShowCard : public RuntimeFixture, public ::testing::WithParamInterface<ScreenUnderTest>
{
protected:
    // Loads the screen (Clear, then ShowCard for the index now set) and returns it.
    std::shared_ptr<runtime::Form> load(int index)
    {
        // Index 3 gives "1:00:03"; the one appended character spells a digit only for indexes 0 to
        // 9.
        timeText = U"1:00:0" + runtime::Text(1, static_cast<char32_t>(U'0' + index)); // Form1 reads the clock
        Module1::CardSetIndex = static_cast<std::int16_t>(index);                      // frmResult2 does not
        const auto form = GetParam().instance();
        // EXPECT rather than ASSERT, so the form is still returned when show fails.
        EXPECT_EQ(form->show(), runtime::Status::Ok);
        return form;
    }

    void recordVisible(int failAt = 0)
    {
        // Replaces the fail hook: each Visible assignment is recorded in order, and returning true
        // makes that assignment fail; the default 0 matches no image, since numbering starts at 1.
        runtime::services().failVisible = [this, failAt](const std::string &, int image, runtime::Boolean value) {
            assignments.emplace_back(image, value);
            return image == failAt;
        };
    }

    std::vector<std::pair<int, runtime::Boolean>> assignments;
};

TEST_P(ShowCard, ShowsOneCardPerSlotFromTheRowOfEveryIndex)
{
    const ScreenUnderTest &screen = GetParam();
    for (int index = 0; index < trick::kCardSetCount; ++index) {
        SCOPED_TRACE(index);
        // Dropping the default instances makes instance() create a new form for each index rather
        // than reuse the last one.
        runtime::releaseDefaultInstances();
        const auto form = load(index);
        // Showing the screen leaves the index as it was set.
        EXPECT_EQ(Module1::CardSetIndex, index);
        EXPECT_EQ(visibleImages(*form, screen.images()), screen.rowImages(index));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_P(ShowCard, IndexOutsideTheTablesShowsNothingAndReportsNothing)
{
    const ScreenUnderTest &screen = GetParam();
    const auto form = load(0);
    // Hides the row that load(0) showed, so any image visible afterwards came from the
    // out-of-range calls.
    screen.clear();
    for (const int index : {-1, 10, -32768, 32767}) {
        Module1::CardSetIndex = static_cast<std::int16_t>(index);
        recordVisible();
        EXPECT_NO_THROW(screen.showCard()) << index;
        // The assignments are never cleared between indexes, so one stray assignment fails every
        // later iteration too.
        EXPECT_TRUE(assignments.empty()) << index;
        EXPECT_TRUE(visibleImages(*form, screen.images()).empty()) << index;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_P(ShowCard, NeverHidesSoASecondRowAddsToTheFirst)
{
    const ScreenUnderTest &screen = GetParam();
    const auto form = load(2);
    Module1::CardSetIndex = 7;
    // No Clear runs between the two calls.
    screen.showCard();
    std::set<int> expected;
    for (const int index : {2, 7})
        for (const int number : screen.rowImages(index))
            expected.insert(number);
    const std::vector<int> visible = visibleImages(*form, screen.images());
    // Compared as sets, since the two rows may share images and visibleImages returns each image
    // once.
    EXPECT_EQ(std::set<int>(visible.begin(), visible.end()), expected);
}

TEST_P(ShowCard, FailureStopsAtThatCard)
{
    const ScreenUnderTest &screen = GetParam();
    const auto form = load(4);
    // Clear runs before the hook is installed, so only ShowCard's assignments are recorded.
    screen.clear();
    const std::vector<int> row = screen.rowImages(4);
    recordVisible(row[1]); // the second card fails
    try {
        screen.showCard();
        ADD_FAILURE() << "the failed Visible raised no error";
    } catch (const runtime::RuntimeError &error) {
        // The error names the screen and the image whose assignment failed.
        EXPECT_EQ(error.object(), screen.name + ".Image" + std::to_string(row[1]));
    }
    // The failed assignment leaves its image hidden, and no later card is reached.
    EXPECT_EQ(visibleImages(*form, screen.images()), std::vector<int>{row[0]});
    // Exactly two assignments: the first card's and the failing one; the ASSERT also guards the
    // index below.
    ASSERT_EQ(assignments.size(), 2u);
    EXPECT_EQ(assignments[0], std::make_pair(row[0], runtime::Boolean::True));
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ShowCard, ::testing::Values(kSelectionScreen, kRevealScreen),
                         [](const auto &info) { return info.param.name; });

TEST_F(RuntimeFixture, DoubledKingIsShownByTwoImages)
{
    Module1::CardSetIndex = 8;
    const auto form = runtime::defaultInstance<frmResult2>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    // Four slots of twelve images give 48; 32 and 44 are both position 8, in slots 3 and 4, so one
    // face fills two slots.
    EXPECT_EQ(visibleImages(*form, 48), (std::vector<int>{4, 17, 32, 44}));
}

} // namespace
