// The members of OstraIlluminationChannel with the transmission limits and the wavelength in
// whole nanometres.
#include <automation/object-model/data-server-objects/ostra_illumination_channel.h>

#include <automation/interface/ostra_item_object_rows.h>

#include <cmath>
#include <string>
#include <vector>

namespace kyr7vba {

namespace {
using S = ostra::IOleIlluminationChannel;
constexpr double kMaxPower = 100.0;
} // namespace

double ClampedPower(double percent) {
    if (std::isnan(percent) || percent < 0.0)
        return 0.0;
    return percent > kMaxPower ? kMaxPower : percent;
}

std::int32_t COstraIlluminationChannel::GetWavelength() const {
    const double wavelength = Get<S::Wavelength>();
    // A value beyond the integer range is no wavelength of any line.
    if (!std::isfinite(wavelength) || std::fabs(wavelength) >= 2147483647.0)
        return 0;
    return static_cast<std::int32_t>(wavelength);
}

bool COstraIlluminationChannel::SetWavelength(std::int32_t nanometres) {
    if (!Bound() || GetWavelength() == nanometres)
        return false;
    Item().Put<S::Wavelength>(static_cast<double>(nanometres));
    return true;
}

double COstraIlluminationChannel::GetPower() const {
    return ClampedPower(Get<S::Power>());
}

bool COstraIlluminationChannel::SetPower(double percent) {
    const double power = ClampedPower(percent);
    if (!Bound() || GetPower() == power)
        return false;
    Item().Put<S::Power>(power);
    AnnounceChange(Root(), kAotfPowerEvent, 1, power);
    return true;
}

bool COstraIlluminationChannel::SetAcquire(bool on) {
    if (!SetBool<S::Acquire>(on))
        return false;
    AnnounceChange(Root(), kAotfAcquireEvent, 1, ServerBool(on));
    return true;
}

bool COstraIlluminationChannel::SetDefaultValues() {
    if (!Bound())
        return false;
    Set<S::Name>(std::string());
    SetWavelength(0);
    SetPower(0.0);
    Set<S::DetectionChannelName>(std::string());
    SetAcquire(false);
    return true;
}

const platform::DispatchMap& OstraIlluminationChannel::dispatchMap() {
    using I = IOstraIlluminationChannel;
    using Helper = COstraIlluminationChannel;
    static const platform::DispatchMap map(
        "IOstraIlluminationChannel", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedPropertyEntry<I::Name, S::Name>(),
            RecordedEntry<I::Wavelength, &Helper::GetWavelength, &Helper::SetWavelength>(),
            RecordedEntry<I::Power, &Helper::GetPower, &Helper::SetPower>(),
            RecordedEntry<I::Acquire, &Helper::Get<S::Acquire>, &Helper::SetAcquire>(),
            RecordedPropertyEntry<I::DetectionChannelName, S::DetectionChannelName>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
