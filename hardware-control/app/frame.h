// The wrapper of the control pack's frame.
#pragma once

#include <hardware-control/app/control_wrapper.h>

namespace mavik {

class CFrame : public CControlWrapper {
    Q_OBJECT
public:
    explicit CFrame(QWidget* parent = nullptr);
    static std::span<const ControlProperty> PropertyTable();
};

} // namespace mavik
