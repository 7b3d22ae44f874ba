// Image: the runtime's image control, as the program sees it.
#pragma once

#include "runtime/boolean.h"
#include "runtime/status.h"

#include <string>
#include <string_view>

class QWidget;

namespace runtime {

/// An image control of a loaded form, numbered from 1 in its form (`Image1`, `Image2`, ...).
/// Its window-system widget belongs to the form's window.
class Image
{
public:
    Image(const std::string &formName, int number, std::string_view resource, QWidget *widget);

    /// Shows (any non-zero value, normally Boolean::True) or hides (Boolean::False) the image.
    /// Showing it decodes its picture if that has not been done yet: a picture that cannot be
    /// decoded raises a RuntimeError.
    Status setVisible(Boolean value);

    /// Whether the image is set visible (independent of whether its window is on screen).
    bool visible() const;

    int number() const { return m_number; }
    /// "Form1.Image5": how errors name this control.
    const std::string &qualifiedName() const { return m_qualifiedName; }
    /// The picture's resource, such as ":/cards/king_of_clubs.jpg".
    std::string_view resource() const { return m_resource; }
    QWidget *widget() const { return m_widget; }

private:
    std::string m_formName;
    std::string m_qualifiedName;
    int m_number;
    std::string_view m_resource;
    QWidget *m_widget;
};

} // namespace runtime
