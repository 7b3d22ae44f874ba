// Reading the screens: each slot is compared pixel for pixel with the twelve embedded pictures.
#include "screen_reading.h"

#include "trick/card_pictures.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace e2e {

namespace {

// The program draws the decoded pictures unscaled, so a shown card matches its picture
// almost exactly; the two most alike faces still differ in about a quarter of their pixels.
constexpr int kChannelTolerance = 16;   // a pixel differs when a channel is off by more
constexpr double kMatchLimit = 0.01;    // the slot shows the face: at most 1 % of pixels differ
constexpr double kOtherFloor = 0.10;    // and every other face differs in at least 10 %
constexpr int kBlackTolerance = 8;      // background
constexpr int kLabelColourPixels = 20;  // solid text pixels a label needs to count as drawn

const std::array<QImage, trick::kFaceCount> &pictures()
{
    static const std::array<QImage, trick::kFaceCount> loaded = [] {
        std::array<QImage, trick::kFaceCount> images;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::string_view resource = trick::kCardPictures[i].resource;
            images[i] = QImage(QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size())))
                            .convertToFormat(QImage::Format_RGB32);
            if (images[i].isNull())
                throw std::runtime_error("cannot decode " + std::string(resource));
        }
        return images;
    }();
    return loaded;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share of the picture's pixels that the screen shows differently at `topLeft`.
double differingShare(const QImage &screen, const QImage &picture, QPoint topLeft)
{
    if (!screen.rect().contains(QRect(topLeft, picture.size())))
        return 1.0;
    long differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *want = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const auto *seen = reinterpret_cast<const QRgb *>(screen.constScanLine(topLeft.y() + y)) + topLeft.x();
        for (int x = 0; x < picture.width(); ++x)
            differing += near(want[x], seen[x], kChannelTolerance) ? 0 : 1;
    }
    return static_cast<double>(differing) / (picture.width() * picture.height());
}

std::string percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

// Empty when the label's box shows text in the label's colour and in nothing brighter
// (anti-aliasing only darkens it towards the black background).
std::string labelProblem(const QImage &screen, const expected::Label &label)
{
    const QRect box = expected::pixelBox(label.box);
    const QRgb colour = expected::rgb(label.colour);
    int solid = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb seen = screen.pixel(x, y);
            if (qRed(seen) > qRed(colour) || qGreen(seen) > qGreen(colour) || qBlue(seen) > qBlue(colour))
                return std::string(label.name) + ": pixel at (" + std::to_string(x) + "," +
                       std::to_string(y) + ") is brighter than its colour";
            solid += seen == colour ? 1 : 0;
        }
    if (solid < kLabelColourPixels)
        return std::string(label.name) + ": only " + std::to_string(solid) +
               " pixels of its colour in its box";
    return {};
}

} // namespace

const ScreenShape kSelectionShape{"selection screen", expected::kSelectionSlots, expected::kSelectionLabels};
const ScreenShape kRevealShape{"reveal screen", expected::kRevealSlots, expected::kRevealLabels};

std::string faceName(trick::CardFace face)
{
    std::string_view resource = trick::cardPicture(face).resource;
    resource.remove_prefix(resource.rfind('/') + 1);
    return std::string(resource.substr(0, resource.find('.')));
}

std::string faceNames(std::span<const trick::CardFace> faces)
{
    std::string names;
    for (const trick::CardFace face : faces)
        names += (names.empty() ? "" : ", ") + faceName(face);
    return "[" + names + "]";
}

Reading readScreen(const QImage &screen, const ScreenShape &shape)
{
    Reading reading;
    std::vector<QRect> drawn; // where something other than background may be

    for (std::size_t slot = 0; slot < shape.cardSlots.size(); ++slot) {
        const QPoint place = expected::pixelPlace(shape.cardSlots[slot]);
        std::array<std::pair<double, int>, trick::kFaceCount> shares;
        for (int p = 0; p < trick::kFaceCount; ++p)
            shares[static_cast<std::size_t>(p)] = {differingShare(screen, pictures()[static_cast<std::size_t>(p)], place), p};
        std::ranges::sort(shares);
        const auto [bestShare, best] = shares[0];
        const auto [nextShare, next] = shares[1];
        const trick::CardFace bestFace = static_cast<trick::CardFace>(best + 1);
        if (bestShare > kMatchLimit || nextShare < kOtherFloor) {
            reading.problem = "slot " + std::to_string(slot + 1) + ": best match " + faceName(bestFace) + " (" +
                              percent(bestShare) + " of pixels differ), next " +
                              faceName(static_cast<trick::CardFace>(next + 1)) + " (" + percent(nextShare) + ")";
            return reading;
        }
        reading.faces.push_back(bestFace);
        drawn.emplace_back(place, pictures()[static_cast<std::size_t>(best)].size());
    }

    for (const expected::Label &label : shape.labels) {
        if (std::string problem = labelProblem(screen, label); !problem.empty()) {
            reading.problem = std::move(problem);
            return reading;
        }
        drawn.push_back(expected::pixelBox(label.box));
    }

    // Everything else is background: this finds cards left visible, misplaced or doubled.
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QPoint at(x, y);
            if (!near(screen.pixel(at), qRgb(0, 0, 0), kBlackTolerance) &&
                std::ranges::none_of(drawn, [at](const QRect &area) { return area.contains(at); })) {
                reading.problem = "unexpected drawing at (" + std::to_string(x) + "," + std::to_string(y) + ")";
                return reading;
            }
        }
    return reading;
}

} // namespace e2e
