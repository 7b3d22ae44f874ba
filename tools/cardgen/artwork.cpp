// artwork.cpp — the card face drawing: border, corner indices, suit symbols and the
// double-ended court figures, all built from QPainter shapes at the card's own size.
#include "artwork.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace cardgen {
namespace {

// Flat colours, as on printed court cards.
constexpr QColor kRed{196, 18, 38};
constexpr QColor kBlue{28, 58, 158};
constexpr QColor kGold{242, 190, 36};
constexpr QColor kSkin{248, 214, 176};
constexpr QColor kInk{16, 16, 16};
constexpr QColor kWhite{255, 255, 255};
constexpr QColor kSteel{214, 218, 226};
constexpr QColor kBorder{48, 48, 48};

// Card layout in pixels. The index column sits left of the central panel.
constexpr int kPanelMarginX = 18;
constexpr int kPanelMarginY = 8;
constexpr qreal kCornerRadius = 5.5;
constexpr qreal kIndexColumnCentre = 9.5;

// The top half of the panel is drawn in these design units, then fitted to the
// real half panel; the sizes of the twelve cards differ by only a few pixels.
constexpr qreal kHalfWidth = 84.0;
constexpr qreal kHalfHeight = 80.0;
constexpr qreal kHeadX = 38.0;

bool isRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

QColor suitColour(Suit suit) { return isRed(suit) ? kRed : kInk; }

// Robe colour, the contrasting sleeves and pattern, and the colour of the crown band
// or cap; varied by suit so the four figures of a rank are not identical.
struct Robe {
    QColor main;
    QColor trim;
    QColor headwear;
};

Robe robeFor(Suit suit)
{
    switch (suit) {
    case Suit::Diamonds: return {kRed, kBlue, kBlue};
    case Suit::Clubs: return {kBlue, kRed, kRed};
    case Suit::Hearts: return {kRed, kInk, kBlue};
    case Suit::Spades: return {kBlue, kInk, kRed};
    }
    return {kRed, kBlue, kBlue};
}

// ---- suit symbols, in a unit box centred on the origin --------------------------

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Point on the circle where a line from `from` touches it; `outerLeft` picks the
// tangent on the left side (smaller x).
QPointF tangentPoint(QPointF centre, qreal radius, QPointF from, bool outerLeft)
{
    const QPointF d = from - centre;
    const qreal distance = std::hypot(d.x(), d.y());
    const qreal towards = std::atan2(d.y(), d.x());
    const qreal spread = std::acos(radius / distance);
    const QPointF a = centre + radius * QPointF(std::cos(towards + spread), std::sin(towards + spread));
    const QPointF b = centre + radius * QPointF(std::cos(towards - spread), std::sin(towards - spread));
    return (a.x() < b.x()) == outerLeft ? a : b;
}

// Two round lobes and a point at the bottom.
QPainterPath heartPath()
{
    constexpr qreal lobe = 0.265;
    const QPointF left{-0.235, -0.22};
    const QPointF right{0.235, -0.22};
    const QPointF tip{0.0, 0.5};
    QPainterPath body;
    body.addPolygon(QPolygonF{{tangentPoint(left, lobe, tip, true), tip,
                               tangentPoint(right, lobe, tip, false), QPointF(0.0, -0.2)}});
    body.closeSubpath();
    return body.united(circle(left, lobe)).united(circle(right, lobe)).simplified();
}

// A flared foot shared by spades and clubs.
QPainterPath stemPath()
{
    QPainterPath stem;
    stem.moveTo(-0.04, 0.05);
    stem.lineTo(0.04, 0.05);
    stem.quadTo(0.06, 0.38, 0.2, 0.5);
    stem.lineTo(-0.2, 0.5);
    stem.quadTo(-0.06, 0.38, -0.04, 0.05);
    stem.closeSubpath();
    return stem;
}

QPainterPath suitPath(Suit suit)
{
    switch (suit) {
    case Suit::Diamonds: {
        QPainterPath path;
        path.addPolygon(QPolygonF{{0.0, -0.5}, {0.38, 0.0}, {0.0, 0.5}, {-0.38, 0.0}});
        path.closeSubpath();
        return path;
    }
    case Suit::Hearts: return heartPath();
    case Suit::Spades: {
        // An upside-down heart, squeezed to leave room for the stem.
        const QPainterPath blade =
            QTransform().translate(0.0, -0.12).scale(0.92, -0.76).map(heartPath());
        return blade.united(stemPath()).simplified();
    }
    case Suit::Clubs: {
        constexpr qreal leaf = 0.215;
        QPainterPath path = circle({0.0, -0.27}, leaf)
                                .united(circle({-0.26, 0.07}, leaf))
                                .united(circle({0.26, 0.07}, leaf))
                                .united(circle({0.0, 0.0}, 0.12))
                                .united(stemPath());
        return path.simplified();
    }
    }
    return {};
}

void drawSuit(QPainter& painter, Suit suit, QPointF centre, qreal size)
{
    const QTransform place = QTransform().translate(centre.x(), centre.y()).scale(size, size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(suitColour(suit));
    painter.drawPath(place.map(suitPath(suit)));
}

// ---- corner index ---------------------------------------------------------------

QChar rankLetter(Rank rank)
{
    switch (rank) {
    case Rank::King: return u'K';
    case Rank::Queen: return u'Q';
    case Rank::Jack: return u'J';
    }
    return u'?';
}

// Rank letter above a small suit symbol, in the top-left corner.
void drawIndex(QPainter& painter, const Card& card)
{
    QFont font(QString::fromLatin1(kIndexFontFamily));
    font.setBold(true);
    font.setPixelSize(17);
    font.setStyleStrategy(QFont::PreferAntialias);
    const QString letter(rankLetter(card.rank));
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(letter);

    // Centre the letter's inked box, not its advance box, and line every rank up on
    // the cap height so the tail of the Q does not push the suit symbol down.
    constexpr qreal letterTop = 4.0;
    const qreal baselineY = std::round(letterTop + metrics.capHeight());
    const QPointF baseline(std::round(kIndexColumnCentre - ink.center().x()), baselineY);
    painter.setFont(font);
    painter.setPen(suitColour(card.suit));
    painter.drawText(baseline, letter);

    drawSuit(painter, card.suit, {kIndexColumnCentre, baselineY + 8.5}, 11.0);
}

// ---- court figures, top half of the panel in design units -----------------------

void outlined(QPainter& painter, const QPainterPath& path, QColor fill)
{
    painter.setPen(QPen(kInk, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
}

void inkLine(QPainter& painter, QPointF from, QPointF to, qreal width = 0.8)
{
    painter.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

void dot(QPainter& painter, QPointF centre, qreal radius, QColor colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

void outlinedDot(QPainter& painter, QPointF centre, qreal radius, QColor colour)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    outlined(painter, path, colour);
}

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Below the dividing line nothing shows, but the robe runs past it so that the
// slanted divider never uncovers the white panel.
constexpr qreal kRobeBottom = kHalfHeight + 10;

// Mirror image across the head's axis, for the figure's other side.
QPainterPath mirrored(const QPainterPath& path)
{
    return QTransform(-1, 0, 0, 1, 2 * kHeadX, 0).map(path);
}

// Sleeve on the viewer's left, with gold bands across it.
void drawSleeve(QPainter& painter, const Robe& robe, const QPainterPath& sleeve)
{
    outlined(painter, sleeve, robe.trim);
    painter.save();
    painter.setClipPath(sleeve, Qt::IntersectClip);
    for (const qreal y : {60.0, 68.0}) {
        outlined(painter, polygonPath({{0, y}, {2 * kHeadX, y}, {2 * kHeadX, y + 3}, {0, y + 3}}), kGold);
    }
    painter.restore();
}

// Shoulders, sleeves and robe down past the dividing line, shared by all ranks; the
// pattern on the front band differs by rank.
void drawRobe(QPainter& painter, const Robe& robe, Rank rank)
{
    QPainterPath body;
    body.moveTo(3, kRobeBottom);
    body.lineTo(5, 52);
    body.quadTo(6, 45, 18, 44);
    body.lineTo(58, 44);
    body.quadTo(70, 45, 71, 52);
    body.lineTo(73, kRobeBottom);
    body.closeSubpath();
    outlined(painter, body, robe.main);

    QPainterPath sleeve;
    sleeve.moveTo(3, kRobeBottom);
    sleeve.lineTo(5, 52);
    sleeve.quadTo(6, 45, 18, 44);
    sleeve.quadTo(15, 60, 16, kRobeBottom);
    sleeve.closeSubpath();
    drawSleeve(painter, robe, sleeve);
    drawSleeve(painter, robe, mirrored(sleeve));

    outlined(painter, polygonPath({{32, 45}, {44, 45}, {45, kRobeBottom}, {31, kRobeBottom}}), kGold);
    for (qreal y = 53; y < kRobeBottom; y += 8) {
        switch (rank) {
        case Rank::King:
            outlined(painter, polygonPath({{38, y - 3.2}, {41.2, y}, {38, y + 3.2}, {34.8, y}}), robe.trim);
            break;
        case Rank::Queen: outlinedDot(painter, {38, y}, 2.6, robe.trim); break;
        case Rank::Jack:
            outlined(painter, polygonPath({{33, y - 2}, {38, y + 1}, {43, y - 2}, {43, y + 1}, {38, y + 4}, {33, y + 1}}),
                     robe.trim);
            break;
        }
    }
}

// The hand on the viewer's right, coming out of a gold cuff.
void drawHand(QPainter& painter, QPointF hand)
{
    QPainterPath cuff;
    cuff.addRoundedRect(QRectF(hand.x() - 5, hand.y() + 1, 10, 4), 1.5, 1.5);
    outlined(painter, cuff, kGold);
    outlinedDot(painter, hand, 3.5, kSkin);
}

void drawFace(QPainter& painter, QPointF centre, qreal rx, qreal ry)
{
    outlined(painter, polygonPath({{centre.x() - 4, centre.y() + ry - 4}, {centre.x() + 4, centre.y() + ry - 4},
                                   {centre.x() + 4, 46}, {centre.x() - 4, 46}}),
             kSkin);
    QPainterPath face;
    face.addEllipse(centre, rx, ry);
    outlined(painter, face, kSkin);

    const qreal eyeY = centre.y() - 0.5;
    for (const qreal side : {-1.0, 1.0}) {
        dot(painter, {centre.x() + side * 3.6, eyeY}, 1.0, kInk);
        inkLine(painter, {centre.x() + side * 1.8, eyeY - 2.8}, {centre.x() + side * 5.4, eyeY - 3.0}, 0.8);
    }
    inkLine(painter, {centre.x(), eyeY + 1.0}, {centre.x(), eyeY + 4.4}, 0.7);
}

void drawKing(QPainter& painter, const Robe& robe)
{
    drawRobe(painter, robe, Rank::King);

    // Sword held upright on the right, blade rising beside the head.
    outlined(painter, polygonPath({{63.5, 58}, {63.5, 7}, {65.5, 2}, {67.5, 7}, {67.5, 58}}), kSteel);
    inkLine(painter, {65.5, 8}, {65.5, 52}, 0.6);
    outlined(painter, polygonPath({{58, 55}, {73, 55}, {73, 58.5}, {58, 58.5}}), kGold);
    drawHand(painter, {65.5, 63});

    // Ermine collar: white with black tails.
    QPainterPath collar;
    collar.moveTo(14, 45);
    collar.quadTo(38, 38, 62, 45);
    collar.lineTo(60, 52);
    collar.quadTo(38, 45, 16, 52);
    collar.closeSubpath();
    outlined(painter, collar, kWhite);
    for (const qreal x : {20.0, 27.0, 49.0, 56.0}) {
        inkLine(painter, {x, 46.5}, {x, 49.0}, 1.4);
    }

    // Hair behind the head.
    outlined(painter, polygonPath({{26.5, 12}, {49.5, 12}, {51, 34}, {25, 34}}), kGold);
    drawFace(painter, {kHeadX, 24}, 9.5, 11.5);

    // Full beard with a moustache across it.
    QPainterPath beard;
    beard.moveTo(28.6, 24);
    beard.quadTo(28, 38, 38, 43);
    beard.quadTo(48, 38, 47.4, 24);
    beard.quadTo(45, 32, 38, 32);
    beard.quadTo(31, 32, 28.6, 24);
    outlined(painter, beard, kGold);
    inkLine(painter, {33.5, 35}, {35.5, 40}, 0.6);
    inkLine(painter, {42.5, 35}, {40.5, 40}, 0.6);
    QPainterPath moustache;
    moustache.moveTo(31.5, 31.5);
    moustache.quadTo(38, 27.5, 44.5, 31.5);
    moustache.quadTo(38, 30.0, 31.5, 31.5);
    outlined(painter, moustache, kInk);

    // Crown: tall points with pearls over a band with a jewel.
    outlined(painter, polygonPath({{26, 14}, {25, 4}, {31, 8.5}, {34.5, 2.5}, {38, 7.5}, {41.5, 2.5},
                                   {45, 8.5}, {51, 4}, {50, 14}}),
             kGold);
    for (const QPointF tip : {QPointF(25, 4), QPointF(34.5, 2.5), QPointF(41.5, 2.5), QPointF(51, 4)}) {
        outlinedDot(painter, tip, 1.4, kWhite);
    }
    outlined(painter, polygonPath({{26, 10}, {50, 10}, {50, 14.5}, {26, 14.5}}), robe.headwear);
    outlinedDot(painter, {38, 12.2}, 1.5, kGold);
}

void drawQueen(QPainter& painter, const Robe& robe)
{
    // Long hair falling behind the shoulders.
    QPainterPath hair;
    hair.moveTo(38, 9);
    hair.quadTo(24, 9, 24.5, 28);
    hair.quadTo(25, 42, 17, 52);
    hair.lineTo(59, 52);
    hair.quadTo(51, 42, 51.5, 28);
    hair.quadTo(52, 9, 38, 9);
    outlined(painter, hair, kGold);
    for (const qreal side : {-1.0, 1.0}) {
        inkLine(painter, {38 + side * 11, 26}, {38 + side * 12, 44}, 0.6);
    }

    drawRobe(painter, robe, Rank::Queen);

    // Square neckline with a string of pearls.
    outlined(painter, polygonPath({{28, 44}, {48, 44}, {45, 52}, {31, 52}}), kSkin);
    for (const QPointF pearl : {QPointF(31, 47.5), QPointF(34.5, 48), QPointF(38, 48.5), QPointF(41.5, 48),
                                QPointF(45, 47.5)}) {
        outlinedDot(painter, pearl, 1.1, kWhite);
    }

    // A flower held up on the right.
    inkLine(painter, {64, 62}, {65, 26}, 1.3);
    outlined(painter, polygonPath({{64.6, 42}, {71, 35}, {72, 38.5}}), kBlue);
    for (int petal = 0; petal < 5; ++petal) {
        const qreal angle = petal * 2.0 * std::numbers::pi / 5.0 - std::numbers::pi / 2.0;
        outlinedDot(painter, {65 + 3.8 * std::cos(angle), 23 + 3.8 * std::sin(angle)}, 2.8, kRed);
    }
    outlinedDot(painter, {65, 23}, 2.0, kGold);
    drawHand(painter, {64.5, 63});

    drawFace(painter, {kHeadX, 24.5}, 9.0, 11.0);
    // Red lips and a fringe parted over the forehead.
    outlined(painter, polygonPath({{35.6, 31.6}, {38, 30.8}, {40.4, 31.6}, {38, 33.2}}), kRed);
    QPainterPath fringe;
    fringe.moveTo(29, 22);
    fringe.quadTo(29.5, 14, 38, 13.5);
    fringe.quadTo(46.5, 14, 47, 22);
    fringe.quadTo(44, 17, 38, 17.5);
    fringe.quadTo(32, 17, 29, 22);
    outlined(painter, fringe, kGold);

    // Tiara: a low band with three small points and jewels.
    outlined(painter, polygonPath({{29, 15}, {30, 9}, {34, 12}, {38, 4.5}, {42, 12}, {46, 9}, {47, 15}}),
             kGold);
    outlinedDot(painter, {38, 11}, 1.5, kRed);
    dot(painter, {31.5, 12.8}, 1.0, kBlue);
    dot(painter, {44.5, 12.8}, 1.0, kBlue);
}

void drawJack(QPainter& painter, const Robe& robe)
{
    drawRobe(painter, robe, Rank::Jack);

    // Gold collar with points.
    outlined(painter, polygonPath({{22, 44}, {54, 44}, {48, 52}, {38, 47}, {28, 52}}), kGold);

    // Short hair ending at the jaw; young and clean-shaven.
    outlined(painter, polygonPath({{28, 14}, {48, 14}, {49.5, 33}, {46, 30}, {30, 30}, {26.5, 33}}), kGold);
    drawFace(painter, {kHeadX, 24.5}, 9.0, 11.0);
    inkLine(painter, {36, 31}, {40, 31}, 0.8);

    // Pleated white ruff under the chin.
    QPainterPath ruff;
    ruff.addRoundedRect(QRectF(29, 36, 18, 8), 3, 3);
    outlined(painter, ruff, kWhite);
    for (const qreal x : {33.0, 36.5, 39.5, 43.0}) {
        inkLine(painter, {x, 37}, {x, 43}, 0.6);
    }

    // Long feather sweeping up and back from the cap.
    QPainterPath feather;
    feather.moveTo(46, 11);
    feather.quadTo(56, -1, 76, 2);
    feather.quadTo(66, 5, 61, 11);
    feather.quadTo(56, 15, 46, 15);
    feather.closeSubpath();
    outlined(painter, feather, robe.main);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kInk, 0.6));
    QPainterPath vein;
    vein.moveTo(47, 13.5);
    vein.quadTo(58, 5, 74, 2.6);
    painter.drawPath(vein);

    // Cap: a soft crown over a turned-up gold brim.
    QPainterPath cap;
    cap.moveTo(26.5, 15);
    cap.quadTo(27, 2, 39, 2);
    cap.quadTo(50, 2, 50.5, 15);
    cap.closeSubpath();
    outlined(painter, cap, robe.headwear);
    outlined(painter, polygonPath({{25.5, 11.5}, {51.5, 11.5}, {51.5, 16}, {25.5, 16}}), kGold);
    outlinedDot(painter, {45.5, 13.8}, 1.4, kRed);

    // Hand resting on the chest.
    drawHand(painter, {62, 62});
}

void drawFigureHalf(QPainter& painter, const Card& card)
{
    const Robe robe = robeFor(card.suit);
    // The figures are drawn about the head's axis at kHeadX; centre that axis.
    painter.translate(kHalfWidth / 2 - kHeadX, 0);
    switch (card.rank) {
    case Rank::King: drawKing(painter, robe); break;
    case Rank::Queen: drawQueen(painter, robe); break;
    case Rank::Jack: drawJack(painter, robe); break;
    }
    // Suit symbol beside the head.
    drawSuit(painter, card.suit, {10, 13}, 14);
}

// ---- the whole card -------------------------------------------------------------

// Central panel rectangle in pixels; its height is kept odd so that the 180° turn
// about its centre maps pixels onto pixels.
QRect panelRect(const Card& card)
{
    const int height = card.height - 2 * kPanelMarginY;
    const int oddHeight = height % 2 == 1 ? height : height - 1;
    return {kPanelMarginX, kPanelMarginY, card.width - 2 * kPanelMarginX, oddHeight};
}

void drawPanel(QPainter& painter, const Card& card)
{
    const QRect panel = panelRect(card);
    const QRectF half(panel.left(), panel.top(), panel.width(), panel.height() / 2.0);
    const QPointF centre = QRectF(panel).center();

    // The halves meet on a slanted line through the centre, as on printed cards; the
    // 180° turn maps the line onto itself.
    constexpr qreal slant = 4.0;
    const QPointF dividerLeft(panel.left(), centre.y() + slant);
    const QPointF dividerRight(panel.left() + panel.width(), centre.y() - slant);
    QPainterPath topHalf;
    topHalf.addPolygon(QPolygonF{half.topLeft(), half.topRight(), dividerRight, dividerLeft});
    topHalf.closeSubpath();

    for (const qreal turn : {0.0, 180.0}) {
        painter.save();
        painter.translate(centre);
        painter.rotate(turn);
        painter.translate(-centre);
        painter.setClipPath(topHalf);
        painter.translate(half.topLeft());
        painter.scale(half.width() / kHalfWidth, half.height() / kHalfHeight);
        drawFigureHalf(painter, card);
        painter.restore();
    }

    // Dividing line and frame; the frame sits on pixel centres to stay one pixel wide.
    painter.setPen(QPen(suitColour(card.suit), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(dividerLeft, dividerRight);
    painter.drawRect(QRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

QImage drawCard(const Card& card)
{
    QImage image(card.width, card.height, QImage::Format_RGB32);
    image.fill(Qt::black);

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // White face with a thin dark border; the corners outside stay black.
    painter.setPen(QPen(kBorder, 1.0));
    painter.setBrush(kWhite);
    painter.drawRoundedRect(QRectF(0.5, 0.5, card.width - 1.0, card.height - 1.0), kCornerRadius,
                            kCornerRadius);

    drawPanel(painter, card);

    drawIndex(painter, card);
    painter.save();
    painter.translate(card.width, card.height);
    painter.rotate(180.0);
    drawIndex(painter, card);
    painter.restore();

    painter.end();
    return image;
}

} // namespace cardgen
