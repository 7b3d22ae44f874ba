// Global: the runtime's global object, through which a form is unloaded.
#pragma once

#include "runtime/status.h"

namespace runtime {

class Form;

/// The runtime's global object; obtain it as defaultInstance<Global>().
class Global
{
public:
    /// Unloads `form`: its window closes and its controls are gone. A handler of the form that
    /// asked runs on to its end and the run goes on. Unloading a form that is not loaded
    /// does nothing.
    Status unload(Form &form);
};

} // namespace runtime
