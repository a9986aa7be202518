// The dispinterfaces of the acquisition-parameter tree as row lists: the collections' four
// common members, and the properties of tracks, channels, beam splitters, lasers, timers and
// markers. Servers bind these rows; clients (macros, the user interface) call by them.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

namespace acquisition_rows {
using V = platform::VarType;
inline constexpr auto P = platform::kProperty;
inline constexpr auto M = platform::kMethod;
} // namespace acquisition_rows

// The members every collection of the tree answers, under the same DISPIDs.
struct IOleAcquisitionCollection {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Count{1, "Count", platform::kMethod, V::I4};
    static constexpr platform::MemberInfo Item{
        2, "Item", platform::kMethod, V::Dispatch, {platform::variantAsPassed("Selector")}};
    static constexpr platform::MemberInfo AddNew{3, "AddNew", platform::kMethod, V::Dispatch};
    static constexpr platform::MemberInfo Remove{
        4, "Remove", platform::kMethod, V::I2, {platform::param("Index", V::I4)}};
    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&Count, &Item, &AddNew,
                                                                      &Remove};
};

#define OSTRA_PROPERTY(id, name, type)                                                             \
    static constexpr platform::MemberInfo name {                                                   \
        id, #name, acquisition_rows::P, type                                                       \
    }

struct IOleTrack {
    using V = platform::VarType;
    OSTRA_PROPERTY(1, Name, V::Bstr);
    OSTRA_PROPERTY(2, TimeBetweenStacks, V::R8);
    OSTRA_PROPERTY(3, SampleObservationTime, V::R8);
    OSTRA_PROPERTY(4, SamplingMode, V::I4);
    OSTRA_PROPERTY(5, SamplingMethod, V::I4);
    OSTRA_PROPERTY(6, SamplingNumber, V::I4);
    OSTRA_PROPERTY(7, MultiplexType, V::I4);
    OSTRA_PROPERTY(8, MultiplexOrder, V::I4);
    OSTRA_PROPERTY(9, IDAvailableCollimator1, V::Bstr);
    OSTRA_PROPERTY(10, CollimatorPosition1, V::I4);
    OSTRA_PROPERTY(11, IDAvailableCollimator2, V::Bstr);
    OSTRA_PROPERTY(12, CollimatorPosition2, V::I4);
    OSTRA_PROPERTY(13, Acquire, V::I2);
    OSTRA_PROPERTY(14, IsBleachTrack, V::I2);
    OSTRA_PROPERTY(15, IsBleachAfterScanNumber, V::I2);
    OSTRA_PROPERTY(16, UseBleachParameters, V::I2);
    OSTRA_PROPERTY(17, BleachScanNumber, V::I4);
    OSTRA_PROPERTY(18, TriggerIn, V::Bstr);
    OSTRA_PROPERTY(19, TriggerOut, V::Bstr);
    OSTRA_PROPERTY(20, IsRatioTrack, V::I2);
    OSTRA_PROPERTY(21, BleachCount, V::I4);
    static constexpr platform::MemberInfo DetectionChannels{22, "DetectionChannels",
                                                            acquisition_rows::M, V::Dispatch};
    static constexpr platform::MemberInfo IlluminationChannels{23, "IlluminationChannels",
                                                               acquisition_rows::M, V::Dispatch};
    static constexpr platform::MemberInfo BeamSplitters{24, "BeamSplitters", acquisition_rows::M,
                                                        V::Dispatch};
    static constexpr platform::MemberInfo DataChannels{25, "DataChannels", acquisition_rows::M,
                                                       V::Dispatch};
    static constexpr std::array<const platform::MemberInfo*, 25> kRows{&Name,
                                                                       &TimeBetweenStacks,
                                                                       &SampleObservationTime,
                                                                       &SamplingMode,
                                                                       &SamplingMethod,
                                                                       &SamplingNumber,
                                                                       &MultiplexType,
                                                                       &MultiplexOrder,
                                                                       &IDAvailableCollimator1,
                                                                       &CollimatorPosition1,
                                                                       &IDAvailableCollimator2,
                                                                       &CollimatorPosition2,
                                                                       &Acquire,
                                                                       &IsBleachTrack,
                                                                       &IsBleachAfterScanNumber,
                                                                       &UseBleachParameters,
                                                                       &BleachScanNumber,
                                                                       &TriggerIn,
                                                                       &TriggerOut,
                                                                       &IsRatioTrack,
                                                                       &BleachCount,
                                                                       &DetectionChannels,
                                                                       &IlluminationChannels,
                                                                       &BeamSplitters,
                                                                       &DataChannels};
};

struct IOleDetectionChannel {
    using V = platform::VarType;
    OSTRA_PROPERTY(1, Name, V::Bstr);
    OSTRA_PROPERTY(2, IdAvailablePointDetector, V::Bstr);
    OSTRA_PROPERTY(3, DetectorGainFirstImage, V::R8);
    OSTRA_PROPERTY(4, DetectorGainLastImage, V::R8);
    OSTRA_PROPERTY(5, IdAvailableAmplifier, V::Bstr);
    OSTRA_PROPERTY(6, AmplifierGainFirstImage, V::R8);
    OSTRA_PROPERTY(7, AmplifierGainLastImage, V::R8);
    OSTRA_PROPERTY(8, AmplifierOffsetFirstImage, V::R8);
    OSTRA_PROPERTY(9, AmplifierOffsetLastImage, V::R8);
    OSTRA_PROPERTY(10, IdAvailablePinhole, V::Bstr);
    OSTRA_PROPERTY(11, PinholeDiameter, V::R8);
    OSTRA_PROPERTY(12, IDAvailableFilterSet, V::Bstr);
    OSTRA_PROPERTY(13, IDPotentialFilter, V::Bstr);
    OSTRA_PROPERTY(14, IDAvailableFilterSet1, V::Bstr);
    OSTRA_PROPERTY(15, IDPotentialFilter1, V::Bstr);
    OSTRA_PROPERTY(16, IDAvailableIntegrator, V::Bstr);
    OSTRA_PROPERTY(17, CountingTrigger, V::R8);
    OSTRA_PROPERTY(18, IntegratorMode, V::I4);
    OSTRA_PROPERTY(19, SpecialMode, V::I4);
    OSTRA_PROPERTY(20, Acquire, V::I2);
    static constexpr std::array<const platform::MemberInfo*, 20> kRows{&Name,
                                                                       &IdAvailablePointDetector,
                                                                       &DetectorGainFirstImage,
                                                                       &DetectorGainLastImage,
                                                                       &IdAvailableAmplifier,
                                                                       &AmplifierGainFirstImage,
                                                                       &AmplifierGainLastImage,
                                                                       &AmplifierOffsetFirstImage,
                                                                       &AmplifierOffsetLastImage,
                                                                       &IdAvailablePinhole,
                                                                       &PinholeDiameter,
                                                                       &IDAvailableFilterSet,
                                                                       &IDPotentialFilter,
                                                                       &IDAvailableFilterSet1,
                                                                       &IDPotentialFilter1,
                                                                       &IDAvailableIntegrator,
                                                                       &CountingTrigger,
                                                                       &IntegratorMode,
                                                                       &SpecialMode,
                                                                       &Acquire};
};

struct IOleIlluminationChannel {
    using V = platform::VarType;
    OSTRA_PROPERTY(1, Name, V::Bstr);
    OSTRA_PROPERTY(2, Wavelength, V::R8);
    OSTRA_PROPERTY(3, Power, V::R8);
    OSTRA_PROPERTY(4, Acquire, V::I2);
    OSTRA_PROPERTY(5, DetectionChannelName, V::Bstr);
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{
        &Name, &Wavelength, &Power, &Acquire, &DetectionChannelName};
};

struct IOleDataChannel {
    using V = platform::VarType;
    OSTRA_PROPERTY(1, Name, V::Bstr);
    OSTRA_PROPERTY(2, MMFIndex, V::I4);
    OSTRA_PROPERTY(3, ColorRef, V::I4);
    OSTRA_PROPERTY(4, SampleType, V::I4);
    OSTRA_PROPERTY(5, BitsPerSample, V::I4);
    OSTRA_PROPERTY(6, Acquire, V::I2);
    OSTRA_PROPERTY(7, RatioType, V::I4);
    OSTRA_PROPERTY(8, RatioTrack1, V::I4);
    OSTRA_PROPERTY(9, RatioTrack2, V::I4);
    OSTRA_PROPERTY(10, RatioChannel1, V::Bstr);
    OSTRA_PROPERTY(11, RatioChannel2, V::Bstr);
    OSTRA_PROPERTY(12, RatioConstant1, V::R8);
    OSTRA_PROPERTY(13, RatioConstant2, V::R8);
    OSTRA_PROPERTY(14, RatioConstant3, V::R8);
    OSTRA_PROPERTY(15, RatioConstant4, V::R8);
    static constexpr std::array<const platform::MemberInfo*, 15> kRows{
        &Name,          &MMFIndex,       &ColorRef,       &SampleType,     &BitsPerSample,
        &Acquire,       &RatioType,      &RatioTrack1,    &RatioTrack2,    &RatioChannel1,
        &RatioChannel2, &RatioConstant1, &RatioConstant2, &RatioConstant3, &RatioConstant4};
};

struct IOleBeamSplitter {
    using V = platform::VarType;
    OSTRA_PROPERTY(1, IDPotentialFilter, V::Bstr);
    OSTRA_PROPERTY(2, IDAvailableFilterSet, V::Bstr);
    OSTRA_PROPERTY(3, Name, V::Bstr);
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{&IDPotentialFilter,
                                                                      &IDAvailableFilterSet, &Name};
};

struct IOleLaser {
    using V = platform::VarType;
    OSTRA_PROPERTY(1, IdAvailableLaser, V::Bstr);
    OSTRA_PROPERTY(2, Power, V::R8);
    OSTRA_PROPERTY(3, Acquire, V::I2);
    static constexpr std::array<const platform::MemberInfo*, 3> kRows{&IdAvailableLaser, &Power,
                                                                      &Acquire};
};

struct IOleTimer {
    using V = platform::VarType;
    OSTRA_PROPERTY(1, Name, V::Bstr);
    OSTRA_PROPERTY(2, Description, V::Bstr);
    OSTRA_PROPERTY(3, TimeInterval, V::R8);
    OSTRA_PROPERTY(4, TriggerIn, V::Bstr);
    OSTRA_PROPERTY(5, TriggerOut, V::Bstr);
    OSTRA_PROPERTY(6, ActivationTime, V::R8);
    OSTRA_PROPERTY(7, ActivationNumber, V::I4);
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &Name,       &Description,    &TimeInterval,    &TriggerIn,
        &TriggerOut, &ActivationTime, &ActivationNumber};
};

struct IOleMarker {
    using V = platform::VarType;
    OSTRA_PROPERTY(1, Name, V::Bstr);
    OSTRA_PROPERTY(2, Description, V::Bstr);
    OSTRA_PROPERTY(3, TriggerIn, V::Bstr);
    OSTRA_PROPERTY(4, TriggerOut, V::Bstr);
    static constexpr std::array<const platform::MemberInfo*, 4> kRows{&Name, &Description,
                                                                      &TriggerIn, &TriggerOut};
};

#undef OSTRA_PROPERTY

} // namespace ostra
