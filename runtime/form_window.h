// FormWindow: the Qt window behind a Form; it passes key and mouse presses to the form.
#pragma once

#include <QWidget>

namespace runtime {

class Form;

class FormWindow final : public QWidget
{
public:
    explicit FormWindow(Form &form);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Form &m_form;
    bool m_painted = false;
};

} // namespace runtime
