// The end of the run: whether it has begun and with which exit status.
#pragma once

namespace runtime::program_end {

/// Ends the run: no further handler is delivered and the event loop stops with `status`.
void request(int status);

/// Stops the delivery of handlers ahead of request(), while the event loop runs on for what
/// must still be shown before the end (the message of a run-time error).
void stopHandlers();

/// True once handlers are no longer delivered: after stopHandlers() or request().
bool handlersStopped();

/// True once request() was called.
bool requested();

/// The exit status asked for by request(), 0 before.
int status();

/// Starts a new run (used when the runtime starts).
void reset();

} // namespace runtime::program_end
