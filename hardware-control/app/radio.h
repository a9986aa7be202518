// The wrapper of the control pack's option-button (radio) control.
#pragma once

#include <hardware-control/app/control_wrapper.h>

namespace mavik {

class CRadio : public CControlWrapper {
    Q_OBJECT
public:
    explicit CRadio(QWidget* parent = nullptr);
    static std::span<const ControlProperty> PropertyTable();
};

} // namespace mavik
