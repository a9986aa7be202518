// The wrapper of the control pack's static text.
#pragma once

#include <hardware-control/app/control_wrapper.h>

namespace mavik {

class CStatic1 : public CControlWrapper {
    Q_OBJECT
public:
    explicit CStatic1(QWidget* parent = nullptr);
    static std::span<const ControlProperty> PropertyTable();
};

} // namespace mavik
