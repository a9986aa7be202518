/*
 * Asks the device about each laser in turn, collects the missing ones and those that are off, and
 * turns one of the two lists into a message. The whole list is walked before the verdict, so the
 * message can name every laser concerned.
 */
#include <correlation-module/laser_check.h>

#include <correlation-module/fcs_strings.h>

namespace fluctor {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

std::optional<std::string> CheckLaserNames(const COleFcsDeviceDriver& device,
                                           const std::vector<std::string>& names,
                                           const std::function<void(std::size_t)>& available,
                                           bool offRefuses) {
    using Device = ostra::IOleFcsDevice;
    std::vector<std::string> missing, off;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!device.Call<Device::IsLaserAvailable>(names[i])) {
            missing.push_back(names[i]);
            continue;
        }
        if (!device.Call<Device::IsLaserOn>(names[i]))
            off.push_back(names[i]);
        // Runs before the verdict is known, so the caller may get these calls and still receive a
        // refusal.
        if (available)
            available(i);
    }
    // Missing lasers come first: with "a" missing and "b" off, only "a" is named.
    if (!missing.empty())
        return FcsFormat(IDS_LASER_NOT_AVAILABLE, Joined(missing));
    if (!off.empty() && offRefuses)
        return FcsFormat(IDS_SWITCH_ON_LASER, Joined(off));
    return std::nullopt;
}

} // namespace fluctor
