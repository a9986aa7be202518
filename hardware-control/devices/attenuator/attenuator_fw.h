// A filter-wheel attenuator: selects the filter of a filter set by its transmission.
#pragma once

#include <hardware-control/devices/attenuator/attenuator_channels.h>
#include <hardware-control/devices/attenuator/attenuator_devices.h>

#include <memory>

namespace mavik {

// The attenuation is the transmission of the filter in the beam, in per cent. A write waits
// for the wheel to stop (20 ms steps, at most 150) and then reads back whichever filter the set
// reports.
class CAttenuatorFW : public CAttenuatorChannels {
public:
    static constexpr std::int64_t kBusyPollMs = 20;
    static constexpr int kBusyPolls = 150;

    CAttenuatorFW();

    void ReadFieldsData() override { ReadChannelFields(); }
    bool Init() override;

    bool WriteAttenuation(std::int32_t set, double percent) override;
    bool SetOnOff(std::int32_t set, bool on) override;
    bool IsOn() override { return m_on; }
    double UpdateAttenuation() override;
    bool IsBusy() override;

private:
    IAttenuatorFilterSet* filterSet() const;

    platform::ComPtr<CKyrObject> m_filterSet;
    // The view of a filter set of "Mavik Filtersets" that does not serve the interface itself.
    std::unique_ptr<IAttenuatorFilterSet> m_wheel;
    bool m_on = false;
};

} // namespace mavik
