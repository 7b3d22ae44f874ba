// Clear on both screens: hides every card image in order and stops at the first failure.
#include "runtime_fixture.h"
#include "screen_under_test.h"

#include <numeric>
#include <utility>

namespace {

class Clear : public RuntimeFixture, public ::testing::WithParamInterface<ScreenUnderTest>
{
protected:
    // Records every Visible assignment; the one at image `failAt` to false fails.
    void recordVisible(int failAt = 0)
    {
        // Only a hide at failAt fails, so ShowCard's true assignments go through; the default 0
        // matches no image.
        runtime::services().failVisible = [this, failAt](const std::string &, int image, runtime::Boolean value) {
            assignments.emplace_back(image, value);
            return image == failAt && value == runtime::Boolean::False;
        };
    }

    std::vector<int> allImages() const
    {
        // Images 1 to images() in order: everything a screen shows before its Load hides any of
        // it.
        std::vector<int> numbers(static_cast<std::size_t>(GetParam().images()));
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }

    std::vector<std::pair<int, runtime::Boolean>> assignments;
};

TEST_P(Clear, HidesEveryImageOnceInIncreasingOrder)
{
    const ScreenUnderTest &screen = GetParam();
    Module1::CardSetIndex = 3;
    ASSERT_EQ(screen.instance()->show(), runtime::Status::Ok);
    // Loading with index 3 leaves exactly one visible image per slot.
    ASSERT_EQ(visibleImages(*screen.instance(), screen.images()).size(), static_cast<std::size_t>(screen.slotCount));

    screen.showCard(); // with another index too: Clear hides whatever is visible
    Module1::CardSetIndex = 8;
    screen.showCard();
    // The hook goes in after both ShowCard calls, so only Clear's own assignments are recorded.
    recordVisible();
    screen.clear();

    EXPECT_TRUE(visibleImages(*screen.instance(), screen.images()).empty());
    // Clear assigns false to every image, including those already hidden.
    ASSERT_EQ(assignments.size(), static_cast<std::size_t>(screen.images()));
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        EXPECT_EQ(assignments[i].first, static_cast<int>(i) + 1);
        EXPECT_EQ(assignments[i].second, runtime::Boolean::False);
    }

    screen.clear(); // a second Clear changes nothing
    EXPECT_TRUE(visibleImages(*screen.instance(), screen.images()).empty());
    EXPECT_TRUE(errors.empty());
}

TEST_P(Clear, FreshlyLoadedScreenShowsEveryImage)
{
    const ScreenUnderTest &screen = GetParam();
    recordVisible(1); // Clear fails at once: the declared state stays
    // The failed hide raises from show itself instead of yielding a status.
    EXPECT_THROW((void)screen.instance()->show(), runtime::RuntimeError);
    EXPECT_EQ(visibleImages(*screen.instance(), screen.images()), allImages());
}

TEST_P(Clear, FailureStopsAtThatImageAndShowCardIsNotCalled)
{
    const ScreenUnderTest &screen = GetParam();
    for (const int failAt : {2, 13, screen.images()}) {
        SCOPED_TRACE(failAt);
        // Each pass needs a new screen whose images all start visible.
        runtime::releaseDefaultInstances();
        // The fixture lives for the whole loop, so earlier passes' assignments must be dropped.
        assignments.clear();
        recordVisible(failAt);
        try {
            (void)screen.instance()->show();
            ADD_FAILURE() << "the failed Visible raised no error";
        } catch (const runtime::RuntimeError &error) {
            EXPECT_EQ(error.object(), screen.name + ".Image" + std::to_string(failAt));
            EXPECT_EQ(error.operation(), "set Visible");
        }
        std::vector<int> expectedVisible;
        for (int n = failAt; n <= screen.images(); ++n)
            expectedVisible.push_back(n);
        // The failed image stays visible and none after it is reached: failAt 13 leaves images 13
        // to the last one visible.
        EXPECT_EQ(visibleImages(*screen.instance(), screen.images()), expectedVisible);
        // Nothing was set to true: ShowCard never ran.
        ASSERT_EQ(assignments.size(), static_cast<std::size_t>(failAt));
        for (const auto &[image, value] : assignments)
            EXPECT_EQ(value, runtime::Boolean::False) << image;
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, Clear, ::testing::Values(kSelectionScreen, kRevealScreen),
                         [](const auto &info) { return info.param.name; });

} // namespace
