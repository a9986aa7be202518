// The member table of IID_IOleFcsMeasureParameters: members 1-35 bound through the settings
// table, the indexed members through the field tables of their lists.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <platform/automation/dispatch_map.h>

#include <string>

namespace ostra {

namespace {

using platform::DispatchEntry;
using platform::MemberInfo;
using M = CFcsMeasureParameters;
using FcsMeasureParametersMembersI = IOleFcsMeasureParameters;

template <const MemberInfo& Row>
DispatchEntry BindSetting() {
    constexpr std::size_t at = SettingIndex(Row);
    constexpr FcsSettingKind kind = kFcsMethodSettings[at].kind;
    if constexpr (kind == FcsSettingKind::Text) {
        return platform::bindProperty<Row>(
            [](M& method) { return method.GetText(at); },
            [](M& method, std::string value) { method.PutText(at, value); });
    } else if constexpr (kind == FcsSettingKind::Date) {
        return platform::bindProperty<Row>(
            [](M& method) { return platform::OleDate{method.GetReal(at)}; },
            [](M& method, platform::OleDate value) { method.PutReal(at, value.value); });
    } else if constexpr (kind == FcsSettingKind::Real) {
        return platform::bindProperty<Row>(
            [](M& method) { return method.GetReal(at); },
            [](M& method, double value) { method.PutReal(at, value); });
    } else if constexpr (kind == FcsSettingKind::Long) {
        return platform::bindProperty<Row>(
            [](M& method) { return method.GetInteger(at); },
            [](M& method, std::int32_t value) { method.PutInteger(at, value); });
    } else {
        return platform::bindProperty<Row>(
            [](M& method) { return method.GetInteger(at) != 0; },
            [](M& method, bool value) { method.PutInteger(at, value ? 1 : 0); });
    }
}

template <const MemberInfo& Row, class Entry>
DispatchEntry FcsMeasureParametersMembersBindCount() {
    return platform::bindProperty<Row>(
        [](M& method) { return method.GetEntryCount<Entry>(); },
        [](M& method, std::int32_t count) { method.PutEntryCount<Entry>(count); });
}

// The member's type is the field's kind: BSTR a text, R8 a real, I4 a long, BOOL a flag.
template <const MemberInfo& Row, class Entry, std::size_t Field>
DispatchEntry FcsMeasureParametersMembersBindField() {
    constexpr FcsFieldKind kind = FcsEntrySchema<Entry>::kFields[Field].kind;
    if constexpr (kind == FcsFieldKind::Text) {
        return platform::bindProperty<Row>(
            [](M& method, std::int32_t index) { return method.GetEntryText<Entry>(index, Field); },
            [](M& method, std::int32_t index, std::string value) {
                method.PutEntryText<Entry>(index, Field, value);
            });
    } else if constexpr (kind == FcsFieldKind::Real) {
        return platform::bindProperty<Row>(
            [](M& method, std::int32_t index) { return method.GetEntryReal<Entry>(index, Field); },
            [](M& method, std::int32_t index, double value) {
                method.PutEntryReal<Entry>(index, Field, value);
            });
    } else if constexpr (kind == FcsFieldKind::Long) {
        return platform::bindProperty<Row>(
            [](M& method, std::int32_t index) {
                return method.GetEntryInteger<Entry>(index, Field);
            },
            [](M& method, std::int32_t index, std::int32_t value) {
                method.PutEntryInteger<Entry>(index, Field, value);
            });
    } else {
        return platform::bindProperty<Row>(
            [](M& method, std::int32_t index) {
                return method.GetEntryInteger<Entry>(index, Field) != 0;
            },
            [](M& method, std::int32_t index, bool value) {
                method.PutEntryInteger<Entry>(index, Field, value ? 1 : 0);
            });
    }
}

using Correlation = CFcsCorrelationEntry;
using Laser = CFcsLaserEntry;
using AttenuatorPower = CFcsAttenuatorPowerEntry;
using PinholeDiameter = CFcsPinholeDiameterEntry;

} // namespace

const platform::DispatchMap& CFcsMeasureParameters::dispatchMap() {
    static const platform::DispatchMap map(
        kIOleFcsMeasureParametersInterfaceName, kIOleFcsMeasureParametersRows,
        {
            BindSetting<FcsMeasureParametersMembersI::MethodName>(),
            BindSetting<FcsMeasureParametersMembersI::MethodComment>(),
            BindSetting<FcsMeasureParametersMembersI::MethodCategory>(),
            BindSetting<FcsMeasureParametersMembersI::MethodStatus>(),
            BindSetting<FcsMeasureParametersMembersI::MethodUser>(),
            BindSetting<FcsMeasureParametersMembersI::MethodDateTime>(),
            BindSetting<FcsMeasureParametersMembersI::MeasureTask>(),
            BindSetting<FcsMeasureParametersMembersI::MeasureSampleComment>(),
            BindSetting<FcsMeasureParametersMembersI::MeasureUser>(),
            BindSetting<FcsMeasureParametersMembersI::MeasureDateTime>(),
            BindSetting<FcsMeasureParametersMembersI::WorkingDirection>(),
            BindSetting<FcsMeasureParametersMembersI::Kinetics>(),
            BindSetting<FcsMeasureParametersMembersI::KineticsMeasureDuration>(),
            BindSetting<FcsMeasureParametersMembersI::KineticsCount>(),
            BindSetting<FcsMeasureParametersMembersI::KineticsType>(),
            BindSetting<FcsMeasureParametersMembersI::DisplayCountRate>(),
            BindSetting<FcsMeasureParametersMembersI::DisplayCorrelationCurve>(),
            BindSetting<FcsMeasureParametersMembersI::DisplayCountRateHistogram>(),
            BindSetting<FcsMeasureParametersMembersI::DisplayPulseDensityHistogram>(),
            BindSetting<FcsMeasureParametersMembersI::AutoSave>(),
            BindSetting<FcsMeasureParametersMembersI::AutoSaveDirectory>(),
            BindSetting<FcsMeasureParametersMembersI::AutoSaveCountRate>(),
            BindSetting<FcsMeasureParametersMembersI::AutoSaveCorrelationCurve>(),
            BindSetting<FcsMeasureParametersMembersI::AutoSaveCountRateHistogram>(),
            BindSetting<FcsMeasureParametersMembersI::AutoSavePulseDensityHistogram>(),
            BindSetting<FcsMeasureParametersMembersI::AutoSaveFitResults>(),
            BindSetting<FcsMeasureParametersMembersI::AutoPrintMode>(),
            BindSetting<FcsMeasureParametersMembersI::FitAverageType>(),
            BindSetting<FcsMeasureParametersMembersI::FitOutlierTest>(),
            BindSetting<FcsMeasureParametersMembersI::MeasureTime>(),
            BindSetting<FcsMeasureParametersMembersI::BleachTime>(),
            BindSetting<FcsMeasureParametersMembersI::MeasureRepeatCount>(),
            BindSetting<FcsMeasureParametersMembersI::BaseLineCorrection>(),
            BindSetting<FcsMeasureParametersMembersI::AutoCutPulseDensityDevLevel>(),
            BindSetting<FcsMeasureParametersMembersI::AutoCutIntegrationTime>(),
            FcsMeasureParametersMembersBindCount<FcsMeasureParametersMembersI::CorrelationCount,
                                                 Correlation>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::CorrelationChannelA,
                                                 Correlation, 0>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::CorrelationChannelB,
                                                 Correlation, 1>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitNumberComponents,
                                                 Correlation, 2>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitDiffusionTime1,
                                                 Correlation, 3>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::FitDiffusionTime1Type, Correlation, 4>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitDiffusionTime2,
                                                 Correlation, 5>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::FitDiffusionTime2Type, Correlation, 6>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitDiffusionTime3,
                                                 Correlation, 7>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::FitDiffusionTime3Type, Correlation, 8>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitFraction1,
                                                 Correlation, 9>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitFraction1Type,
                                                 Correlation, 10>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitFraction2,
                                                 Correlation, 11>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitFraction2Type,
                                                 Correlation, 12>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitFraction3,
                                                 Correlation, 13>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitFraction3Type,
                                                 Correlation, 14>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitNumberParticles,
                                                 Correlation, 15>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::FitNumberParticlesType, Correlation, 16>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitStructureParam,
                                                 Correlation, 17>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::FitStructureParamType, Correlation, 18>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitTripletFraction,
                                                 Correlation, 19>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::FitTripletFractionType, Correlation, 20>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitTripletLifetime,
                                                 Correlation, 21>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::FitTripletLifetimeType, Correlation, 22>(),
            FcsMeasureParametersMembersBindCount<FcsMeasureParametersMembersI::LaserCount, Laser>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::LaserName, Laser,
                                                 0>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::LaserPower, Laser,
                                                 1>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::LaserAcquire, Laser,
                                                 3>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::LaserRelativePower,
                                                 Laser, 2>(),
            FcsMeasureParametersMembersBindCount<
                FcsMeasureParametersMembersI::AttenuatorPowersCount, AttenuatorPower>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::AttenuatorPowersWavelength, AttenuatorPower, 0>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::AttenuatorPowersPower, AttenuatorPower, 1>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::AttenuatorPowersAcquire, AttenuatorPower, 2>(),
            FcsMeasureParametersMembersBindCount<
                FcsMeasureParametersMembersI::PinholeDiametersCount, PinholeDiameter>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::PinholeDiametersName,
                                                 PinholeDiameter, 0>(),
            FcsMeasureParametersMembersBindField<
                FcsMeasureParametersMembersI::PinholeDiametersDiameter, PinholeDiameter, 1>(),
            platform::bind<FcsMeasureParametersMembersI::BeamPath>(&M::GetBeamPathDispatch),
            platform::bind<FcsMeasureParametersMembersI::SampleCarrier>(
                &M::GetSampleCarrierDispatch),
            platform::bind<FcsMeasureParametersMembersI::Copy>(&M::Copy),
            platform::bind<FcsMeasureParametersMembersI::SetBeamPath>(&M::SetBeamPath),
            platform::bind<FcsMeasureParametersMembersI::SetSampleCarrier>(&M::SetSampleCarrier),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitSkipStartChannels,
                                                 Correlation, 23>(),
            FcsMeasureParametersMembersBindField<FcsMeasureParametersMembersI::FitSkipEndChannels,
                                                 Correlation, 24>(),
        });
    return map;
}

} // namespace ostra
