// The hand-over from the selection screen to the reveal screen, and the end of the run.
#include "runtime_fixture.h"
#include "screen_under_test.h"

#include "runtime/global.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// One keyboard case for EveryKey; `name` is both what gtest prints for it and the suffix of the
// generated test name, so each must be unique and a valid identifier.
struct Key
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;

    friend void PrintTo(const Key &key, std::ostream *out) { *out << key.name; }
};

// sendEvent delivers synchronously, so the form's handler has run by the time this returns; the
// text is left empty, so only the key code, modifiers and auto-repeat flag reach the handler.
void press(QWidget *window, const Key &key)
{
    QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, QString(), key.autoRepeat);
    QCoreApplication::sendEvent(window, &event);
}

void release(QWidget *window, int key)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// The release reports Qt::NoButton as the held buttons because none is down after it; both events
// carry the same local point, with the global one mapped from the window.
void click(QWidget *window, Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent down(QEvent::MouseButtonPress, at, window->mapToGlobal(at), button, button, modifiers);
    QCoreApplication::sendEvent(window, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(window, &up);
}

// Besides ordinary keys, this covers modifier keys pressed alone, a Ctrl+Alt+Delete chord and an
// auto-repeated press; every entry must hand over exactly like Space. Other tests use kKeys[0] as
// the plain key.
const Key kKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"A", Qt::Key_A, Qt::NoModifier},
    {"ShiftA", Qt::Key_A, Qt::ShiftModifier},
    {"Digit7", Qt::Key_7, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"F1", Qt::Key_F1, Qt::NoModifier},
    {"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier},
    {"ControlAlone", Qt::Key_Control, Qt::ControlModifier},
    {"CtrlAltDelete", Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier},
    {"AutoRepeatedX", Qt::Key_X, Qt::NoModifier, true},
};

class HandOver : public RuntimeFixture
{
protected:
    // Starts the run as the runtime does: Form1's default instance, shown.
    std::shared_ptr<Form1> start(runtime::Text time = U"1:00:03")
    {
        // The time text is set before Form1 is shown because the card set is chosen from it at
        // start: the tests expect row 3 for "1:00:03" and row 8 for "9:59:58 PM".
        timeText = std::move(time);
        const auto form1 = runtime::defaultInstance<Form1>();
        EXPECT_EQ(form1->show(), runtime::Status::Ok);
        // The beep must come after the reveal screen is loaded and on screen.
        runtime::services().beep = [this] {
            // hasDefaultInstance is tested first so that this probe never creates the frmResult2
            // instance itself, since defaultInstance makes one on first use.
            const bool revealShown = runtime::hasDefaultInstance<frmResult2>()
                                     && runtime::defaultInstance<frmResult2>()->isLoaded()
                                     && runtime::defaultInstance<frmResult2>()->window()->isVisible();
            calls.push_back(revealShown ? "beep" : "beep before the reveal screen was shown");
        };
        return form1;
    }
};

class EveryKey : public HandOver, public ::testing::WithParamInterface<Key>
{
};

TEST_P(EveryKey, HandsOverOnceWithOneBeepThenEndsTheRun)
{
    const auto form1 = start();
    QWidget *selection = form1->window();
    press(selection, GetParam());

    EXPECT_FALSE(form1->isLoaded());
    EXPECT_FALSE(selection->isVisible());
    ASSERT_TRUE(runtime::hasDefaultInstance<frmResult2>());
    const auto reveal = runtime::defaultInstance<frmResult2>();
    ASSERT_TRUE(reveal->isLoaded());
    EXPECT_TRUE(reveal->window()->isVisible());
    EXPECT_EQ(visibleImages(*reveal, 48), kRevealScreen.rowImages(3));
    EXPECT_EQ(calls, std::vector<std::string>{"beep"});

    // The raw pointer is still valid here: the unloaded window is freed only after the next form's
    // first frame, and no events have been processed since.
    press(selection, GetParam()); // the old window, not yet deleted, takes no more keys
    EXPECT_EQ(calls, std::vector<std::string>{"beep"});

    // "end 0" shows the run ended with status 0, after exactly one beep.
    press(reveal->window(), GetParam()); // the same key ends the run on the reveal screen
    EXPECT_EQ(calls, (std::vector<std::string>{"beep", "end 0"}));
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryKey, ::testing::ValuesIn(kKeys), [](const auto &info) { return info.param.name; });

TEST_F(HandOver, MouseOnTheSelectionScreenChangesNothing)
{
    const auto form1 = start();
    // Snapshot before the clicks; the button press, release and move must leave the visible images
    // and everything else unchanged.
    const std::vector<int> before = visibleImages(*form1, 60);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        click(form1->window(), button, QPointF(500, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form1->window(), &move);

    EXPECT_TRUE(form1->isLoaded());
    EXPECT_EQ(visibleImages(*form1, 60), before);
    EXPECT_FALSE(runtime::hasDefaultInstance<frmResult2>());
    EXPECT_TRUE(calls.empty());
}

TEST_F(HandOver, RevealShowsTheSetChosenAtStartEvenWhenTheClockMovedOn)
{
    const auto form1 = start(U"9:59:58 PM");
    EXPECT_EQ(visibleImages(*form1, 60), kSelectionScreen.rowImages(8));
    // The clock moves on between start and the key press, yet the reveal must still use row 8,
    // fixed when Form1 was shown.
    timeText = U"9:59:59 PM";
    press(form1->window(), kKeys[0]);
    EXPECT_EQ(visibleImages(*runtime::defaultInstance<frmResult2>(), 48), kRevealScreen.rowImages(8));
}

TEST_F(HandOver, UnloadFailureStopsBeforeTheRevealScreenExists)
{
    const auto form1 = start();
    // Only Form1's unload fails, so the hand-over stops at its first step: an error but no beep,
    // no reveal instance, and Form1 still loaded.
    runtime::services().failUnload = [](const std::string &form) { return form == "Form1"; };
    press(form1->window(), kKeys[0]);

    EXPECT_EQ(errors, std::vector<std::string>{"Form1: unload failed"});
    EXPECT_EQ(calls, std::vector<std::string>{"error"}); // no beep
    EXPECT_FALSE(runtime::hasDefaultInstance<frmResult2>());
    EXPECT_TRUE(form1->isLoaded());
    // Besides this test's own copy, exactly one owner may remain; a higher count would mean the
    // failed handler kept a reference.
    EXPECT_EQ(form1.use_count(), 2) << "the counted reference and the handler's hold were released";
}

TEST_F(HandOver, ShowFailureLeavesNoBeepAndForm1Gone)
{
    const auto form1 = start();
    // Form1 is unloaded before frmResult2 is shown, so after this failure Form1 is gone while
    // frmResult2's instance exists unloaded.
    runtime::services().failShow = [](const std::string &form) { return form == "frmResult2"; };
    press(form1->window(), kKeys[0]);

    EXPECT_EQ(errors, std::vector<std::string>{"frmResult2: show failed"});
    EXPECT_EQ(calls, std::vector<std::string>{"error"});
    EXPECT_FALSE(form1->isLoaded());
    ASSERT_TRUE(runtime::hasDefaultInstance<frmResult2>());
    EXPECT_FALSE(runtime::defaultInstance<frmResult2>()->isLoaded());
}

TEST_F(HandOver, FailureInsideTheRevealScreensLoadIsReportedWithoutBeep)
{
    const auto form1 = start();
    // The failure happens inside frmResult2's Load, before the form is on screen, so the beep,
    // which follows, never comes.
    runtime::services().failVisible = [](const std::string &form, int image, runtime::Boolean) {
        return form == "frmResult2" && image == 1;
    };
    press(form1->window(), kKeys[0]);

    EXPECT_EQ(errors, std::vector<std::string>{"frmResult2.Image1: set Visible failed"});
    EXPECT_EQ(calls, std::vector<std::string>{"error"});
}

TEST_F(HandOver, ReleasingTheKeyLeavesTheRevealScreenUp)
{
    const auto form1 = start();
    press(form1->window(), kKeys[0]);
    const auto reveal = runtime::defaultInstance<frmResult2>();
    // Neither a key release nor a mouse move ends the run; only presses do, so the reveal stays up
    // and `calls` still holds just the beep.
    release(reveal->window(), Qt::Key_Space);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(reveal->window(), &move);
    EXPECT_EQ(calls, std::vector<std::string>{"beep"});
    EXPECT_TRUE(reveal->window()->isVisible());
}

struct Press
{
    const char *name;
    Qt::MouseButton button;
    QPointF at;
    Qt::KeyboardModifiers modifiers;

    friend void PrintTo(const Press &press, std::ostream *out) { *out << press.name; }
};

class RevealMouse : public HandOver, public ::testing::WithParamInterface<Press>
{
};

// click sends both press and release, yet `calls` must end with a single "end 0".
TEST_P(RevealMouse, AnyButtonAnywhereEndsTheRun)
{
    const auto form1 = start();
    press(form1->window(), kKeys[0]);
    QWidget *reveal = runtime::defaultInstance<frmResult2>()->window();
    click(reveal, GetParam().button, GetParam().at, GetParam().modifiers);
    EXPECT_EQ(calls, (std::vector<std::string>{"beep", "end 0"}));
}

// Points are window-local pixels on black background, on a card and on a label, with different
// buttons and one with Shift held.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RevealMouse,
    ::testing::Values(Press{"LeftOnBlack", Qt::LeftButton, {20, 20}, Qt::NoModifier},
                      Press{"RightOnBlack", Qt::RightButton, {900, 700}, Qt::NoModifier},
                      Press{"MiddleWithShift", Qt::MiddleButton, {100, 500}, Qt::ShiftModifier},
                      Press{"LeftOnACard", Qt::LeftButton, {250, 250}, Qt::NoModifier},
                      Press{"LeftOnALabel", Qt::LeftButton, {500, 60}, Qt::NoModifier}),
    [](const auto &info) { return info.param.name; });

} // namespace
