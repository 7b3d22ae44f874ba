// The end of the run: whether it has begun and with which exit status.
#pragma once

namespace runtime::program_end {

/// Ends the run: no further handler is delivered and the event loop stops with `status`.
void request(int status);

/// True once the end was requested: events are no longer delivered to handlers.
bool requested();

/// The exit status asked for by request(), 0 before.
int status();

/// Starts a new run (used when the runtime starts).
void reset();

} // namespace runtime::program_end
