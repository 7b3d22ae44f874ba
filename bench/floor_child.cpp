// The floor subject: the cheapest window that looks like the program's screens, started the
// way the program starts its own (frameless, black, maximized over the available area).
#include "bench/child_modes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <string>

namespace bench {

namespace {

class FloorWindow final : public QWidget
{
public:
    FloorWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("Floor"));
        setWindowTitle(QStringLiteral("Floor"));
        setFocusPolicy(Qt::StrongFocus);
        QPalette back = palette();
        back.setColor(QPalette::Window, Qt::black);
        setPalette(back);
        setAutoFillBackground(true);

        // Like the program's labels: a sans face, bold, 24 px, yellow on black.
        auto *label = new QLabel(QStringLiteral("Think of a Card"), this); // owned by the window
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(24);
        font.setBold(true);
        label->setFont(font);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Qt::yellow);
        colours.setColor(QPalette::Window, Qt::black);
        label->setPalette(colours);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(368, 112, 313, 33);
    }

protected:
    void keyPressEvent(QKeyEvent *) override { QCoreApplication::quit(); }
};

} // namespace

int runFloorChild()
{
    std::string name = "corvantis";
    int argc = 1;
    char *argv[] = {name.data(), nullptr};
    QApplication application(argc, argv);

    FloorWindow window;
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

} // namespace bench
