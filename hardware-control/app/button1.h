// The wrapper of the control pack's button.
#pragma once

#include <hardware-control/app/control_wrapper.h>

namespace mavik {

class CButton1 : public CControlWrapper {
    Q_OBJECT
public:
    explicit CButton1(QWidget* parent = nullptr);
    static std::span<const ControlProperty> PropertyTable();
};

} // namespace mavik
