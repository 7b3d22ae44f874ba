// Image control.
#include "runtime/image.h"

#include "runtime/services.h"

#include <QWidget>

namespace runtime {

Image::Image(const std::string &formName, int number, QWidget *widget)
    : m_formName(formName),
      m_qualifiedName(formName + ".Image" + std::to_string(number)),
      m_number(number),
      m_widget(widget)
{
}

Status Image::setVisible(Boolean value)
{
    if (services().failVisible(m_formName, m_number, value))
        return Status::Failed;
    m_widget->setVisible(value != Boolean::False);
    return Status::Ok;
}

bool Image::visible() const { return !m_widget->isHidden(); }

} // namespace runtime
