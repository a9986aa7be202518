// The two kinds of failed server call the pinhole adjustment tells apart. A driver's failed call
// throws platform::DispatchException; its code DISP_E_EXCEPTION means the server's member raised
// the failure (a dispatch exception), any other code that the call itself failed (an OLE
// exception: no such member, a wrong type, a server gone).
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>

namespace pinhole {

inline bool IsDispatchException(const platform::DispatchException& failure) {
    return failure.code() == platform::DISP_E_EXCEPTION;
}

} // namespace pinhole
