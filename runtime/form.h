// Form: the runtime's top-level window, the base of every screen.
#pragma once

#include "runtime/image.h"
#include "runtime/layout.h"
#include "runtime/status.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace runtime {

class FormWindow;

/// A form: a top-level window declared by a FormDecl, with its labels and image controls.
///
/// A form is made without being loaded. show() loads it the first time: it creates the window
/// and its controls as declared, runs Load(), then puts the window on screen maximized.
/// Global::unload() closes the window and drops the controls; the form object lives on but is
/// not loaded again. Work that would delay a window's first frame waits until it is painted:
/// decoding the pictures of images not yet shown, freeing the windows of unloaded forms. Forms
/// are owned through std::shared_ptr (see defaultInstance()), so that every handler can hold
/// its own form until it returns.
class Form : public std::enable_shared_from_this<Form>
{
public:
    explicit Form(const FormDecl &decl);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    const std::string &name() const { return m_name; }

    /// Shows the form modeless and without an owner form: loads it first if it is not loaded
    /// (its Load() has run when this returns), shows it maximized and returns at once.
    /// A run-time error raised by Load() passes to the caller. Fails for an unloaded form.
    Status show();

    /// The image control numbered `number` (from 1). Raises a RuntimeError when the form is
    /// not loaded or has no such image.
    Image &image(int number);

    bool isLoaded() const;

    /// The form's window while it is loaded, otherwise null.
    QWidget *window() const;

protected:
    /// Event handlers; the defaults do nothing.
    virtual void Load() {}
    virtual void KeyDown(std::int16_t &keyCode, std::int16_t &shift);
    virtual void MouseDown(std::int16_t &button, std::int16_t &shift, float x, float y);

private:
    friend class FormWindow;
    friend class Global;

    enum class State { Created, Loaded, Unloaded };

    void load();
    Status unload();
    /// Runs once the form's window has painted its first frame.
    void afterFirstFrame();
    void deliverKeyDown(std::int16_t keyCode, std::int16_t shift);
    void deliverMouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void deliver(const std::function<void()> &handler);

    FormDecl m_decl;
    std::string m_name;
    State m_state = State::Created;
    std::unique_ptr<FormWindow> m_window;
    std::unique_ptr<FormWindow> m_closedWindow; ///< unloaded, off the screen, not yet freed
    std::vector<Image> m_images;
};

} // namespace runtime
