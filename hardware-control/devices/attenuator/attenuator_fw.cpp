// A filter-wheel attenuator.
#include <hardware-control/devices/attenuator/attenuator_fw.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/filter_set/filter_ole.h>
#include <hardware-control/devices/filter_set/filtersets_coll.h>

#include <hardware-control/core/string_table.h>

namespace mavik {

namespace {

// A filter set of "Mavik Filtersets" used as an attenuator; the transmission is the current
// filter's average transmission (0..1).
class FilterSetWheel final : public IAttenuatorFilterSet {
public:
    // Holds only a reference, so the filter set must outlive this view. The attenuator's
    // m_filterSet keeps the set alive for that time.
    explicit FilterSetWheel(CFiltersetsColl& set) : m_set(set) {}
    bool SelectFilterfromTransmission(double transmission) override {
        return m_set.SelectFilterfromTransmission(transmission);
    }
    bool IsBusy() override { return m_set.IsBusy(); }
    // Leaves the caller's value untouched when no current filter is returned, so a caller may keep
    // its last known transmission.
    bool ReturnCurrentFilterTransmission(double& transmission) override {
        platform::ComPtr<CFilterOle> filter;
        if (!m_set.ReturnCurrentFilter(filter) || !filter)
            return false;
        transmission = filter->GetAverageTransmission();
        return true;
    }

private:
    CFiltersetsColl& m_set;
};

} // namespace

CAttenuatorFW::CAttenuatorFW() : CAttenuatorChannels("CAttenuatorFW") {
    m_hardwareType = hwtype::kFilterwheel;
    ReadFieldsData();
}

// Prefers the adapter made in Init; otherwise the device itself must implement the interface. Null
// means that no device is bound or that it is of another kind, and callers check for it.
IAttenuatorFilterSet* CAttenuatorFW::filterSet() const {
    if (m_wheel)
        return m_wheel.get();
    return dynamic_cast<IAttenuatorFilterSet*>(m_filterSet.get());
}

bool CAttenuatorFW::Init() {
    // Set first, so that every early return below leaves the attenuator marked inaccessible.
    SetStatus(ids::kStatusInaccessible);
    m_connected = false;
    // The old view refers to the old filter set, so it is dropped before m_filterSet is replaced.
    m_wheel = nullptr;
    m_filterSet = FindDevice(TableOf(BootSlot::FilterSets), m_controlName);
    if (auto* set = dynamic_cast<CFiltersetsColl*>(m_filterSet.get()))
        m_wheel = std::make_unique<FilterSetWheel>(*set);
    if (!filterSet()) {
        m_filterSet = nullptr;
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    // This kind ignores the set number, so 0 is as good as any other. If the wheel refuses, the
    // status stays inaccessible although the filter set remains bound.
    if (!WriteAttenuation(0, m_attenuation))
        return false;
    SetStatus(ids::kStatusConnected);
    m_connected = true;
    return true;
}

// Turns per cent into a transmission: 40 asks for 0.4. If the filter in the beam then reports
// 0.25, the attenuation kept is 25, not the 40 requested. The row's limits are not applied here.
bool CAttenuatorFW::WriteAttenuation(std::int32_t, double percent) {
    IAttenuatorFilterSet* wheel = filterSet();
    if (!wheel || !wheel->SelectFilterfromTransmission(percent * 0.01))
        return false;
    // Running out of polls is not an error: after 150 x 20 ms = 3 s the code goes on to the
    // read-back.
    for (int i = 0; i < kBusyPolls && wheel->IsBusy(); ++i)
        m_clock->sleepMilliseconds(kBusyPollMs);
    double transmission = 0.0;
    if (!wheel->ReturnCurrentFilterTransmission(transmission))
        return false;
    m_attenuation = transmission * 100.0;
    return true;
}

// Moves nothing; a single flag serves all sets, so the last call decides what IsOn answers.
bool CAttenuatorFW::SetOnOff(std::int32_t, bool on) {
    m_on = on;
    return true;
}

double CAttenuatorFW::UpdateAttenuation() {
    IAttenuatorFilterSet* wheel = filterSet();
    if (!wheel)
        return 0.0;
    double transmission = 0.0;
    // When the filter cannot be read, the previous attenuation stands.
    if (wheel->ReturnCurrentFilterTransmission(transmission))
        m_attenuation = transmission * 100.0;
    return m_attenuation;
}

bool CAttenuatorFW::IsBusy() {
    IAttenuatorFilterSet* wheel = filterSet();
    return wheel && wheel->IsBusy();
}

} // namespace mavik
