// Form: loading a declared form, showing, unloading, and delivering its events.
#include "runtime/form.h"

#include "runtime/form_window.h"
#include "runtime/label_font.h"
#include "runtime/picture_cache.h"
#include "runtime/program_end.h"
#include "runtime/runtime_error.h"
#include "runtime/services.h"
#include "runtime/twips.h"
#include "runtime/window_placement.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

namespace runtime {

namespace {

QColor toColor(BgrColour bgr)
{
    return QColor(static_cast<int>(bgr & 0xff), static_cast<int>((bgr >> 8) & 0xff),
                  static_cast<int>((bgr >> 16) & 0xff));
}

QRect toPixels(const TwipRect &box)
{
    return {runtime::toPixels(box.left), runtime::toPixels(box.top), runtime::toPixels(box.width),
            runtime::toPixels(box.height)};
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An image control's widget: its picture at natural size, unscaled, from its top-left corner.
// The picture is decoded by the time the image is shown (see Form::show, Image::setVisible).
class PictureWidget final : public QWidget
{
public:
    PictureWidget(const PictureDecl &picture, QWidget *parent) : QWidget(parent), m_resource(picture.resource)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents); // presses go to the form
        resize(picture.width, picture.height);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (const QImage *picture = decodedPicture(m_resource))
            QPainter(this).drawImage(0, 0, *picture);
    }

private:
    std::string_view m_resource;
};

void addLabel(QWidget &window, const LabelDecl &decl, const QColor &back)
{
    auto *label = new QLabel(toQString(decl.text), &window); // owned by the window
    label->setObjectName(toQString(decl.name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(labelFont(decl.fontSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toColor(decl.foreColour));
    palette.setColor(QPalette::Window, back);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents); // presses go to the form
    label->setGeometry(toPixels(decl.box));
}

// Forms unloaded since the last first frame of a form window, whose windows wait to be freed.
std::vector<std::weak_ptr<Form>> &formsWithClosedWindow()
{
    static std::vector<std::weak_ptr<Form>> forms;
    return forms;
}

} // namespace

Form::Form(const FormDecl &decl) : m_decl(decl), m_name(decl.name) {}

Form::~Form() = default;

bool Form::isLoaded() const { return m_state == State::Loaded; }

QWidget *Form::window() const { return m_window.get(); }

void Form::load()
{
    m_window = std::make_unique<FormWindow>(*this);
    FormWindow &window = *m_window;
    window.setObjectName(toQString(m_decl.name));
    window.setWindowTitle(toQString(m_decl.caption));
    const QColor back = toColor(m_decl.backColour);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, back);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    for (const LabelDecl &label : m_decl.labels)
        addLabel(window, label, back);

    int number = 0;
    for (const TwipPoint &place : m_decl.imageStacks) {
        for (const PictureDecl &decl : m_decl.stackPictures) {
            auto *widget = new PictureWidget(decl, &window); // owned by the window
            widget->move(runtime::toPixels(place.left), runtime::toPixels(place.top));
            widget->setObjectName(QStringLiteral("Image%1").arg(++number));
            m_images.emplace_back(m_name, number, decl.resource, widget);
        }
    }
    m_state = State::Loaded;
    Load();
}

Status Form::show()
{
    if (services().failShow(m_name) || m_state == State::Unloaded)
        return Status::Failed;
    if (m_state == State::Created)
        load();
    // The pictures in the first frame are decoded before it, the others after it.
    for (const Image &image : m_images)
        if (image.visible())
            picture(image.resource());
    runtime::showMaximized(*m_window, {runtime::toPixels(m_decl.clientWidth), runtime::toPixels(m_decl.clientHeight)});
    return Status::Ok;
}

Status Form::unload()
{
    if (services().failUnload(m_name))
        return Status::Failed;
    if (m_state != State::Loaded)
        return Status::Ok;
    m_state = State::Unloaded;
    m_images.clear();
    m_window->hide();
    // The window is off the screen now. Freeing it would delay the next form's first frame,
    // and the unload may run inside one of its own event handlers: it is freed after that
    // frame (or with the form).
    m_closedWindow = std::move(m_window);
    formsWithClosedWindow().push_back(weak_from_this());
    return Status::Ok;
}

void Form::afterFirstFrame()
{
    // While a run-time error's message is up, its modal loop may be inside a handler of a
    // closed window: nothing is freed or decoded; the run ends anyway. A form unloaded since its
    // frame leaves the work to the next form's, and never frees the window it runs from.
    if (program_end::handlersStopped() || m_state != State::Loaded)
        return;
    for (const std::weak_ptr<Form> &closed : formsWithClosedWindow())
        if (const std::shared_ptr<Form> form = closed.lock())
            form->m_closedWindow.reset();
    formsWithClosedWindow().clear();
    // The pictures of the images not shown yet, so that showing them later finds them decoded.
    runReportingErrors(m_name, [this] {
        for (const PictureDecl &decl : m_decl.stackPictures)
            picture(decl.resource);
    });
}

Image &Form::image(int number)
{
    if (m_state != State::Loaded)
        throw RuntimeError(m_name + ".Image" + std::to_string(number), "get control (form not loaded)");
    if (number < 1 || number > static_cast<int>(m_images.size()))
        throw RuntimeError(m_name + ".Image" + std::to_string(number), "get control (no such image)");
    return m_images[static_cast<std::size_t>(number - 1)];
}

void Form::KeyDown(std::int16_t &, std::int16_t &) {}

void Form::MouseDown(std::int16_t &, std::int16_t &, float, float) {}

void Form::deliver(const std::function<void()> &handler)
{
    if (program_end::handlersStopped())
        return; // the run is ending: no further handler runs
    if (m_state != State::Loaded)
        return; // an unloaded form's window, on its way out, takes no more events
    // The handler holds its own form until it returns, also when it unloads the form.
    const std::shared_ptr<Form> self = shared_from_this();
    runReportingErrors(m_name, handler);
}

void Form::deliverKeyDown(std::int16_t keyCode, std::int16_t shift)
{
    deliver([&] { KeyDown(keyCode, shift); });
}

void Form::deliverMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    deliver([&] { MouseDown(button, shift, x, y); });
}

} // namespace runtime
