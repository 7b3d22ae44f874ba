// The probe in a measured child: watches the application's events from outside the code it
// measures and reports, on the report channel, the first paint of each top-level window and
// the first key press that reaches each.
#pragma once

namespace bench {

/// Makes the next QApplication of this process carry the probe (installed by a Qt start-up
/// routine as the application is made). Call before the code under measurement starts.
void armPaintProbe();

} // namespace bench
