// Image control.
#include "runtime/image.h"

#include "runtime/picture_cache.h"
#include "runtime/services.h"

#include <QWidget>

namespace runtime {

Image::Image(const std::string &formName, int number, std::string_view resource, QWidget *widget)
    : m_formName(formName),
      m_qualifiedName(formName + ".Image" + std::to_string(number)),
      m_number(number),
      m_resource(resource),
      m_widget(widget)
{
}

Status Image::setVisible(Boolean value)
{
    // The failVisible service can fail the call before anything changes.
    if (services().failVisible(m_formName, m_number, value))
        return Status::Failed;
    // Decoding first means the widget's paint finds the picture cached. A picture that cannot be
    // decoded throws here, so visibility stays unchanged.
    if (value != Boolean::False)
        picture(m_resource);
    m_widget->setVisible(value != Boolean::False);
    return Status::Ok;
}

// isHidden follows only the explicit setting, not whether the form's window is on screen.
bool Image::visible() const { return !m_widget->isHidden(); }

} // namespace runtime
