// The check that the lasers a correlation task needs are there and switched on, shared by the
// measurement and the pinhole adjustment.
#pragma once

#include <correlation-module/fcs_faces.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fluctor {

// Every laser of `names` is asked of the device; `available` is called with the index of each
// one the device has (on or off). The refusal's message: 1072 naming every missing laser, else
// 1073 naming every one that is off ("a, b"); nothing when all are on. Without `offRefuses` a
// laser that is off passes (a save needs no light).
std::optional<std::string> CheckLaserNames(const COleFcsDeviceDriver& device,
                                           const std::vector<std::string>& names,
                                           const std::function<void(std::size_t)>& available = {},
                                           bool offRefuses = true);

} // namespace fluctor
