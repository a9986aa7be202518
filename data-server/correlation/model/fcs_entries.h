// The small entry records that the correlation method objects keep in lists: a method's lasers
// and a beam path's detectors, attenuators, beam splitters and collimators, each with its field
// table (FcsEntrySchema), its copy and its block in the structured property format.
//
// Units as held: lengths, diameters and wavelengths in metres, powers in watts, relative powers
// as fractions of 1; pinhole and collimator positions in the drive units of the hardware.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_entry_field.h>
#include <data-server/correlation/model/fcs_method_tables.h>
#include <data-server/hardware/fcs_controller_client.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace ostra {

class CPropertyArchive;

// The structured property format's text of a micrometre.
inline constexpr const char* kMicrometreUnit = "\xC2\xB5m";

// What every entry can do, walked from its field table (FcsEntrySchema): CopyFrom copies every
// field (false for null or when a text cannot be copied); Exchange writes the entry's block when
// the archive stores and reads it back when it loads (false at the first failing call).
template <class Entry>
struct CFcsEntry {
    bool CopyFrom(const Entry* other);
    bool Exchange(CPropertyArchive& archive);
};

struct CFcsLaserEntry : CFcsEntry<CFcsLaserEntry> {
    CSafeString name;
    double power = 0.0;         // W
    double relativePower = 0.0; // fraction
    std::int32_t inUse = 0;     // BOOL
};

struct CFcsDetectorEntry : CFcsEntry<CFcsDetectorEntry> {
    CSafeString name;
    CSafeString pinholeName;      // hardware name of the channel's pinhole
    double pinholeDiameter = 0.0; // m
    double pinholePositionX = 0.0;
    double pinholePositionY = 0.0;
    double pinholePositionZ = 0.0;
    CSafeString filterSet;  // hardware name of the emission filter wheel
    CSafeString filterName; // emission filter on that wheel
};

struct CFcsAttenuatorEntry : CFcsEntry<CFcsAttenuatorEntry> {
    double wavelength = 0.0;    // m
    double relativePower = 0.0; // fraction
    std::int32_t acquire = 0;   // BOOL
};

struct CFcsBeamSplitterEntry : CFcsEntry<CFcsBeamSplitterEntry> {
    CSafeString filterSet; // hardware name of the beam-splitter wheel
    CSafeString filter;    // the beam splitter on it
};

struct CFcsCollimatorEntry : CFcsEntry<CFcsCollimatorEntry> {
    CSafeString name;
    std::int32_t position = 0;
};

// Per entry: the name of its block, its fields in block order (which is also the column order
// of its table), and for the lists of a beam path the detail table, the name of the list block,
// the controller's count property and the order in which a whole beam path is sent.
template <class Entry>
struct FcsEntrySchema;

template <>
struct FcsEntrySchema<CFcsLaserEntry> {
    using E = CFcsLaserEntry;
    static constexpr const char* kBlock = "Laser";
    static constexpr std::array<FcsEntryField<E>, 4> kFields{
        TextField<E>("LaserName", nullptr, &E::name),
        RealField<E>("LaserPower", nullptr, &E::power, 3, 1000.0, "mW"),
        RealField<E>("LaserRelativePower", nullptr, &E::relativePower, 2, 1.0, nullptr),
        IntegerField<E>(FcsFieldKind::Bool, "LaserInUse", nullptr, &E::inUse),
    };
};

template <>
struct FcsEntrySchema<CFcsDetectorEntry> {
    using E = CFcsDetectorEntry;
    using C = IFcsController;
    static constexpr const char* kBlock = "Detector";
    static constexpr const char* kListBlock = "Detectors";
    static constexpr FcsMethodTable kTable = FcsMethodTable::Detectors;
    static constexpr const platform::MemberInfo& kControllerCount = C::DetectorCount;
    // The name and the pinhole's diameter and positions are the detector's own: changing them
    // leaves the method's time stamp alone.
    static constexpr std::array<FcsEntryField<E>, 8> kFields{
        TextField<E>("DetectorName", "DetectorName", &E::name, nullptr, false),
        TextField<E>("DetectorPinholeName", "DetectorPinholeName", &E::pinholeName,
                     &C::DetectorPinholeName),
        RealField<E>("DetectorPinholeDiameter", "DetectorPinholeDiameter", &E::pinholeDiameter, 0,
                     1e6, kMicrometreUnit, &C::DetectorPinholeDiameter, false),
        RealField<E>("DetectorPinholePositionX", "DetectorPinholePositionX", &E::pinholePositionX,
                     0, 1.0, nullptr, &C::DetectorPinholePositionX, false),
        RealField<E>("DetectorPinholePositionY", "DetectorPinholePositionY", &E::pinholePositionY,
                     0, 1.0, nullptr, &C::DetectorPinholePositionY, false),
        RealField<E>("DetectorPinholePositionZ", "DetectorPinholePositionZ", &E::pinholePositionZ,
                     0, 1.0, nullptr, &C::DetectorPinholePositionZ, false),
        TextField<E>("DetectorFilterSet", "DetectorFilterSet", &E::filterSet,
                     &C::DetectorFilterSet),
        TextField<E>("DetectorFilterName", "DetectorFilterName", &E::filterName,
                     &C::DetectorFilterName),
    };
    // The filter first, then the pinhole.
    static constexpr std::array<std::size_t, 7> kSendOrder{6, 7, 1, 2, 3, 4, 5};
};

template <>
struct FcsEntrySchema<CFcsAttenuatorEntry> {
    using E = CFcsAttenuatorEntry;
    using C = IFcsController;
    static constexpr const char* kBlock = "Attenuator";
    static constexpr const char* kListBlock = "Attenuators";
    static constexpr FcsMethodTable kTable = FcsMethodTable::Attenuators;
    static constexpr const platform::MemberInfo& kControllerCount = C::AttenuatorCount;
    static constexpr std::array<FcsEntryField<E>, 3> kFields{
        RealField<E>("AttenuatorWavelength", "AttenuatorWavelength", &E::wavelength, 0, 1e9, "nm",
                     &C::AttenuatorWavelength),
        RealField<E>("AttenuatorRelativePower", "AttenuatorRelativePower", &E::relativePower, 3,
                     1.0, nullptr, &C::AttenuatorRelativePower),
        IntegerField<E>(FcsFieldKind::Bool, "AttenuatorInUse", "AttenuatorAcquire", &E::acquire,
                        &C::AttenuatorAqcuire),
    };
    static constexpr std::array<std::size_t, 3> kSendOrder{0, 1, 2};
};

template <>
struct FcsEntrySchema<CFcsBeamSplitterEntry> {
    using E = CFcsBeamSplitterEntry;
    using C = IFcsController;
    static constexpr const char* kBlock = "BeamSplitter";
    static constexpr const char* kListBlock = "BeamSplitters";
    static constexpr FcsMethodTable kTable = FcsMethodTable::BeamSplitters;
    static constexpr const platform::MemberInfo& kControllerCount = C::BeamSplitterCount;
    static constexpr std::array<FcsEntryField<E>, 2> kFields{
        TextField<E>("BeamSplitterFilterSet", "BeamSplitterFilterSet", &E::filterSet,
                     &C::BeamSplitterFilterSet),
        TextField<E>("BeamSplitterFilterName", "BeamSplitterFilter", &E::filter,
                     &C::BeamSplitterFilter),
    };
    static constexpr std::array<std::size_t, 2> kSendOrder{0, 1};
};

template <>
struct FcsEntrySchema<CFcsCollimatorEntry> {
    using E = CFcsCollimatorEntry;
    using C = IFcsController;
    static constexpr const char* kBlock = "Collimator";
    static constexpr const char* kListBlock = "Collimators";
    static constexpr FcsMethodTable kTable = FcsMethodTable::Collimators;
    static constexpr const platform::MemberInfo& kControllerCount = C::CollimatorCount;
    static constexpr std::array<FcsEntryField<E>, 2> kFields{
        TextField<E>("CollimatorName", "CollimatorName", &E::name, &C::CollimatorName),
        IntegerField<E>(FcsFieldKind::Long, "CollimatorPosition", "CollimatorPosition",
                        &E::position, &C::CollimatorPosition),
    };
    static constexpr std::array<std::size_t, 2> kSendOrder{0, 1};
};

// The "Reserved" keys that close every entry block: two longs, two doubles, two texts; skipped
// in the text form, written as zeros in the binary form.
bool ExchangeReservedKeys(CPropertyArchive& archive);

} // namespace ostra
