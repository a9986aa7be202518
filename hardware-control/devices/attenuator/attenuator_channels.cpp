// The attenuators' shared fields, calibration coefficients and stored wavelength.
#include <hardware-control/devices/attenuator/attenuator_channels.h>

#include <hardware-control/devices/attenuator/attenuator_channel.h>
#include <hardware-control/devices/attenuator/attenuator_fw.h>
#include <hardware-control/devices/attenuator/attenuator_servo.h>
#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/laser/laser_coll.h>

#include <hardware-control/core/hardware_types.h>

#include <platform/base/cformat.h>

#include <cstdlib>

namespace mavik {

namespace {
// The row read here spans several tables, and the laser's name below also sits in a column called
// "ID Available", so both names need their table prefix to be told apart.
constexpr const char* kQualifiedName = "Available Attenuator Channels.ID Available";
constexpr const char* kChannelTable = "Available Attenuator Channels";
constexpr const char* kCalibrationTable = "Calibration AOM Channels";
constexpr const char* kChannelColumn = "Channel";
constexpr const char* kLaserColumn = "Mavik Wavelength.ID Available";
} // namespace

CAttenuatorChannels::CAttenuatorChannels(const char* className)
    : CKyrCollection(className, kAttenuatorFamily) {}

// Sums the terms with a running power instead of calling pow. The power starts at 1 and grows only
// after its use, so c[0] is the plain constant. With c0 = 200, c1 = 800 and x = 0.3 the result is
// 200 + 240 = 440.
double CAttenuatorChannels::Polynomial(const std::array<double, kCoefficients>& c, double x) {
    double sum = 0.0;
    double power = 1.0;
    for (double coefficient : c) {
        sum += coefficient * power;
        power *= x;
    }
    return sum;
}

void CAttenuatorChannels::ReadChannelFields() {
    ReadCommonFields();
    // The status does not make an attenuator simulated; only the tree does.
    m_dummy = false;
    ReadStringField(m_name, kQualifiedName);
    // The channel number is the row's name read as decimal digits: "7" gives 7, while a name that
    // does not start with a number gives 0.
    m_channelNumber = static_cast<std::int32_t>(std::strtol(m_name.c_str(), nullptr, 10));
    ReadLongField(m_wavelength, "Wavelength");
    ReadStringField(m_controlName, "Control Attenuation");
    ReadDoubleField(m_attenuation, "Attenuation");
    ReadDoubleField(m_maxAttenuation, "Maximum Attenuation");
    ReadDoubleField(m_minAttenuation, "Minimum Attenuation");
    // Builds the column names a0 to a10 and b0 to b10; raising kCoefficients therefore asks the
    // row for more columns.
    for (std::int32_t i = 0; i < kCoefficients; ++i) {
        ReadDoubleField(m_a[static_cast<std::size_t>(i)], platform::formatC("a%d", i));
        ReadDoubleField(m_b[static_cast<std::size_t>(i)], platform::formatC("b%d", i));
    }
    ReadStringField(m_colour, "Color");
    ReadStringField(m_laserName, kLaserColumn);
}

// The lower limit is applied last, so it wins should the two limits ever cross. With limits of 0
// and 100, 150 becomes 100.
double CAttenuatorChannels::Limited(double percent) const {
    if (percent > m_maxAttenuation)
        percent = m_maxAttenuation;
    if (percent < m_minAttenuation)
        percent = m_minAttenuation;
    return percent;
}

// The caller owns the cached pointer: the lookup runs only while it is empty, so a caller that
// wants a fresh lookup must clear it first. A laser that is not a dummy is left untouched.
void CAttenuatorChannels::SwitchOfflineLaserOn(platform::ComPtr<CKyrObject>& laser) {
    if (!laser)
        laser = FindDevice(TableOf(BootSlot::Lasers), m_laserName);
    auto* found = dynamic_cast<CLaserColl*>(laser.get());
    if (found && found->IsDummy())
        (void)found->SelectMode(1);
}

// 0.0 is also a legal coefficient, so a refused set or index can be told from a real zero only by
// the reported error.
double CAttenuatorChannels::GetAOTFCoefficient(std::int32_t set, std::int32_t index) {
    if (index < 0 || index >= kCoefficients) {
        ReportError("Wrong Index of Coefficient");
        return 0.0;
    }
    if (set == 1)
        return m_a[static_cast<std::size_t>(index)];
    if (set == 2)
        return m_b[static_cast<std::size_t>(index)];
    ReportError("Wrong Set of Coefficients");
    return 0.0;
}

bool CAttenuatorChannels::SetAOTFCoefficient(std::int32_t set, std::int32_t index, double value) {
    if (index < 0 || index >= kCoefficients) {
        ReportError("Wrong Index of Coefficient");
        return false;
    }
    if (set != 1 && set != 2) {
        ReportError("Wrong Set of Coefficients");
        return false;
    }
    bool stored = false;
    // The collection's own table name is replaced for the search. Every path from here must reach
    // the restore at the end, or later reads would open the calibration table.
    SetTableName(kCalibrationTable);
    if (OpenTable() > 0) {
        do {
            std::string channel;
            ReadStringField(channel, kChannelColumn);
            // In a do-while loop, continue jumps to the condition, so a row of another channel
            // still advances to the next record.
            if (channel != m_name)
                continue;
            (set == 1 ? m_a : m_b)[static_cast<std::size_t>(index)] = value;
            // The item already holds the new value at this point, so a failed write returns false
            // with the coefficient changed in memory.
            stored =
                WriteDoubleField(platform::formatC("%c%d", set == 1 ? 'a' : 'b', index), value);
            // The servo attenuator derives its off position from b, so it must follow a changed
            // coefficient; for kinds without an override this does nothing.
            CalcOffPosition();
            break;
        } while (MoveNextRecord());
    }
    CloseRecordset();
    SetTableName(kTable);
    return stored;
}

bool CAttenuatorChannels::StoreWavelength(std::int32_t nm) {
    // Takes effect even when no row matches; the return value speaks only for the stored row.
    m_wavelength = nm;
    bool stored = false;
    SetTableName(kChannelTable);
    if (OpenTable() > 0) {
        do {
            std::string name;
            ReadStringField(name, column::kIdAvailable);
            if (name == m_name) {
                stored = WriteLongField("Wavelength", nm);
                break;
            }
        } while (MoveNextRecord());
    }
    CloseRecordset();
    SetTableName(kTable);
    return stored;
}

namespace {
// Pairs each hardware type with the maker of its class. A new kind of attenuator needs its entry
// here.
constexpr FamilyItemKind kAttenuatorChannelsKinds[] = {
    {hwtype::kFilterwheel, &MakeFamilyItem<CAttenuatorFW>},
    {hwtype::kServo, &MakeFamilyItem<CAttenuatorServo>},
    {hwtype::kAotfNC, &MakeFamilyItem<CAttenuatorChannel>},
};
} // namespace

const FamilyDescriptor kAttenuatorFamily{BootSlot::Attenuators, "CAttenuatorChannels",
                                         kAttenuatorChannelsKinds,
                                         &MakeFamilyCollection<CAttenuatorChannels>, nullptr};

} // namespace mavik
