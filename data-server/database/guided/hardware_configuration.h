// The hardware configuration number of the instrument (0 to 9): which of the compiled-in
// guided-mode databases fits its detectors and lasers.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/base/result.h>

#include <cstdint>
#include <functional>
#include <string_view>

namespace ostra {

// Whether the instrument has a detector or laser of that name.
using PartQuery = std::function<bool(std::string_view name)>;

// The number for the detectors and lasers the queries report; 0 for any other instrument.
std::int32_t ConfigurationNumberOf(const PartQuery& hasDetector, const PartQuery& hasLaser);

// A new "Mavik.Document" (the default makes one through the class registry).
using MavikFactory = std::function<platform::Expected<platform::ComPtr<platform::IDispatch>>()>;
MavikFactory DefaultMavikFactory();

// Asks the hardware control program's detectors and lasers; 0 when it cannot be reached or its
// tree has no detector or laser collection. Every driver is released again.
std::int32_t GetHardwareConfigurationNumber(const MavikFactory& makeMavik = DefaultMavikFactory());

} // namespace ostra
