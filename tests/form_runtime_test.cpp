// The forms runtime: default instances, load on first show, unload, event delivery, errors.
#include "runtime_fixture.h"

#include "trick/card_pictures.h"

#include "runtime/display_check.h"
#include "runtime/global.h"
#include "runtime/picture_cache.h"
#include "runtime/program_end.h"

#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<runtime::LabelDecl, 1> kLabels = {{{"Label1", "Hello", 0x00FFFF, 18, {150, 150, 1500, 495}}}};
constexpr std::array<runtime::TwipPoint, 2> kStacks = {{{1500, 1500}, {4500, 1500}}};
constexpr std::array<runtime::PictureDecl, 2> kPictures = {{trick::kCardPictures[0], trick::kCardPictures[10]}};
constexpr runtime::FormDecl kDecl = {"TestForm", "Test", runtime::kBlack, 3000, 3000, kLabels, kStacks, kPictures};

// A form that records what its handlers saw and can be told to fail or unload itself.
class TestForm final : public runtime::Form
{
public:
    TestForm() : runtime::Form(kDecl) {}

    int loads = 0;
    bool visibleDuringLoad = true;
    bool unloadInKeyDown = false;
    bool failInKeyDown = false;
    std::vector<std::string> handled;

protected:
    void Load() override
    {
        ++loads;
        visibleDuringLoad = window()->isVisible();
    }
    void KeyDown(std::int16_t &, std::int16_t &) override
    {
        handled.push_back("KeyDown");
        if (unloadInKeyDown)
            runtime::check(runtime::defaultInstance<runtime::Global>()->unload(*this), name(), "unload");
        if (failInKeyDown)
            runtime::check(image(3).setVisible(runtime::Boolean::True), image(3).qualifiedName(), "set Visible");
        handled.push_back("KeyDown ran to its end on " + name()); // reads the form after its unload
    }
    void MouseDown(std::int16_t &button, std::int16_t &, float x, float y) override
    {
        handled.push_back("MouseDown " + std::to_string(button) + " at " + std::to_string(static_cast<int>(x)) +
                          "," + std::to_string(static_cast<int>(y)));
    }
};

// Another form, to follow a form that is unloaded.
class NextForm final : public runtime::Form
{
public:
    NextForm() : runtime::Form(kDecl) {}
};

// Shows the next form and runs the event loop until the unloaded form's window is freed (after
// the next form's first frame).
void showNextFormUntilFreed(const QPointer<QWidget> &closedWindow)
{
    ASSERT_EQ(runtime::defaultInstance<NextForm>()->show(), runtime::Status::Ok);
    for (int round = 0; round < 100 && closedWindow; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(closedWindow.isNull()) << "the unloaded form's window was not freed";
}

void pressKey(QWidget *window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(window, &press);
}

using FormRuntime = RuntimeFixture;

TEST_F(FormRuntime, DefaultInstanceIsMadeOnFirstUseWithoutLoading)
{
    EXPECT_FALSE(runtime::hasDefaultInstance<TestForm>());
    const auto form = runtime::defaultInstance<TestForm>();
    EXPECT_TRUE(runtime::hasDefaultInstance<TestForm>());
    EXPECT_EQ(form, runtime::defaultInstance<TestForm>());
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(form->window(), nullptr);
    EXPECT_EQ(form->loads, 0);
    EXPECT_THROW(form->image(1), runtime::RuntimeError);
}

TEST_F(FormRuntime, ShowLoadsOnceAndShowsOnlyAfterLoad)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    EXPECT_EQ(form->loads, 1);
    EXPECT_FALSE(form->visibleDuringLoad);
    ASSERT_NE(form->window(), nullptr);
    EXPECT_TRUE(form->window()->isVisible());
    EXPECT_TRUE(form->window()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form->window()->windowTitle(), "Test");

    ASSERT_EQ(form->show(), runtime::Status::Ok);
    EXPECT_EQ(form->loads, 1);

    // Two stacks of two pictures: images 1-2 at the first place, 3-4 at the second.
    EXPECT_EQ(form->image(3).widget()->pos(), QPoint(300, 100));
    EXPECT_EQ(form->image(4).widget()->size(), QSize(122, 180));
    EXPECT_THROW(form->image(5), runtime::RuntimeError);
    EXPECT_THROW(form->image(0), runtime::RuntimeError);
}

// What the window shows on the screen at the place of `image`: its own repaints, not a new
// rendering of the whole window.
QImage onScreen(runtime::Form &form, int image)
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QRect place = form.image(image).widget()->geometry();
    return form.window()->screen()->grabWindow(form.window()->winId(), place.x(), place.y(), place.width(),
                                               place.height()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A later image lies over an earlier one at the same place; hiding or showing one repaints it.
TEST_F(FormRuntime, ImagesAppearAndGoOnScreenWhenSetVisible)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    const QImage &third = runtime::picture(kPictures[0].resource);
    const QImage &fourth = runtime::picture(kPictures[1].resource);
    EXPECT_EQ(onScreen(*form, 4), fourth) << "the later image lies on top";

    ASSERT_EQ(form->image(4).setVisible(runtime::Boolean::False), runtime::Status::Ok);
    QImage seen = onScreen(*form, 4);
    EXPECT_EQ(seen.copy(QRect(QPoint(), third.size())), third);
    ASSERT_EQ(form->image(3).setVisible(runtime::Boolean::False), runtime::Status::Ok);
    seen = onScreen(*form, 4);
    QImage black(seen.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(seen, black);
    ASSERT_EQ(form->image(4).setVisible(runtime::Boolean::True), runtime::Status::Ok);
    EXPECT_EQ(onScreen(*form, 4), fourth);
}

TEST_F(FormRuntime, UnloadedFormIsGoneAndNotLoadedAgain)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    ASSERT_EQ(runtime::defaultInstance<runtime::Global>()->unload(*form), runtime::Status::Ok);
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(form->window(), nullptr);
    EXPECT_THROW(form->image(1), runtime::RuntimeError);
    EXPECT_EQ(form->show(), runtime::Status::Failed);
    EXPECT_EQ(form->loads, 1);
    EXPECT_EQ(runtime::defaultInstance<TestForm>(), form); // the instance stays
}

// The window of an unloaded form leaves the screen at once and takes no more input; it is
// freed once the next form is on screen, so that freeing it does not delay that.
TEST_F(FormRuntime, UnloadedFormsWindowLeavesTheScreenAtOnceAndIsFreedAfterTheNextFrame)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    const QPointer<QWidget> window = form->window();
    ASSERT_EQ(runtime::defaultInstance<runtime::Global>()->unload(*form), runtime::Status::Ok);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    pressKey(window);
    EXPECT_TRUE(form->handled.empty());
    showNextFormUntilFreed(window);
}

TEST_F(FormRuntime, InjectedFailuresAreReportedAsFailedResults)
{
    const auto form = runtime::defaultInstance<TestForm>();
    runtime::services().failShow = [](const std::string &name) { return name == "TestForm"; };
    EXPECT_EQ(form->show(), runtime::Status::Failed);
    EXPECT_EQ(form->loads, 0);

    runtime::services().failShow = [](const std::string &) { return false; };
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    runtime::services().failUnload = [](const std::string &) { return true; };
    EXPECT_EQ(runtime::defaultInstance<runtime::Global>()->unload(*form), runtime::Status::Failed);
    EXPECT_TRUE(form->isLoaded());
    runtime::services().failVisible = [](const std::string &, int image, runtime::Boolean) { return image == 2; };
    EXPECT_EQ(form->image(2).setVisible(runtime::Boolean::False), runtime::Status::Failed);
    EXPECT_TRUE(form->image(2).visible());
    EXPECT_EQ(form->image(1).setVisible(runtime::Boolean::False), runtime::Status::Ok);
    EXPECT_FALSE(form->image(1).visible());
}

TEST_F(FormRuntime, HandlerThatUnloadsItsFormRunsToItsEnd)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    form->unloadInKeyDown = true;
    const QPointer<QWidget> window = form->window();
    pressKey(window);
    showNextFormUntilFreed(window); // the window really goes
    EXPECT_EQ(form->handled, (std::vector<std::string>{"KeyDown", "KeyDown ran to its end on TestForm"}));
    EXPECT_FALSE(form->isLoaded());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FormRuntime, ErrorOutOfAHandlerEndsItAndReachesErrorReporting)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    form->failInKeyDown = true;
    runtime::services().failVisible = [](const std::string &, int, runtime::Boolean) { return true; };
    pressKey(form->window());
    EXPECT_EQ(form->handled, std::vector<std::string>{"KeyDown"});
    EXPECT_EQ(errors, std::vector<std::string>{"TestForm.Image3: set Visible failed"});
}

TEST_F(FormRuntime, MouseDownGetsButtonAndPlaceInTwips)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(form->window(), &press);
    EXPECT_EQ(form->handled, std::vector<std::string>{"MouseDown 2 at 150,300"});
}

TEST_F(FormRuntime, NoHandlerRunsOnceTheEndIsRequested)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    runtime::program_end::request(0);
    pressKey(form->window());
    runtime::program_end::reset();
    EXPECT_TRUE(form->handled.empty());
}

// The default error reporting: the line on stderr, then the message, up until it is closed
// with no handler running meanwhile, and only then the end with status 1.
TEST_F(FormRuntime, DefaultErrorReportingPrintsShowsThenEndsWithStatus1)
{
    const auto form = runtime::defaultInstance<TestForm>();
    ASSERT_EQ(form->show(), runtime::Status::Ok);
    runtime::services().reportError = runtime::Services::defaults().reportError;
    std::string printedBeforeMessage;
    bool handlersStoppedDuringMessage = false;
    runtime::services().showErrorMessage = [&](const runtime::RuntimeError &error) {
        printedBeforeMessage = ::testing::internal::GetCapturedStderr();
        handlersStoppedDuringMessage = runtime::program_end::handlersStopped();
        pressKey(form->window()); // input while the message is up
        calls.push_back(std::string("message ") + error.what());
    };
    ::testing::internal::CaptureStderr();
    runtime::reportError(runtime::RuntimeError("Form1.Image5", "set Visible"));
    const bool handlersStopped = runtime::program_end::handlersStopped();
    runtime::program_end::reset();

    EXPECT_EQ(printedBeforeMessage, "corvantis: run-time error: Form1.Image5: set Visible failed\n");
    EXPECT_EQ(calls, (std::vector<std::string>{"message Form1.Image5: set Visible failed", "end 1"}));
    EXPECT_TRUE(handlersStoppedDuringMessage);
    EXPECT_TRUE(form->handled.empty()) << "a handler ran while the message was up";
    EXPECT_TRUE(handlersStopped);
}

// A form whose second picture cannot be decoded; its Load hides that picture's image or not.
constexpr std::array<runtime::TwipPoint, 1> kOneStack = {{{1500, 1500}}};
constexpr std::array<runtime::PictureDecl, 2> kBrokenPictures = {
    {trick::kCardPictures[0], {":/cards/no_such_card.jpg", 120, 175}}};
constexpr runtime::FormDecl kBrokenDecl = {"BrokenForm", "Test", runtime::kBlack, 3000, 3000, {}, kOneStack,
                                           kBrokenPictures};

class BrokenPictureForm final : public runtime::Form
{
public:
    BrokenPictureForm() : runtime::Form(kBrokenDecl) {}
    bool hideBroken = true;

protected:
    void Load() override
    {
        if (hideBroken)
            runtime::check(image(2).setVisible(runtime::Boolean::False), "BrokenForm.Image2", "set Visible");
    }
};

// A picture is decoded before its image is first on screen, or else in the first idle time
// after the first frame: one that cannot be decoded is a run-time error either way.
TEST_F(FormRuntime, UndecodablePictureIsARunTimeErrorWhetherShownOrHidden)
{
    const auto shown = runtime::defaultInstance<BrokenPictureForm>();
    shown->hideBroken = false;
    try {
        (void)shown->show();
        ADD_FAILURE() << "show() decoded no picture";
    } catch (const runtime::RuntimeError &error) {
        EXPECT_EQ(error.object(), ":/cards/no_such_card.jpg");
        EXPECT_TRUE(error.operation().starts_with("load picture")) << error.operation();
        EXPECT_FALSE(shown->window()->isVisible());
    }
    runtime::releaseDefaultInstances();

    const auto hidden = runtime::defaultInstance<BrokenPictureForm>();
    ASSERT_EQ(hidden->show(), runtime::Status::Ok);
    EXPECT_THROW((void)hidden->image(2).setVisible(runtime::Boolean::True), runtime::RuntimeError);
    EXPECT_TRUE(errors.empty());
    for (int round = 0; round < 100 && errors.empty(); ++round) // the first frame, then idle time
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].starts_with(":/cards/no_such_card.jpg: load picture")) << errors[0];
}

void setOrUnset(const char *name, const char *value)
{
    if (value)
        qputenv(name, value);
    else
        qunsetenv(name);
}

// Without a display the program must say so, not abort inside Qt.
TEST(DisplayCheck, NamesAMissingOrUnreachableDisplay)
{
    struct Case
    {
        const char *platform; // nullptr: unset
        const char *display;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "no display: DISPLAY is not set"},
        {"xcb", "", "no display: DISPLAY is not set"},
        {nullptr, ":4095", "cannot open display \":4095\""},
        {"offscreen", nullptr, std::nullopt},
    };
    const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    for (const Case &c : cases) {
        setOrUnset("QT_QPA_PLATFORM", c.platform);
        setOrUnset("DISPLAY", c.display);
        EXPECT_EQ(runtime::DisplayProbe().problem(), c.expected) << (c.display ? c.display : "(unset)");
    }
    setOrUnset("QT_QPA_PLATFORM", savedPlatform.isNull() ? nullptr : savedPlatform.constData());
    setOrUnset("DISPLAY", savedDisplay.isNull() ? nullptr : savedDisplay.constData());
    setOrUnset("WAYLAND_DISPLAY", savedWayland.isNull() ? nullptr : savedWayland.constData());
}

} // namespace
