// Global object.
#include "runtime/global.h"

#include "runtime/form.h"

namespace runtime {

Status Global::unload(Form &form) { return form.unload(); }

} // namespace runtime
