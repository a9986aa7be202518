// The small entry records that the correlation method objects keep in lists: a method's lasers,
// correlations, pinhole diameters and attenuator powers and a beam path's detectors,
// attenuators, beam splitters and collimators, each with its field table (FcsEntrySchema), its
// copy and its block in the structured property format.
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
#include <string>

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

// One correlation a method computes, with the start values of its fit. A parameter type of 1
// lets the fit vary the parameter, 0 holds it at its stored value.
struct CFcsCorrelationEntry : CFcsEntry<CFcsCorrelationEntry> {
    std::int32_t channelA = 0; // first detection channel, from 1
    std::int32_t channelB = 0; // below 1: the auto-correlation of channel A
    std::int32_t numberComponents = 0;
    std::int32_t skipStartChannels = 6;
    std::int32_t skipEndChannels = 0;
    double diffusionTime1 = 0.0; // s
    std::int32_t diffusionTime1Type = 1;
    double diffusionTime2 = 0.0;
    std::int32_t diffusionTime2Type = 1;
    double diffusionTime3 = 0.0;
    std::int32_t diffusionTime3Type = 1;
    double fraction1 = 0.0;
    std::int32_t fraction1Type = 1;
    double fraction2 = 0.0;
    std::int32_t fraction2Type = 1;
    double fraction3 = 0.0;
    std::int32_t fraction3Type = 1;
    double numberParticles = 0.0;
    std::int32_t numberParticlesType = 1;
    double structureParam = 1.0;
    std::int32_t structureParamType = 1;
    double tripletFraction = 0.0;
    std::int32_t tripletFractionType = 1;
    double tripletLifetime = 0.0; // s
    std::int32_t tripletLifetimeType = 1;
};

// The diameter a method sets for one pinhole of the device, named by its hardware name.
struct CFcsPinholeDiameterEntry : CFcsEntry<CFcsPinholeDiameterEntry> {
    CSafeString name;
    double diameter = 0.0; // m
};

// The power a method sets for one attenuator (laser line) of the device.
struct CFcsAttenuatorPowerEntry : CFcsEntry<CFcsAttenuatorPowerEntry> {
    double wavelength = 0.0;  // m
    double power = 0.0;       // fraction
    std::int32_t acquire = 1; // BOOL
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
// the controller's count property and the order in which a whole beam path is sent. An entry
// block ends in kReservedKeys "Reserved" keys of each kind (2 unless the schema says more).
template <class Entry>
struct FcsEntrySchema;

// The micrometre's cousin that the correlation blocks write for times (and, as stored files
// have it, for fractions too).
inline constexpr const char* kMicrosecondUnit = "\xC2\xB5s";

template <>
struct FcsEntrySchema<CFcsCorrelationEntry> {
    using E = CFcsCorrelationEntry;
    using C = IFcsController;
    static constexpr const char* kBlock = "Correlation";
    static constexpr std::int32_t kReservedKeys = 4;
    static constexpr std::array<FcsEntryField<E>, 25> kFields{
        IntegerField<E>(FcsFieldKind::Long, "CorrelationChannelA", "CorrelationChannelA",
                        &E::channelA, &C::CorrelationChannelA),
        IntegerField<E>(FcsFieldKind::Long, "CorrelationChannelB", "CorrelationChannelB",
                        &E::channelB, &C::CorrelationChannelB),
        IntegerField<E>(FcsFieldKind::Long, "FitNumberComponents", "FitNumberComponents",
                        &E::numberComponents),
        RealField<E>("FitDiffusionTime1", "FitDiffusionTime1", &E::diffusionTime1, 3, 1e6,
                     kMicrosecondUnit),
        IntegerField<E>(FcsFieldKind::Long, "FitDiffusionTime1Type", "FitDiffusionTime1Type",
                        &E::diffusionTime1Type),
        RealField<E>("FitDiffusionTime2", "FitDiffusionTime2", &E::diffusionTime2, 3, 1e6,
                     kMicrosecondUnit),
        IntegerField<E>(FcsFieldKind::Long, "FitDiffusionTime2Type", "FitDiffusionTime2Type",
                        &E::diffusionTime2Type),
        RealField<E>("FitDiffusionTime3", "FitDiffusionTime3", &E::diffusionTime3, 3, 1e6,
                     kMicrosecondUnit),
        IntegerField<E>(FcsFieldKind::Long, "FitDiffusionTime3Type", "FitDiffusionTime3Type",
                        &E::diffusionTime3Type),
        RealField<E>("FitFraction1", "FitFraction1", &E::fraction1, 3, 1e6, kMicrosecondUnit),
        IntegerField<E>(FcsFieldKind::Long, "FitFraction1Type", "FitFraction1Type",
                        &E::fraction1Type),
        RealField<E>("FitFraction2", "FitFraction2", &E::fraction2, 3, 1e6, kMicrosecondUnit),
        IntegerField<E>(FcsFieldKind::Long, "FitFraction2Type", "FitFraction2Type",
                        &E::fraction2Type),
        RealField<E>("FitFraction3", "FitFraction3", &E::fraction3, 3, 1e6, kMicrosecondUnit),
        IntegerField<E>(FcsFieldKind::Long, "FitFraction3Type", "FitFraction3Type",
                        &E::fraction3Type),
        RealField<E>("FitNumberParticles", "FitNumberParticles", &E::numberParticles, 3, 1.0,
                     nullptr),
        IntegerField<E>(FcsFieldKind::Long, "FitNumberParticlesType", "FitNumberParticlesType",
                        &E::numberParticlesType),
        RealField<E>("FitStructureParam", "FitStructureParam", &E::structureParam, 3, 1.0, nullptr),
        IntegerField<E>(FcsFieldKind::Long, "FitStructureParamType", "FitStructureParamType",
                        &E::structureParamType),
        RealField<E>("FitTripletFraction", "FitTripletFraction", &E::tripletFraction, 3, 1e6,
                     kMicrosecondUnit),
        IntegerField<E>(FcsFieldKind::Long, "FitTripletFractionType", "FitTripletFractionType",
                        &E::tripletFractionType),
        RealField<E>("FitTripletLifetime", "FitTripletLifetime", &E::tripletLifetime, 3, 1e6,
                     kMicrosecondUnit),
        IntegerField<E>(FcsFieldKind::Long, "FitTripletLifetimeType", "FitTripletLifetimeType",
                        &E::tripletLifetimeType),
        IntegerField<E>(FcsFieldKind::Long, "FitSkipStartChannels", "FitSkipStartChannels",
                        &E::skipStartChannels),
        IntegerField<E>(FcsFieldKind::Long, "FitSkipEndChannels", "FitSkipEndChannels",
                        &E::skipEndChannels),
    };
};

template <>
struct FcsEntrySchema<CFcsPinholeDiameterEntry> {
    using E = CFcsPinholeDiameterEntry;
    static constexpr const char* kBlock = "PinholeDiameter";
    static constexpr std::array<FcsEntryField<E>, 2> kFields{
        TextField<E>("DetectorPinholeName", "PinholeName", &E::name),
        RealField<E>("DetectorPinholeDiameter", "PinholeDiameter", &E::diameter, 3, 1e6,
                     kMicrometreUnit),
    };
};

template <>
struct FcsEntrySchema<CFcsAttenuatorPowerEntry> {
    using E = CFcsAttenuatorPowerEntry;
    static constexpr const char* kBlock = "AttenuatorPower";
    static constexpr std::array<FcsEntryField<E>, 3> kFields{
        RealField<E>("AttenuatorWavelength", "AttenuatorWavelength", &E::wavelength, 0, 1e9, "nm"),
        RealField<E>("AttenuatorRelativePower", "AttenuatorRelativePower", &E::power, 3, 1.0,
                     nullptr),
        IntegerField<E>(FcsFieldKind::Bool, "AttenuatorInUse", "AttenuatorAcquire", &E::acquire),
    };
};

template <>
struct FcsEntrySchema<CFcsLaserEntry> {
    using E = CFcsLaserEntry;
    static constexpr const char* kBlock = "Laser";
    static constexpr std::array<FcsEntryField<E>, 4> kFields{
        TextField<E>("LaserName", "LaserName", &E::name),
        RealField<E>("LaserPower", "LaserPower", &E::power, 3, 1000.0, "mW"),
        RealField<E>("LaserRelativePower", "LaserTubeCurrent", &E::relativePower, 2, 1.0, nullptr),
        IntegerField<E>(FcsFieldKind::Bool, "LaserInUse", "LaserAcquire", &E::inUse),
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

// Field `field` of its schema of an entry as a text, a real or an integer; the empty value for no
// entry.
template <class Entry>
std::string EntryFieldText(const Entry* entry, std::size_t field) {
    return entry ? std::string((entry->*FcsEntrySchema<Entry>::kFields[field].text).View())
                 : std::string();
}
template <class Entry>
double EntryFieldReal(const Entry* entry, std::size_t field) {
    return entry ? entry->*FcsEntrySchema<Entry>::kFields[field].real : 0.0;
}
template <class Entry>
std::int32_t EntryFieldInteger(const Entry* entry, std::size_t field) {
    return entry ? entry->*FcsEntrySchema<Entry>::kFields[field].integer : 0;
}

// The "Reserved" keys that close every entry block: `each` longs, doubles and texts (two unless
// the block says more); skipped in the text form, written as zeros in the binary form.
bool ExchangeReservedKeys(CPropertyArchive& archive, std::int32_t each = 2);

} // namespace ostra
