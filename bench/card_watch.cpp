// CardWatch: small screenshots on the bench's own connection, compared with the same region
// of each decoded card picture.
#include "bench/card_watch.h"

#include "trick/card_pictures.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

// Inside every picture (the smallest is 118 x 175), away from the corners and the edges that
// the slots next to it could share.
constexpr QRect kRegion(44, 72, 32, 32);
// The server shows the decoded picture unscaled; allow for rounding in a colour conversion.
constexpr int kChannelTolerance = 16;
constexpr int kDifferingLimit = kRegion.width() * kRegion.height() / 100; // 1 %

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kChannelTolerance && std::abs(qGreen(a) - qGreen(b)) <= kChannelTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kChannelTolerance;
}

bool shows(const QImage &seen, const QImage &region)
{
    int differing = 0;
    for (int y = 0; y < kRegion.height(); ++y) {
        const auto *want = reinterpret_cast<const QRgb *>(region.constScanLine(y));
        const auto *got = reinterpret_cast<const QRgb *>(seen.constScanLine(y));
        for (int x = 0; x < kRegion.width(); ++x)
            if (!near(want[x], got[x]) && ++differing > kDifferingLimit)
                return false;
    }
    return true;
}

bool showsAnyOf(const QImage &seen, std::span<const QImage> regions)
{
    return std::ranges::any_of(regions, [&](const QImage &region) { return shows(seen, region); });
}

} // namespace

CardWatch::CardWatch(const testsupport::XServer &server) : m_server(server)
{
    for (std::size_t i = 0; i < m_regions.size(); ++i) {
        const std::string_view resource = trick::kCardPictures[i].resource;
        const QImage picture(QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size())));
        if (picture.isNull())
            throw std::runtime_error("cannot decode " + std::string(resource));
        m_regions[i] = picture.copy(kRegion).convertToFormat(QImage::Format_RGB32);
    }
}

bool CardWatch::cardAt(QPoint card) const
{
    return showsAnyOf(m_server.screenshot(kRegion.translated(card)), m_regions);
}

Clock::time_point CardWatch::waitForCard(QPoint card, Clock::time_point deadline, const std::string &what,
                                         const std::function<void()> &check) const
{
    for (;;) {
        const QImage seen = m_server.screenshot(kRegion.translated(card));
        const Clock::time_point answered = Clock::now(); // before the comparison's own time
        if (showsAnyOf(seen, m_regions))
            return answered;
        if (answered > deadline)
            throw std::runtime_error("timed out waiting for " + what);
        check();
    }
}

void CardWatch::waitForNoCard(QPoint card, Clock::time_point deadline, const std::string &what) const
{
    while (cardAt(card)) {
        if (Clock::now() > deadline)
            throw std::runtime_error("timed out waiting for " + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace bench
