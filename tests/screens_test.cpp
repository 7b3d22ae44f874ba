// The two screens as the user sees them: windows, labels, and the rendered picture.
#include "runtime_fixture.h"
#include "screen_under_test.h"

#include "runtime/picture_cache.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

struct ExpectedLabel
{
    const char *name;
    const char *text;
    QRgb colour;
    int pixelSize; // the point size at 96 pixels to the inch
    QRect box;     // pixels
};

constexpr QRgb kLightYellow = 0xFFFFFF80;
constexpr QRgb kYellow = 0xFFFFFF00;

const std::vector<ExpectedLabel> kSelectionLabels = {
    {"Label1", "The Corvantis", kLightYellow, 32, {368, 32, 321, 33}},
    {"Label2", "Think of a Card", kYellow, 24, {368, 112, 313, 33}},
    {"Label3", "While looking at your card", kYellow, 24, {368, 424, 353, 33}},
    {"Label4", "Press the Spacebar", kYellow, 24, {376, 480, 329, 33}},
    {"Label5", "This will enable me to probe your mind", kYellow, 24, {304, 584, 481, 33}},
};

const std::vector<ExpectedLabel> kRevealLabels = {
    {"Label1", "I have selected your card and removed it ", kLightYellow, 24, {208, 48, 641, 33}},
    {"Label4", "from the pack", kLightYellow, 24, {360, 104, 329, 33}},
    {"Label2", "Thank you for playing Corvantis", kLightYellow, 24, {288, 480, 470, 33}},
    {"Label3", nullptr /* the credit line */, kLightYellow, 18, {656, 624, 185, 41}},
};

struct ScreenLook
{
    ScreenUnderTest screen;
    std::vector<ExpectedLabel> labels;
    std::vector<QPoint> slotPlaces; // pixels
};

void PrintTo(const ScreenLook &look, std::ostream *out) { *out << look.screen.name; }

const ScreenLook kLooks[] = {
    {kSelectionScreen, kSelectionLabels, {{184, 200}, {328, 200}, {472, 200}, {616, 200}, {760, 200}}},
    {kRevealScreen, kRevealLabels, {{224, 200}, {384, 200}, {544, 200}, {704, 200}}},
};

class Screen : public RuntimeFixture, public ::testing::WithParamInterface<ScreenLook>
{
protected:
    static constexpr int kIndex = 6;

    std::shared_ptr<runtime::Form> show()
    {
        timeText = U"1:00:06";
        Module1::CardSetIndex = kIndex;
        const auto form = GetParam().screen.instance();
        EXPECT_EQ(form->show(), runtime::Status::Ok);
        QCoreApplication::processEvents(); // the window system's answer to the show
        return form;
    }

    static QLabel *label(const runtime::Form &form, const char *name)
    {
        return form.window()->findChild<QLabel *>(QString::fromLatin1(name));
    }
};

TEST_P(Screen, WindowIsABlackBorderlessMaximizedForm1)
{
    const auto form = show();
    QWidget *window = form->window();
    EXPECT_EQ(window->windowTitle(), "Form1");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->geometry(), window->screen()->availableGeometry());
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::black));
    QRect normal(0, 0, 1024, 768);
    normal.moveCenter(window->screen()->availableGeometry().center());
    EXPECT_EQ(window->normalGeometry(), normal);
}

TEST_P(Screen, LabelsAreAsDeclared)
{
    const auto form = show();
    for (const ExpectedLabel &expected : GetParam().labels) {
        SCOPED_TRACE(expected.name);
        const QLabel *shown = label(*form, expected.name);
        ASSERT_NE(shown, nullptr);
        if (expected.text) {
            EXPECT_EQ(shown->text(), QString::fromLatin1(expected.text));
        }
        EXPECT_EQ(shown->geometry(), expected.box);
        EXPECT_EQ(shown->palette().color(QPalette::WindowText).rgba(), expected.colour);
        EXPECT_EQ(shown->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(shown->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        EXPECT_EQ(shown->font().pixelSize(), expected.pixelSize);
        EXPECT_TRUE(shown->font().bold());
        EXPECT_FALSE(shown->font().italic() || shown->font().underline() || shown->font().strikeOut());
        EXPECT_EQ(shown->frameShape(), QFrame::NoFrame);
    }
}

// Drawn from the top of its box and centred, every text's ink must lie inside the box, with the
// font actually used.
TEST_P(Screen, EveryTextFitsItsBox)
{
    const auto form = show();
    for (const ExpectedLabel &expected : GetParam().labels) {
        const QLabel *shown = label(*form, expected.name);
        ASSERT_NE(shown, nullptr);
        const QFontInfo used(shown->font());
        const QFontMetrics metrics(shown->font());
        const QRect ink = metrics.tightBoundingRect(shown->text()); // relative to the baseline
        const int inkTop = metrics.ascent() + ink.top();
        const int inkBottom = metrics.ascent() + ink.bottom();
        std::printf("%s %s: \"%s\" in %s %dpx bold: ink %dx%d, box %dx%d\n", GetParam().screen.name.c_str(),
                    expected.name, qPrintable(shown->text()), qPrintable(used.family()), used.pixelSize(),
                    ink.width(), inkBottom - inkTop + 1, expected.box.width(), expected.box.height());
        EXPECT_LE(ink.width(), expected.box.width()) << expected.name;
        EXPECT_GE(inkTop, 0) << expected.name;
        EXPECT_LT(inkBottom, expected.box.height()) << expected.name;
    }
}

// The rendered screen: black everywhere but the label texts in their boxes and the cards, each
// card pixel for pixel at its slot's top-left corner.
TEST_P(Screen, RendersTextsAndCardsInPlaceOnBlack)
{
    const ScreenLook &look = GetParam();
    const auto form = show();
    form->window()->resize(1024, 768); // the whole layout, as on a 1024 x 768 screen
    const QImage shot = form->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QString::fromStdString("screen-" + look.screen.name + ".png"));
    ASSERT_EQ(shot.size(), QSize(1024, 768));

    std::vector<QRect> cards;
    const std::vector<trick::CardFace> row = look.screen.row(kIndex);
    for (std::size_t slot = 0; slot < row.size(); ++slot) {
        const QImage &picture = runtime::picture(trick::cardPicture(row[slot]).resource);
        const QRect place(look.slotPlaces[slot], picture.size());
        cards.push_back(place);
        EXPECT_EQ(shot.copy(place), picture) << "slot " << slot + 1;
    }

    std::vector<int> textPixels(look.labels.size());
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint at(x, y);
            const QRgb pixel = shot.pixel(at);
            if (std::any_of(cards.begin(), cards.end(), [&](const QRect &card) { return card.contains(at); }))
                continue;
            bool inLabel = false;
            for (std::size_t i = 0; i < look.labels.size(); ++i) {
                if (look.labels[i].box.contains(at)) {
                    inLabel = true;
                    if (pixel != qRgb(0, 0, 0)) {
                        ++textPixels[i];
                        // anti-aliased text: never brighter than the label's colour in any channel
                        ASSERT_LE(qRed(pixel), qRed(look.labels[i].colour));
                        ASSERT_LE(qGreen(pixel), qGreen(look.labels[i].colour));
                        ASSERT_LE(qBlue(pixel), qBlue(look.labels[i].colour));
                    }
                }
            }
            if (!inLabel) {
                ASSERT_EQ(pixel, qRgb(0, 0, 0)) << "stray pixel at " << x << "," << y;
            }
        }
    }
    for (std::size_t i = 0; i < look.labels.size(); ++i)
        EXPECT_GT(textPixels[i], 100) << look.labels[i].name << " shows no text";
}

// On a screen narrower than the layout nothing moves: the offscreen screen is 800 pixels wide.
TEST_P(Screen, LayoutIsCutNotMovedOnANarrowScreen)
{
    const auto form = show();
    ASSERT_EQ(form->window()->width(), 800);
    for (const ExpectedLabel &expected : GetParam().labels)
        EXPECT_EQ(label(*form, expected.name)->geometry(), expected.box) << expected.name;
    const int lastSlot = GetParam().screen.slotCount;
    const QWidget *lastCard = form->image(trick::kFaceCount * lastSlot).widget();
    EXPECT_EQ(lastCard->pos(), GetParam().slotPlaces.back());
}

INSTANTIATE_TEST_SUITE_P(BothScreens, Screen, ::testing::ValuesIn(kLooks),
                         [](const auto &info) { return info.param.screen.name; });

} // namespace
