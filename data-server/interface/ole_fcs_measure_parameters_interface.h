// IID_IOleFcsMeasureParameters: the dispatch interface of a correlation method (class
// FcsMeasureParameters, which clients never create: the data server hands out its objects), one
// row per member, shared by the serving class and its clients. The DISPID is the member's
// position. Indexed properties take the zero-based index first (a put: index, then value).
// Times are seconds, lengths and wavelengths metres, powers watts, relative powers and
// fractions fractions of 1; Booleans are answered as -1 or 0 and any non-zero value written
// counts as TRUE. Copy, SetBeamPath and SetSampleCarrier answer -1 when done, 0 when not.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

inline constexpr const char* kIOleFcsMeasureParametersInterfaceName =
    "IID_IOleFcsMeasureParameters";
inline constexpr const char* kFcsMeasureParametersClassName = "FcsMeasureParameters";

struct IOleFcsMeasureParameters {
    using V = platform::VarType;
    using Row = platform::MemberInfo;
    static constexpr auto P = platform::kProperty;
    static constexpr auto M = platform::kMethod;

    static constexpr Row MethodName{1, "MethodName", P, V::Bstr};
    static constexpr Row MethodComment{2, "MethodComment", P, V::Bstr};
    static constexpr Row MethodCategory{3, "MethodCategory", P, V::Bstr};
    static constexpr Row MethodStatus{4, "MethodStatus", P, V::Bstr};
    static constexpr Row MethodUser{5, "MethodUser", P, V::Bstr};
    static constexpr Row MethodDateTime{6, "MethodDateTime", P, V::Date};
    static constexpr Row MeasureTask{7, "MeasureTask", P, V::Bstr};
    static constexpr Row MeasureSampleComment{8, "MeasureSampleComment", P, V::Bstr};
    static constexpr Row MeasureUser{9, "MeasureUser", P, V::Bstr};
    static constexpr Row MeasureDateTime{10, "MeasureDateTime", P, V::Date};
    static constexpr Row WorkingDirection{11, "WorkingDirection", P, V::I4};
    static constexpr Row Kinetics{12, "Kinetics", P, V::Bool};
    static constexpr Row KineticsMeasureDuration{13, "KineticsMeasureDuration", P, V::R8};
    static constexpr Row KineticsCount{14, "KineticsCount", P, V::I4};
    static constexpr Row KineticsType{15, "KineticsType", P, V::I4};
    static constexpr Row DisplayCountRate{16, "DisplayCountRate", P, V::Bool};
    static constexpr Row DisplayCorrelationCurve{17, "DisplayCorrelationCurve", P, V::Bool};
    static constexpr Row DisplayCountRateHistogram{18, "DisplayCountRateHistogram", P, V::Bool};
    static constexpr Row DisplayPulseDensityHistogram{19, "DisplayPulseDensityHistogram", P,
                                                      V::Bool};
    static constexpr Row AutoSave{20, "AutoSave", P, V::Bool};
    static constexpr Row AutoSaveDirectory{21, "AutoSaveDirectory", P, V::Bstr};
    static constexpr Row AutoSaveCountRate{22, "AutoSaveCountRate", P, V::Bool};
    static constexpr Row AutoSaveCorrelationCurve{23, "AutoSaveCorrelationCurve", P, V::Bool};
    static constexpr Row AutoSaveCountRateHistogram{24, "AutoSaveCountRateHistogram", P, V::Bool};
    static constexpr Row AutoSavePulseDensityHistogram{25, "AutoSavePulseDensityHistogram", P,
                                                       V::Bool};
    static constexpr Row AutoSaveFitResults{26, "AutoSaveFitResults", P, V::Bool};
    static constexpr Row AutoPrintMode{27, "AutoPrintMode", P, V::I4};
    static constexpr Row FitAverageType{28, "FitAverageType", P, V::I4};
    static constexpr Row FitOutlierTest{29, "FitOutlierTest", P, V::I4};
    static constexpr Row MeasureTime{30, "MeasureTime", P, V::R8};
    static constexpr Row BleachTime{31, "BleachTime", P, V::R8};
    static constexpr Row MeasureRepeatCount{32, "MeasureRepeatCount", P, V::I4};
    static constexpr Row BaseLineCorrection{33, "BaseLineCorrection", P, V::Bool};
    static constexpr Row AutoCutPulseDensityDevLevel{34, "AutoCutPulseDensityDevLevel", P, V::R8};
    static constexpr Row AutoCutIntegrationTime{35, "AutoCutIntegrationTime", P, V::R8};
    static constexpr Row CorrelationCount{36, "CorrelationCount", P, V::I4};
    static constexpr Row CorrelationChannelA{
        37, "CorrelationChannelA", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row CorrelationChannelB{
        38, "CorrelationChannelB", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitNumberComponents{
        39, "FitNumberComponents", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitDiffusionTime1{
        40, "FitDiffusionTime1", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitDiffusionTime1Type{
        41, "FitDiffusionTime1Type", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitDiffusionTime2{
        42, "FitDiffusionTime2", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitDiffusionTime2Type{
        43, "FitDiffusionTime2Type", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitDiffusionTime3{
        44, "FitDiffusionTime3", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitDiffusionTime3Type{
        45, "FitDiffusionTime3Type", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitFraction1{
        46, "FitFraction1", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitFraction1Type{
        47, "FitFraction1Type", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitFraction2{
        48, "FitFraction2", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitFraction2Type{
        49, "FitFraction2Type", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitFraction3{
        50, "FitFraction3", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitFraction3Type{
        51, "FitFraction3Type", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitNumberParticles{
        52, "FitNumberParticles", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitNumberParticlesType{
        53, "FitNumberParticlesType", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitStructureParam{
        54, "FitStructureParam", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitStructureParamType{
        55, "FitStructureParamType", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitTripletFraction{
        56, "FitTripletFraction", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitTripletFractionType{
        57, "FitTripletFractionType", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitTripletLifetime{
        58, "FitTripletLifetime", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row FitTripletLifetimeType{
        59, "FitTripletLifetimeType", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row LaserCount{60, "LaserCount", P, V::I4};
    static constexpr Row LaserName{61, "LaserName", P, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr Row LaserPower{62, "LaserPower", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row LaserAcquire{
        63, "LaserAcquire", P, V::Bool, {platform::param("Index", V::I4)}};
    static constexpr Row LaserRelativePower{
        64, "LaserRelativePower", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row AttenuatorPowersCount{65, "AttenuatorPowersCount", P, V::I4};
    static constexpr Row AttenuatorPowersWavelength{
        66, "AttenuatorPowersWavelength", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row AttenuatorPowersPower{
        67, "AttenuatorPowersPower", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row AttenuatorPowersAcquire{
        68, "AttenuatorPowersAcquire", P, V::Bool, {platform::param("Index", V::I4)}};
    static constexpr Row PinholeDiametersCount{69, "PinholeDiametersCount", P, V::I4};
    static constexpr Row PinholeDiametersName{
        70, "PinholeDiametersName", P, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr Row PinholeDiametersDiameter{
        71, "PinholeDiametersDiameter", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row BeamPath{72, "BeamPath", M, V::Dispatch};
    static constexpr Row SampleCarrier{73, "SampleCarrier", M, V::Dispatch};
    static constexpr Row Copy{74, "Copy", M, V::I2, {platform::param("Source", V::Dispatch)}};
    static constexpr Row SetBeamPath{
        75, "SetBeamPath", M, V::I2, {platform::param("BeamPath", V::Dispatch)}};
    static constexpr Row SetSampleCarrier{
        76, "SetSampleCarrier", M, V::I2, {platform::param("SampleCarrier", V::Dispatch)}};
    static constexpr Row FitSkipStartChannels{
        77, "FitSkipStartChannels", P, V::I4, {platform::param("Index", V::I4)}};
    static constexpr Row FitSkipEndChannels{
        78, "FitSkipEndChannels", P, V::I4, {platform::param("Index", V::I4)}};
};

inline constexpr std::array<const platform::MemberInfo*, 78> kIOleFcsMeasureParametersRows{
    &IOleFcsMeasureParameters::MethodName,
    &IOleFcsMeasureParameters::MethodComment,
    &IOleFcsMeasureParameters::MethodCategory,
    &IOleFcsMeasureParameters::MethodStatus,
    &IOleFcsMeasureParameters::MethodUser,
    &IOleFcsMeasureParameters::MethodDateTime,
    &IOleFcsMeasureParameters::MeasureTask,
    &IOleFcsMeasureParameters::MeasureSampleComment,
    &IOleFcsMeasureParameters::MeasureUser,
    &IOleFcsMeasureParameters::MeasureDateTime,
    &IOleFcsMeasureParameters::WorkingDirection,
    &IOleFcsMeasureParameters::Kinetics,
    &IOleFcsMeasureParameters::KineticsMeasureDuration,
    &IOleFcsMeasureParameters::KineticsCount,
    &IOleFcsMeasureParameters::KineticsType,
    &IOleFcsMeasureParameters::DisplayCountRate,
    &IOleFcsMeasureParameters::DisplayCorrelationCurve,
    &IOleFcsMeasureParameters::DisplayCountRateHistogram,
    &IOleFcsMeasureParameters::DisplayPulseDensityHistogram,
    &IOleFcsMeasureParameters::AutoSave,
    &IOleFcsMeasureParameters::AutoSaveDirectory,
    &IOleFcsMeasureParameters::AutoSaveCountRate,
    &IOleFcsMeasureParameters::AutoSaveCorrelationCurve,
    &IOleFcsMeasureParameters::AutoSaveCountRateHistogram,
    &IOleFcsMeasureParameters::AutoSavePulseDensityHistogram,
    &IOleFcsMeasureParameters::AutoSaveFitResults,
    &IOleFcsMeasureParameters::AutoPrintMode,
    &IOleFcsMeasureParameters::FitAverageType,
    &IOleFcsMeasureParameters::FitOutlierTest,
    &IOleFcsMeasureParameters::MeasureTime,
    &IOleFcsMeasureParameters::BleachTime,
    &IOleFcsMeasureParameters::MeasureRepeatCount,
    &IOleFcsMeasureParameters::BaseLineCorrection,
    &IOleFcsMeasureParameters::AutoCutPulseDensityDevLevel,
    &IOleFcsMeasureParameters::AutoCutIntegrationTime,
    &IOleFcsMeasureParameters::CorrelationCount,
    &IOleFcsMeasureParameters::CorrelationChannelA,
    &IOleFcsMeasureParameters::CorrelationChannelB,
    &IOleFcsMeasureParameters::FitNumberComponents,
    &IOleFcsMeasureParameters::FitDiffusionTime1,
    &IOleFcsMeasureParameters::FitDiffusionTime1Type,
    &IOleFcsMeasureParameters::FitDiffusionTime2,
    &IOleFcsMeasureParameters::FitDiffusionTime2Type,
    &IOleFcsMeasureParameters::FitDiffusionTime3,
    &IOleFcsMeasureParameters::FitDiffusionTime3Type,
    &IOleFcsMeasureParameters::FitFraction1,
    &IOleFcsMeasureParameters::FitFraction1Type,
    &IOleFcsMeasureParameters::FitFraction2,
    &IOleFcsMeasureParameters::FitFraction2Type,
    &IOleFcsMeasureParameters::FitFraction3,
    &IOleFcsMeasureParameters::FitFraction3Type,
    &IOleFcsMeasureParameters::FitNumberParticles,
    &IOleFcsMeasureParameters::FitNumberParticlesType,
    &IOleFcsMeasureParameters::FitStructureParam,
    &IOleFcsMeasureParameters::FitStructureParamType,
    &IOleFcsMeasureParameters::FitTripletFraction,
    &IOleFcsMeasureParameters::FitTripletFractionType,
    &IOleFcsMeasureParameters::FitTripletLifetime,
    &IOleFcsMeasureParameters::FitTripletLifetimeType,
    &IOleFcsMeasureParameters::LaserCount,
    &IOleFcsMeasureParameters::LaserName,
    &IOleFcsMeasureParameters::LaserPower,
    &IOleFcsMeasureParameters::LaserAcquire,
    &IOleFcsMeasureParameters::LaserRelativePower,
    &IOleFcsMeasureParameters::AttenuatorPowersCount,
    &IOleFcsMeasureParameters::AttenuatorPowersWavelength,
    &IOleFcsMeasureParameters::AttenuatorPowersPower,
    &IOleFcsMeasureParameters::AttenuatorPowersAcquire,
    &IOleFcsMeasureParameters::PinholeDiametersCount,
    &IOleFcsMeasureParameters::PinholeDiametersName,
    &IOleFcsMeasureParameters::PinholeDiametersDiameter,
    &IOleFcsMeasureParameters::BeamPath,
    &IOleFcsMeasureParameters::SampleCarrier,
    &IOleFcsMeasureParameters::Copy,
    &IOleFcsMeasureParameters::SetBeamPath,
    &IOleFcsMeasureParameters::SetSampleCarrier,
    &IOleFcsMeasureParameters::FitSkipStartChannels,
    &IOleFcsMeasureParameters::FitSkipEndChannels,
};

} // namespace ostra
