// What the macro host's application reaches of the root object that is built above it: the
// root and the correlation module's document, the macro recorder, the data server's parent
// window and the instrument dialogs that the root's Tools object keeps open. The root installs
// itself while it exists.
#pragma once

#include <platform/automation/dispatch.h>

#include <cstdint>

namespace kyr7vba {

class CMacro;
struct SystemEventRecord;

class IMacroHostRoot {
public:
    virtual ~IMacroHostRoot() = default;
    // The root object, as macros reach it by the name "Kyr7".
    virtual platform::ComPtr<platform::IDispatch> RootDispatch() = 0;
    // The correlation module's document while the root is connected to one; null otherwise.
    virtual platform::ComPtr<platform::IDispatch> FluctorDispatch() = 0;
    // Hands a queued event to the correlation module, after the root's filter and before the
    // other listeners. Whatever the module raises stays inside.
    virtual void ForwardToCorrelationModule(const SystemEventRecord& record) { (void)record; }
    virtual CMacro& Recorder() = 0;
    // Hands the user interface's main window to the data server, when it is connected.
    virtual void SetDataServerParentWindow(std::int32_t window) = 0;
    // Closes the laser dialogs and the stage dialog.
    virtual void CloseToolDialogs() = 0;
};

} // namespace kyr7vba
