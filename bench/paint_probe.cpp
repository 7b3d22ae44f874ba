// The paint probe: an application-wide event filter.
#include "bench/paint_probe.h"

#include "bench/clock.h"
#include "bench/report_line.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <set>
#include <string>
#include <utility>

namespace bench {

namespace {

bool g_armed = false;

class PaintProbe final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Paint && type != QEvent::KeyPress)
            return false;
        const Nanoseconds now = monotonicNow(); // before any bookkeeping of ours
        if (!watched->isWidgetType())
            return false;
        const auto *widget = static_cast<const QWidget *>(watched);
        // Paints count for the top-level window only (its children paint in the same pass);
        // a key counts wherever it lands, for the window holding the widget.
        if (type == QEvent::Paint && !widget->isWindow())
            return false;
        const std::string window = widget->window()->objectName().toStdString();
        const std::string name = type == QEvent::Paint ? "paint" : "key";
        if (m_reported.insert({name, window}).second)
            writeReport({name, window, now});
        return false; // the event goes on as if nobody watched
    }

private:
    std::set<std::pair<std::string, std::string>> m_reported;
};

void installPaintProbe()
{
    if (g_armed)
        QCoreApplication::instance()->installEventFilter(new PaintProbe(QCoreApplication::instance()));
}

// Runs inside the QApplication constructor, whoever makes it.
Q_COREAPP_STARTUP_FUNCTION(installPaintProbe)

} // namespace

void armPaintProbe() { g_armed = true; }

} // namespace bench
