// The client side of activation: objects by ProgID or class ID, in this process or from a
// local server, and running objects of other processes.
//
// Usage:
//   remote::installActivation();   // once, early: platform::createObject and
//                                  // platform::getActiveObject then reach other processes
//   auto doc = platform::createObject("Mavik.Document");   // Expected<ComPtr<IDispatch>>
//
// createObject looks first in this process's class registry, then for a registered local
// server, then for a registered in-process server (inproc_activation.h). For a local server it
// connects to the server's socket, or starts the registered executable with
// "-Embedding" (under a lock file, so two clients never start two servers) and waits for it
// to listen. Each call opens its own connection and gets its own object. A server that has
// begun to end refuses to create (or goes away before it answers): the client then connects
// again, which starts a fresh server, until the start time-out has passed.
#pragma once

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string_view>

namespace platform::remote {

// CO_E_SERVER_EXEC_FAILURE: the server could not be started or did not listen in time.
inline constexpr HResult CO_E_SERVER_EXEC_FAILURE = hresult(0x80080005u);
// CO_E_SERVER_STOPPING: the server has begun to end and creates no more objects.
inline constexpr HResult CO_E_SERVER_STOPPING = hresult(0x80080008u);

Expected<ComPtr<IDispatch>> createObject(std::string_view progIdOrClassId);
// Only the local server (never in-process).
Expected<ComPtr<IDispatch>> createLocalServerObject(std::string_view progIdOrClassId);
// The local server, or where none is registered the in-process server.
Expected<ComPtr<IDispatch>> createRegisteredObject(std::string_view progIdOrClassId);
// This process's running-object table first, then a process that registered the name.
// MK_E_UNAVAILABLE when nobody did.
Expected<ComPtr<IDispatch>> getActiveObject(std::string_view progIdOrClassId);

// How long a started server has to begin listening (default 10 s).
void setServerStartTimeout(std::int64_t milliseconds);
void installActivation();

} // namespace platform::remote
