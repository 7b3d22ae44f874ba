// What the two screens must show, written out by hand for the tests: the card set rows, the
// labels and the card slot places. The program keeps its own tables (trick/card_sets.h,
// screens/*_layout.h); the tests hold the program to this copy, never to those, so that a
// wrong card, box or colour in the program fails a test instead of being copied into it.
#pragma once

#include "trick/card_face.h"

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace expected {

using enum trick::CardFace;

inline constexpr std::size_t kCardSets = 10;

/// Row i: the selection screen's cards for card set index i, slot 1 (leftmost) to slot 5.
inline constexpr std::array<std::array<trick::CardFace, 5>, kCardSets> kSelectionRows = {{
    /* 0 */ {KingOfDiamonds, QueenOfClubs, JackOfDiamonds, KingOfSpades, JackOfHearts},
    /* 1 */ {KingOfClubs, JackOfDiamonds, KingOfSpades, QueenOfHearts, QueenOfSpades},
    /* 2 */ {KingOfDiamonds, QueenOfSpades, KingOfHearts, JackOfSpades, QueenOfDiamonds},
    /* 3 */ {JackOfClubs, KingOfHearts, QueenOfDiamonds, KingOfSpades, KingOfDiamonds},
    /* 4 */ {QueenOfDiamonds, JackOfClubs, KingOfHearts, QueenOfClubs, JackOfHearts},
    /* 5 */ {KingOfClubs, JackOfHearts, QueenOfDiamonds, KingOfSpades, JackOfDiamonds},
    /* 6 */ {KingOfHearts, JackOfClubs, QueenOfHearts, JackOfSpades, QueenOfDiamonds},
    /* 7 */ {JackOfClubs, QueenOfHearts, QueenOfClubs, KingOfHearts, JackOfSpades},
    /* 8 */ {KingOfDiamonds, JackOfClubs, KingOfHearts, QueenOfSpades, KingOfClubs},
    /* 9 */ {KingOfSpades, QueenOfHearts, JackOfSpades, QueenOfDiamonds, KingOfClubs},
}};

/// Row i: the reveal screen's cards for card set index i, slot 1 (leftmost) to slot 4.
inline constexpr std::array<std::array<trick::CardFace, 4>, kCardSets> kRevealRows = {{
    /* 0 */ {KingOfClubs, QueenOfDiamonds, JackOfClubs, KingOfHearts},
    /* 1 */ {KingOfDiamonds, QueenOfClubs, JackOfSpades, JackOfHearts},
    /* 2 */ {QueenOfClubs, JackOfDiamonds, KingOfClubs, QueenOfHearts},
    /* 3 */ {JackOfDiamonds, QueenOfClubs, QueenOfHearts, KingOfClubs},
    /* 4 */ {KingOfSpades, QueenOfHearts, JackOfDiamonds, KingOfClubs},
    /* 5 */ {JackOfClubs, KingOfHearts, JackOfSpades, QueenOfSpades},
    /* 6 */ {KingOfSpades, JackOfHearts, QueenOfClubs, KingOfDiamonds},
    /* 7 */ {JackOfHearts, QueenOfSpades, KingOfDiamonds, KingOfSpades},
    /* 8 */ {QueenOfClubs, JackOfDiamonds, KingOfSpades, KingOfSpades},
    /* 9 */ {JackOfHearts, QueenOfSpades, KingOfDiamonds, JackOfClubs},
}};

struct Rgb
{
    int red;
    int green;
    int blue;
};

/// Places and sizes in twips from the top-left corner of the window's client area.
struct TwipBox
{
    int left;
    int top;
    int width;
    int height;
};

struct TwipPlace
{
    int left;
    int top;
};

/// Every label is bold (weight 700), centred in its box, on black.
struct Label
{
    std::string_view name;
    std::optional<std::string_view> text; // none: the credit line, whose words are free
    Rgb colour;
    double points;
    TwipBox box;
};

inline constexpr Rgb kLightYellow{255, 255, 128};
inline constexpr Rgb kYellow{255, 255, 0};

inline constexpr std::array<Label, 5> kSelectionLabels = {{
    // name, text, colour, points, {left, top, width, height}
    {"Label1", "The Corvantis", kLightYellow, 24, {5520, 480, 4815, 495}},
    {"Label2", "Think of a Card", kYellow, 18, {5520, 1680, 4695, 495}},
    {"Label3", "While looking at your card", kYellow, 18, {5520, 6360, 5295, 495}},
    {"Label4", "Press the Spacebar", kYellow, 18, {5640, 7200, 4935, 495}},
    {"Label5", "This will enable me to probe your mind", kYellow, 18, {4560, 8760, 7215, 495}},
}};

inline constexpr std::array<TwipPlace, 5> kSelectionSlots = {{
    {2760, 3000},
    {4920, 3000},
    {7080, 3000},
    {9240, 3000},
    {11400, 3000},
}};

inline constexpr std::array<Label, 4> kRevealLabels = {{
    // name, text, colour, points, {left, top, width, height}
    {"Label1", "I have selected your card and removed it ", kLightYellow, 18, {3120, 720, 9615, 495}},
    {"Label4", "from the pack", kLightYellow, 18, {5400, 1560, 4935, 495}},
    {"Label2", "Thank you for playing Corvantis", kLightYellow, 18, {4320, 7200, 7050, 495}},
    {"Label3", std::nullopt, kLightYellow, 13.5, {9840, 9360, 2775, 615}},
}};

inline constexpr std::array<TwipPlace, 4> kRevealSlots = {{
    {3360, 3000},
    {5760, 3000},
    {8160, 3000},
    {10560, 3000},
}};

// The same in pixels: 15 twips to a pixel, and 96 pixels to the inch for the font sizes.

constexpr int pixels(int twips) { return twips / 15; }

inline QRect pixelBox(const TwipBox &box)
{
    return {pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height)};
}

inline QPoint pixelPlace(const TwipPlace &place) { return {pixels(place.left), pixels(place.top)}; }

inline int pixelSize(double points) { return static_cast<int>(std::lround(points * 96 / 72)); }

constexpr QRgb rgb(const Rgb &colour) { return qRgb(colour.red, colour.green, colour.blue); }

} // namespace expected
