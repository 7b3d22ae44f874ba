// The two screens as the user sees them: windows, labels, and the rendered picture.
#include "expected_screens.h"
#include "runtime_fixture.h"
#include "screen_under_test.h"

#include "trick/card_pictures.h"

#include "runtime/picture_cache.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace {

// One parameter of the Screen suite: a screen together with the labels and card slots expected on
// it. The spans point into the tables they were made from; they are not copies.
struct ScreenLook
{
    ScreenUnderTest screen;
    std::span<const expected::Label> labels;
    std::span<const expected::TwipPlace> cardSlots;
};

// Lets gtest print a parameter as its screen name in failure output instead of dumping its bytes.
void PrintTo(const ScreenLook &look, std::ostream *out) { *out << look.screen.name; }

// The two parameters. INSTANTIATE_TEST_SUITE_P at the end runs every TEST_P of Screen once with
// each.
const ScreenLook kLooks[] = {
    {kSelectionScreen, expected::kSelectionLabels, expected::kSelectionSlots},
    {kRevealScreen, expected::kRevealLabels, expected::kRevealSlots},
};

// Passes the length explicitly, so the string_view need not end in a null character.
QString qString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The labels' face: "MS Sans Serif" where it is installed; otherwise the first installed of the
// faces with its widths stands in; with none of them, the declared name (and Qt's default face).
QString expectedLabelFamily()
{
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        return QStringLiteral("MS Sans Serif");
    for (const char *standIn : {"Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "Helvetica", "FreeSans"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(standIn)))
            return QString::fromLatin1(standIn);
    // With no face found, the declared name is still what the label's font asks for.
    // LabelsAreAsDeclared then compares against it and skips the check of the face actually
    // resolved.
    return QStringLiteral("MS Sans Serif");
}

// Fresh runtime state from RuntimeFixture, with a ScreenLook as the test parameter.
class Screen : public RuntimeFixture, public ::testing::WithParamInterface<ScreenLook>
{
protected:
    // The card set shown in every test here. RendersTextsAndCardsInPlaceOnBlack reads row(kIndex),
    // which goes through at(), so the index must exist in both screens' row tables.
    static constexpr int kIndex = 6;

    std::shared_ptr<runtime::Form> show()
    {
        // Set before showing, so any time text the screen asks for during show comes back from the
        // recorder as this string.
        timeText = U"1:00:06";
        Module1::CardSetIndex = kIndex;
        const auto form = GetParam().screen.instance();
        EXPECT_EQ(form->show(), runtime::Status::Ok);
        // Lets window state and geometry settle before the checks read them.
        QCoreApplication::processEvents(); // the window system's answer to the show
        return form;
    }

    // Searches all descendants of the window by object name; the result is null when no label has
    // that name.
    static QLabel *label(const runtime::Form &form, std::string_view name)
    {
        return form.window()->findChild<QLabel *>(qString(name));
    }
};

// Both parameters are checked against the same title, "Form1".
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
    // The normal geometry is 1024 x 768 centred on the available area. For an 800-pixel-wide area
    // starting at x 0, the centre x is (0 + 799) / 2 = 399. The box's own centre is 511, so its
    // left edge becomes 399 − 511 = −112.
    QRect normal(0, 0, 1024, 768);
    normal.moveCenter(window->screen()->availableGeometry().center());
    EXPECT_EQ(window->normalGeometry(), normal);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Observes only: eventFilter returns false, so every event still reaches the widget.
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison converts to 0 or 1, so only Paint events add to the count.
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// The screen is drawn once: taking or losing the keyboard repaints nothing.
TEST_P(Screen, KeyboardFocusRepaintsNothing)
{
    const auto form = show();
    QWidget *window = form->window();
    // Lets the first paint happen before counting starts, so only repaints caused by the focus
    // events are counted.
    QCoreApplication::processEvents(); // the first paint
    const PaintCounter paints(*window);
    // Focus is lost and then regained, as when the window is deactivated and activated. sendEvent
    // delivers each event at once.
    for (const QEvent::Type type : {QEvent::FocusOut, QEvent::FocusIn}) {
        QFocusEvent event(type, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(window, &event);
    }
    // Paints are deferred, so any update the focus events requested would arrive here.
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
}

TEST_P(Screen, LabelsAreAsDeclared)
{
    const auto form = show();
    for (const expected::Label &wanted : GetParam().labels) {
        SCOPED_TRACE(wanted.name);
        const QLabel *shown = label(*form, wanted.name);
        ASSERT_NE(shown, nullptr);
        // A label whose text is not fixed in the table is checked for everything except its text.
        if (wanted.text) {
            EXPECT_EQ(shown->text(), qString(*wanted.text));
        }
        EXPECT_EQ(shown->geometry(), expected::pixelBox(wanted.box));
        // Compares rgba values, so the alpha channel must match too.
        EXPECT_EQ(shown->palette().color(QPalette::WindowText).rgba(), expected::rgb(wanted.colour));
        EXPECT_EQ(shown->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(shown->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        EXPECT_EQ(shown->font().family(), expectedLabelFamily());
        if (expectedLabelFamily() != "MS Sans Serif") {
            EXPECT_EQ(QFontInfo(shown->font()).family(), expectedLabelFamily()) << "the face used";
        }
        // Checks the pixel size rather than the point size, so the result does not depend on the
        // screen's DPI.
        EXPECT_EQ(shown->font().pixelSize(), expected::pixelSize(wanted.points));
        EXPECT_EQ(shown->font().weight(), QFont::Bold) << "bold is weight 700, no other";
        EXPECT_FALSE(shown->font().italic() || shown->font().underline() || shown->font().strikeOut());
        EXPECT_EQ(shown->frameShape(), QFrame::NoFrame);
    }
}

// Drawn from the top of its box and centred, every text's ink must lie inside the box, with the
// font actually used.
TEST_P(Screen, EveryTextFitsItsBox)
{
    const auto form = show();
    for (const expected::Label &wanted : GetParam().labels) {
        const QLabel *shown = label(*form, wanted.name);
        ASSERT_NE(shown, nullptr);
        const QRect box = expected::pixelBox(wanted.box);
        const QFontInfo used(shown->font());
        const QFontMetrics metrics(shown->font());
        // Ink above the baseline has a negative top. Adding the ascent gives rows counted from the
        // top of the label, where AlignTop places the text. For example, an ascent of 13 and an
        // ink top of −10 give an ink top of 3.
        const QRect ink = metrics.tightBoundingRect(shown->text()); // relative to the baseline
        const int inkTop = metrics.ascent() + ink.top();
        const int inkBottom = metrics.ascent() + ink.bottom();
        // The measurements are logged for every label, including those that pass, so results on
        // different installed fonts can be compared.
        std::printf("%s %s: \"%s\" in %s %dpx bold: ink %dx%d, box %dx%d\n", GetParam().screen.name.c_str(),
                    std::string(wanted.name).c_str(), qPrintable(shown->text()), qPrintable(used.family()),
                    used.pixelSize(), ink.width(), inkBottom - inkTop + 1, box.width(), box.height());
        // Only the width is compared, because the text is centred horizontally. Vertically, the
        // ink may run from row 0 to row box.height() − 1.
        EXPECT_LE(ink.width(), box.width()) << wanted.name;
        EXPECT_GE(inkTop, 0) << wanted.name;
        EXPECT_LT(inkBottom, box.height()) << wanted.name;
    }
}

// The rendered screen: black everywhere but the label texts in their boxes and the cards, each
// card pixel for pixel at its slot's top-left corner.
TEST_P(Screen, RendersTextsAndCardsInPlaceOnBlack)
{
    const ScreenLook &look = GetParam();
    const auto form = show();
    // The offscreen screen is narrower than the layout, so the window is enlarged to let the grab
    // cover every label and slot.
    form->window()->resize(1024, 768); // the whole layout, as on a 1024 x 768 screen
    // Converted to RGB32 so that pixels compare directly with qRgb values and with the card
    // pictures.
    const QImage shot = form->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The shot is saved in the working directory so a failure can be inspected.
    shot.save(QString::fromStdString("screen-" + look.screen.name + ".png"));
    ASSERT_EQ(shot.size(), QSize(1024, 768));

    std::vector<QRect> cards;
    const std::vector<trick::CardFace> row = look.screen.row(kIndex);
    for (std::size_t slot = 0; slot < row.size(); ++slot) {
        const QImage &picture = runtime::picture(trick::cardPicture(row[slot]).resource);
        // A card is expected at its slot's top-left corner, at the picture's own size.
        const QRect place(expected::pixelPlace(look.cardSlots[slot]), picture.size());
        cards.push_back(place);
        EXPECT_EQ(shot.copy(place), picture) << "slot " << slot + 1;
    }

    std::vector<QRect> boxes;
    std::vector<QRgb> colours;
    for (const expected::Label &wanted : look.labels) {
        boxes.push_back(expected::pixelBox(wanted.box));
        colours.push_back(expected::rgb(wanted.colour));
    }
    std::vector<int> textPixels(look.labels.size());
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint at(x, y);
            const QRgb pixel = shot.pixel(at);
            // Card pixels were already compared exactly above, so they are excluded from the black
            // and text checks.
            if (std::any_of(cards.begin(), cards.end(), [&](const QRect &card) { return card.contains(at); }))
                continue;
            bool inLabel = false;
            // A pixel lying in two overlapping boxes is counted for both labels.
            for (std::size_t i = 0; i < look.labels.size(); ++i) {
                if (boxes[i].contains(at)) {
                    inLabel = true;
                    // Anti-aliased edges blend toward black, so they pass this check, while any
                    // other colour fails. ASSERT stops at the first bad pixel instead of reporting
                    // thousands of them.
                    if (pixel != qRgb(0, 0, 0)) {
                        ++textPixels[i];
                        // anti-aliased text: never brighter than the label's colour in any channel
                        ASSERT_LE(qRed(pixel), qRed(colours[i]));
                        ASSERT_LE(qGreen(pixel), qGreen(colours[i]));
                        ASSERT_LE(qBlue(pixel), qBlue(colours[i]));
                    }
                }
            }
            if (!inLabel) {
                // Outside every card and label box, the screen must be exactly black.
                ASSERT_EQ(pixel, qRgb(0, 0, 0)) << "stray pixel at " << x << "," << y;
            }
        }
    }
    // More than 100 non-black pixels are required in each box, so an empty or hidden label fails.
    for (std::size_t i = 0; i < look.labels.size(); ++i)
        EXPECT_GT(textPixels[i], 100) << look.labels[i].name << " shows no text";
}

// On a screen narrower than the layout nothing moves: the offscreen screen is 800 pixels wide.
TEST_P(Screen, LayoutIsCutNotMovedOnANarrowScreen)
{
    const auto form = show();
    // The window is maximized to the 800-pixel-wide offscreen screen.
    ASSERT_EQ(form->window()->width(), 800);
    for (const expected::Label &wanted : GetParam().labels)
        EXPECT_EQ(label(*form, wanted.name)->geometry(), expected::pixelBox(wanted.box)) << wanted.name;
    const int lastSlot = GetParam().screen.slotCount;
    // Image number kFaceCount × slotCount is the last image of the last slot. Its position must
    // equal the last slot's place even where that lies beyond the window's width.
    const QWidget *lastCard = form->image(trick::kFaceCount * lastSlot).widget();
    EXPECT_EQ(lastCard->pos(), expected::pixelPlace(GetParam().cardSlots.back()));
}

// Names each instance after its screen, as in BothScreens/Screen.LabelsAreAsDeclared/Form1. Gtest
// requires these names to be identifiers.
INSTANTIATE_TEST_SUITE_P(BothScreens, Screen, ::testing::ValuesIn(kLooks),
                         [](const auto &info) { return info.param.screen.name; });

} // namespace
