// FormWindow.
#include "runtime/form_window.h"

#include "runtime/form.h"
#include "runtime/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace runtime {

namespace {

// Shift state as the runtime reports it: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers)
{
    std::int16_t state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

// Mouse button as the runtime reports it: 1 left, 2 right, 4 middle.
std::int16_t buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

FormWindow::FormWindow(Form &form) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_form(form)
{
    setFocusPolicy(Qt::StrongFocus);
}

// A form shows no sign of having the keyboard: taking or losing it repaints nothing (QWidget's
// own handlers repaint the whole window).
void FormWindow::focusInEvent(QFocusEvent *) {}

void FormWindow::focusOutEvent(QFocusEvent *) {}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    // Every key-down reaches the handler, auto-repeats included; the code is the key as
    // the window system names it, cut to 16 bits.
    m_form.deliverKeyDown(static_cast<std::int16_t>(event->key()), shiftState(event->modifiers()));
}

void FormWindow::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position() * kTwipsPerPixel;
    m_form.deliverMouseDown(buttonCode(event->button()), shiftState(event->modifiers()),
                            static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// The background is filled by Qt; the first paint only schedules the form's deferred work, to
// run once this frame is out and control is back in the event loop.
void FormWindow::paintEvent(QPaintEvent *)
{
    if (m_painted)
        return;
    m_painted = true;
    QTimer::singleShot(0, this, [this] { m_form.afterFirstFrame(); });
}

} // namespace runtime
