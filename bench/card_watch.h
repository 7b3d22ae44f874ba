// CardWatch: whether a card picture is on the X server's screen at a given place, read from
// the server itself (GetImage of a small region inside the card), as a person would see it.
#pragma once

#include "trick/card_face.h"

#include "tests/support/x_server.h"

#include <QImage>
#include <QPoint>

#include <array>
#include <chrono>
#include <functional>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

class CardWatch
{
public:
    /// Watches the screen of `server`. Decodes the card pictures once.
    explicit CardWatch(const testsupport::XServer &server);

    /// Whether the screen shows, at the card place whose top-left corner is `card`, the
    /// pixels of one of the card pictures.
    bool cardAt(QPoint card) const;

    /// Asks the server again and again, each question sent as soon as the last is answered,
    /// until a card is at `card`; returns when the answer that showed it came back. Calls
    /// `check` between questions (it throws to give up). Throws a std::runtime_error naming
    /// `what` when `deadline` passes first.
    Clock::time_point waitForCard(QPoint card, Clock::time_point deadline, const std::string &what,
                                  const std::function<void()> &check) const;

    /// Waits, asking every millisecond, until no card is at `card`; throws as waitForCard().
    void waitForNoCard(QPoint card, Clock::time_point deadline, const std::string &what) const;

private:
    const testsupport::XServer &m_server;
    std::array<QImage, trick::kFaceCount> m_regions; // the watched region of every card picture
};

} // namespace bench
