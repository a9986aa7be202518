// What the macro host reaches of the macro editor, a window the program provides: its
// automation object (the entry objects' VBE) and its showing and hiding (ShowVBAEditor).
#pragma once

#include <platform/automation/dispatch.h>

namespace kyr7vba {

class IMacroEditor {
public:
    virtual ~IMacroEditor() = default;
    virtual platform::ComPtr<platform::IDispatch> AutomationObject() = 0;
    virtual void Show(bool show) = 0;
};

} // namespace kyr7vba
