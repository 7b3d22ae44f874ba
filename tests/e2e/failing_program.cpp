// The program with one call made to fail, for the end-to-end tests of a run-time error through
// the real event loop. The one argument names the failure:
//   start-up          setting Visible fails in the selection screen's Load, at start-up
//   hand-over-show    showing the reveal screen fails at the hand-over
//   hand-over-unload  unloading the selection screen fails at the first hand-over (it stays up)
// Otherwise it starts exactly as the program does.
#include "screens/form1.h"

#include "runtime/application.h"
#include "runtime/services.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

int main(int argc, char *argv[])
{
    const std::string_view failure = argc == 2 ? argv[1] : "";
    runtime::Services &services = runtime::services();
    if (failure == "start-up") {
        services.failVisible = [](const std::string &form, int, runtime::Boolean) { return form == "Form1"; };
    } else if (failure == "hand-over-show") {
        services.failShow = [](const std::string &form) { return form == "frmResult2"; };
    } else if (failure == "hand-over-unload") {
        // Only the first: a second hand-over, were a key delivered, would succeed and show itself.
        services.failUnload = [failed = std::make_shared<bool>(false)](const std::string &form) {
            return form == "Form1" && !std::exchange(*failed, true);
        };
    } else {
        std::fprintf(stderr, "usage: %s start-up|hand-over-show|hand-over-unload\n", argv[0]);
        return 2;
    }
    return runtime::run<Form1>(argv[0]);
}
