// The floor subject: the cheapest program that does what a person sees the program do. A
// black, frameless window maximized over the available area with one bold yellow label and one
// card picture; at a key, a new window of the same kind with the card at the reveal's place
// takes over; a key there ends it. Each window is placed once, where it stays.
#include "bench/card_places.h"
#include "bench/child_modes.h"

#include "trick/card_pictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace bench {

namespace {

class FloorWindow final : public QWidget
{
public:
    FloorWindow(const QPixmap &card, QPoint cardPlace) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setWindowTitle(QStringLiteral("Floor"));
        setFocusPolicy(Qt::StrongFocus);
        QPalette back = palette();
        back.setColor(QPalette::Window, Qt::black);
        setPalette(back);
        setAutoFillBackground(true);

        auto *picture = new QLabel(this); // owned by the window
        picture->setPixmap(card);
        picture->setGeometry(QRect(cardPlace, card.size()));
    }

    void addLabel()
    {
        // Like the program's labels: a sans face, bold, 24 px, yellow on black.
        auto *label = new QLabel(QStringLiteral("Think of a Card"), this); // owned by the window
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(24);
        font.setBold(true);
        label->setFont(font);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Qt::yellow);
        label->setPalette(colours);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(368, 112, 313, 33);
    }

    void onKey(std::function<void()> action) { m_onKey = std::move(action); }

    void showWhereItStays()
    {
        setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        setWindowState(Qt::WindowMaximized);
        show();
        activateWindow();
    }

protected:
    void keyPressEvent(QKeyEvent *) override
    {
        if (m_onKey)
            m_onKey();
    }

private:
    std::function<void()> m_onKey;
};

} // namespace

int runFloorChild()
{
    std::string name = "corvantis";
    int argc = 1;
    char *argv[] = {name.data(), nullptr};
    QApplication application(argc, argv);

    const QPixmap card(QString::fromUtf8(trick::kCardPictures[0].resource.data(),
                                         static_cast<qsizetype>(trick::kCardPictures[0].resource.size())));
    auto first = std::make_unique<FloorWindow>(card, kFirstScreenCard);
    first->addLabel();
    std::unique_ptr<FloorWindow> second;
    first->onKey([&] {
        if (second)
            return; // a key held down repeats
        // As a program ends a screen: hidden, then deleted once its own key handler is done.
        first->hide();
        first.release()->deleteLater();
        second = std::make_unique<FloorWindow>(card, kSecondScreenCard);
        second->onKey([] { QCoreApplication::quit(); });
        second->showWhereItStays();
    });
    first->showWhereItStays();
    return QApplication::exec();
}

} // namespace bench
