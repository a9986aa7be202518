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
using I = IOleFcsMeasureParameters;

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
DispatchEntry BindCount() {
    return platform::bindProperty<Row>(
        [](M& method) { return method.GetEntryCount<Entry>(); },
        [](M& method, std::int32_t count) { method.PutEntryCount<Entry>(count); });
}

// The member's type is the field's kind: BSTR a text, R8 a real, I4 a long, BOOL a flag.
template <const MemberInfo& Row, class Entry, std::size_t Field>
DispatchEntry BindField() {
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
            BindSetting<I::MethodName>(),
            BindSetting<I::MethodComment>(),
            BindSetting<I::MethodCategory>(),
            BindSetting<I::MethodStatus>(),
            BindSetting<I::MethodUser>(),
            BindSetting<I::MethodDateTime>(),
            BindSetting<I::MeasureTask>(),
            BindSetting<I::MeasureSampleComment>(),
            BindSetting<I::MeasureUser>(),
            BindSetting<I::MeasureDateTime>(),
            BindSetting<I::WorkingDirection>(),
            BindSetting<I::Kinetics>(),
            BindSetting<I::KineticsMeasureDuration>(),
            BindSetting<I::KineticsCount>(),
            BindSetting<I::KineticsType>(),
            BindSetting<I::DisplayCountRate>(),
            BindSetting<I::DisplayCorrelationCurve>(),
            BindSetting<I::DisplayCountRateHistogram>(),
            BindSetting<I::DisplayPulseDensityHistogram>(),
            BindSetting<I::AutoSave>(),
            BindSetting<I::AutoSaveDirectory>(),
            BindSetting<I::AutoSaveCountRate>(),
            BindSetting<I::AutoSaveCorrelationCurve>(),
            BindSetting<I::AutoSaveCountRateHistogram>(),
            BindSetting<I::AutoSavePulseDensityHistogram>(),
            BindSetting<I::AutoSaveFitResults>(),
            BindSetting<I::AutoPrintMode>(),
            BindSetting<I::FitAverageType>(),
            BindSetting<I::FitOutlierTest>(),
            BindSetting<I::MeasureTime>(),
            BindSetting<I::BleachTime>(),
            BindSetting<I::MeasureRepeatCount>(),
            BindSetting<I::BaseLineCorrection>(),
            BindSetting<I::AutoCutPulseDensityDevLevel>(),
            BindSetting<I::AutoCutIntegrationTime>(),
            BindCount<I::CorrelationCount, Correlation>(),
            BindField<I::CorrelationChannelA, Correlation, 0>(),
            BindField<I::CorrelationChannelB, Correlation, 1>(),
            BindField<I::FitNumberComponents, Correlation, 2>(),
            BindField<I::FitDiffusionTime1, Correlation, 3>(),
            BindField<I::FitDiffusionTime1Type, Correlation, 4>(),
            BindField<I::FitDiffusionTime2, Correlation, 5>(),
            BindField<I::FitDiffusionTime2Type, Correlation, 6>(),
            BindField<I::FitDiffusionTime3, Correlation, 7>(),
            BindField<I::FitDiffusionTime3Type, Correlation, 8>(),
            BindField<I::FitFraction1, Correlation, 9>(),
            BindField<I::FitFraction1Type, Correlation, 10>(),
            BindField<I::FitFraction2, Correlation, 11>(),
            BindField<I::FitFraction2Type, Correlation, 12>(),
            BindField<I::FitFraction3, Correlation, 13>(),
            BindField<I::FitFraction3Type, Correlation, 14>(),
            BindField<I::FitNumberParticles, Correlation, 15>(),
            BindField<I::FitNumberParticlesType, Correlation, 16>(),
            BindField<I::FitStructureParam, Correlation, 17>(),
            BindField<I::FitStructureParamType, Correlation, 18>(),
            BindField<I::FitTripletFraction, Correlation, 19>(),
            BindField<I::FitTripletFractionType, Correlation, 20>(),
            BindField<I::FitTripletLifetime, Correlation, 21>(),
            BindField<I::FitTripletLifetimeType, Correlation, 22>(),
            BindCount<I::LaserCount, Laser>(),
            BindField<I::LaserName, Laser, 0>(),
            BindField<I::LaserPower, Laser, 1>(),
            BindField<I::LaserAcquire, Laser, 3>(),
            BindField<I::LaserRelativePower, Laser, 2>(),
            BindCount<I::AttenuatorPowersCount, AttenuatorPower>(),
            BindField<I::AttenuatorPowersWavelength, AttenuatorPower, 0>(),
            BindField<I::AttenuatorPowersPower, AttenuatorPower, 1>(),
            BindField<I::AttenuatorPowersAcquire, AttenuatorPower, 2>(),
            BindCount<I::PinholeDiametersCount, PinholeDiameter>(),
            BindField<I::PinholeDiametersName, PinholeDiameter, 0>(),
            BindField<I::PinholeDiametersDiameter, PinholeDiameter, 1>(),
            platform::bind<I::BeamPath>(&M::GetBeamPathDispatch),
            platform::bind<I::SampleCarrier>(&M::GetSampleCarrierDispatch),
            platform::bind<I::Copy>(&M::Copy),
            platform::bind<I::SetBeamPath>(&M::SetBeamPath),
            platform::bind<I::SetSampleCarrier>(&M::SetSampleCarrier),
            BindField<I::FitSkipStartChannels, Correlation, 23>(),
            BindField<I::FitSkipEndChannels, Correlation, 24>(),
        });
    return map;
}

} // namespace ostra
