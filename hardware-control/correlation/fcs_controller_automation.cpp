// The automation interface IFcsController: one table that binds every member to the part that
// implements it.
#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/correlation/fcs_controller.h>

#include <hardware-control/correlation/fcs_controller_parts.h>
#include <hardware-control/interface/fcs_controller_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/hresult.h>

#include <cmath>
#include <string>

namespace mavik {

namespace {

using C = CFcsController;
using S = std::int16_t;
using L = std::int32_t;

using family_detail::asShort;

// A measurement setting and a carrier setting as a property.
template <const platform::MemberInfo& Row, class T>
platform::DispatchEntry setting(T FcsMeasureSettings::*field) {
    // The member pointer is captured by value because the entry is kept in a static table and
    // outlives this call. T is deduced from it, so setting<I::Kinetics>(&M::Kinetics) gets a
    // getter and a setter of that field's own type. The value is handed on with no check at this
    // level; a field that needs a range check takes a helper of its own, like the next one.
    return platform::bindProperty<Row>(
        [field](C& c) { return c.Parts().measurement.Settings().Get(field); },
        [field](C& c, T value) { c.Parts().measurement.Settings().Put(field, value); });
}

// A time setting that only a positive number of seconds makes sense of: NaN, the infinities,
// zero and negative times fail the call with the range error and leave the value as it was.
template <const platform::MemberInfo& Row>
platform::DispatchEntry positiveTimeSetting(double FcsMeasureSettings::*field) {
    // The getter matches the one in setting; the difference lies in the setter alone. The field
    // type is fixed to double here, so a field of another type is refused at compile time.
    return platform::bindProperty<Row>(
        [field](C& c) { return c.Parts().measurement.Settings().Get(field); },
        [field](C& c, double seconds) {
            // Both tests are needed. NaN <= 0.0 is false and positive infinity is above zero, so
            // the comparison alone would let both through; isfinite stops them. A finite 0.0 or
            // -1.5 gets past isfinite and is stopped by the comparison, while 0.001 passes both
            // and is stored.
            if (!std::isfinite(seconds) || seconds <= 0.0) {
                // A property setter has no result to return, so the refusal leaves as an
                // exception. The text starts with the row's own name, which lets one helper serve
                // several members while the caller still learns which of them refused the value.
                throw platform::DispatchException(
                    platform::DISP_E_OVERFLOW,
                    std::string(Row.name) + ": the time must be a positive number of seconds");
            }
            c.Parts().measurement.Settings().Put(field, seconds);
        });
}

// Twin of setting for the carrier part. A pointer to a member of one settings struct does not
// convert to a pointer to a member of the other, so giving &K::CarrierRows to setting, or
// &M::BleachTime to this helper, fails to compile instead of reaching the wrong part.
template <const platform::MemberInfo& Row, class T>
platform::DispatchEntry carrierSetting(T FcsCarrierSettings::*field) {
    // Plain carrier fields go straight to the settings object. The sample positions and the sample
    // distribution do not come this way: they travel as a Variant and have rows of their own that
    // call the carrier part.
    return platform::bindProperty<Row>(
        [field](C& c) { return c.Parts().carrier.Settings().Get(field); },
        [field](C& c, T value) { c.Parts().carrier.Settings().Put(field, value); });
}

// One of the four result buffers the data server opens by name.
template <const platform::MemberInfo& Row>
platform::DispatchEntry buffer(FcsBufferKind kind) {
    // The kind is fixed when the table is built and travels inside the lambda; the automation
    // caller does not pass it. So the buffer members share one signature and differ just in the
    // buffer they reach. Capturing by reference would dangle, since the parameter is gone once
    // this function returns.
    return platform::bind<Row>([kind](C& c, L channels, L positions, L repeats, L size,
                                      std::string x, std::string y, std::string usage) {
        // The four numbers have the same type, and so do the three strings, so swapped arguments
        // would still compile. Keep the order channels, positions, repeats, size, and then x, y,
        // usage.
        return asShort(c.Parts().acquisition.DataPath().SetBuffer(kind, channels, positions,
                                                                  repeats, size, x, y, usage));
    });
}

// A detector pinhole value: 0 the diameter, 1-3 the X, Y and Z positions.
template <const platform::MemberInfo& Row>
platform::DispatchEntry pinholeValue(L field) {
    // The caller's index picks the detector and the fixed field picks the value, index first. Both
    // are plain integers, so the compiler does not notice a swap. Reading DetectorPinholePositionY
    // with index 1 becomes GetDetectorPinholeValue(1, 2).
    return platform::bindProperty<Row>(
        [field](C& c, L i) { return c.Parts().beamPath.GetDetectorPinholeValue(i, field); },
        [field](C& c, L i, double v) { c.Parts().beamPath.PutDetectorPinholeValue(i, field, v); });
}

} // namespace

// AutomationMap hands this table to the base class, and a row's callable then runs with the
// controller the call was made on. From there control goes through Parts() to the part that does
// the work; the rows themselves keep no state and take no lock. Two rows, StopMeasure and
// GetSystemState, call the controller itself, because their work is not that of a single part.
const platform::DispatchMap& CFcsController::dispatchMap() {
    using I = IFcsController;
    using platform::bind;
    using platform::bindProperty;
    using M = FcsMeasureSettings;
    using K = FcsCarrierSettings;
    // Built on the first call and then shared by all controllers; the language makes the first
    // construction of a local static thread-safe. Because of the sharing, a callable must not
    // capture a controller or a part: it gets the controller as its first argument and may capture
    // constants only.
    static const platform::DispatchMap map(
        "IFcsController",
        {
            setting<I::WorkingDirection>(&M::WorkingDirection),
            setting<I::BleachTime>(&M::BleachTime),
            positiveTimeSetting<I::MeasureTime>(&M::MeasureTime),
            setting<I::MeasureRepeatCount>(&M::MeasureRepeatCount),
            setting<I::Kinetics>(&M::Kinetics),
            setting<I::KineticsMeasureDuration>(&M::KineticsMeasureDuration),
            setting<I::KineticsCount>(&M::KineticsCount),
            setting<I::KineticsType>(&M::KineticsType),
            setting<I::BaseLineCorrection>(&M::BaseLineCorrection),
            setting<I::AutoCutPulseDensDevLevel>(&M::AutoCutPulseDensDevLevel),
            setting<I::AutoCutIntegrationTime>(&M::AutoCutIntegrationTime),
            bindProperty<I::DetectorCount>(
                [](C& c) { return c.Parts().beamPath.GetDetectorCount(); },
                [](C& c, L n) { c.Parts().beamPath.PutDetectorCount(n); }),
            bindProperty<I::AttenuatorCount>(
                [](C& c) { return c.Parts().lighting.GetAttenuatorCount(); },
                [](C& c, L n) { c.Parts().lighting.PutAttenuatorCount(n); }),
            bindProperty<I::BeamSplitterCount>(
                [](C& c) { return c.Parts().beamPath.GetBeamSplitterCount(); },
                [](C& c, L n) { c.Parts().beamPath.PutBeamSplitterCount(n); }),
            bindProperty<I::CollimatorCount>(
                [](C& c) { return c.Parts().beamPath.GetCollimatorCount(); },
                [](C& c, L n) { c.Parts().beamPath.PutCollimatorCount(n); }),
            carrierSetting<I::CarrierReferencePositionX>(&K::CarrierReferencePositionX),
            carrierSetting<I::CarrierReferencePositionY>(&K::CarrierReferencePositionY),
            carrierSetting<I::CarrierRows>(&K::CarrierRows),
            carrierSetting<I::CarrierColumns>(&K::CarrierColumns),
            carrierSetting<I::CarrierRowGap>(&K::CarrierRowGap),
            carrierSetting<I::CarrierColumnGap>(&K::CarrierColumnGap),
            carrierSetting<I::UsePosArrayInsteadOfCarrier>(&K::UsePosArrayInsteadOfCarrier),
            bindProperty<I::SamplePositions>(
                [](C& c) { return c.Parts().carrier.GetSamplePositions(); },
                [](C& c, const platform::Variant& v) { c.Parts().carrier.PutSamplePositions(v); }),
            bindProperty<I::SampleDistribution>(
                [](C& c) { return c.Parts().carrier.GetSampleDistribution(); },
                [](C& c, const platform::Variant& v) {
                    // The Variant is passed on as it came; this table does not look at its type or
                    // its contents, so a check of either belongs in the carrier part.
                    c.Parts().carrier.PutSampleDistribution(v);
                }),
            bindProperty<I::CorrelationCount>(
                [](C& c) { return c.Parts().measurement.GetCorrelationCount(); },
                [](C& c, L n) { c.Parts().measurement.PutCorrelationCount(n); }),
            bind<I::StartMeasure>([](C& c) { return asShort(c.Parts().measurement.Start(false)); }),
            bind<I::StartMeasureOnePosition>(
                [](C& c, L /*position*/) { return asShort(c.Parts().measurement.Start(true)); }),
            bind<I::StopMeasure>(&C::StopOperations),
            bind<I::IsMeasureRunning>(
                [](C& c) { return asShort(!c.Parts().measurement.IsIdle()); }),
            bind<I::MoveToMeasurePosition>([](C& c, L position) {
                // Takes the number of a measuring position, while MoveStageToPosition further down
                // takes coordinates. The short that comes back is the positioning part's answer to
                // the request; whether the stage is still moving is asked separately, through the
                // busy members.
                return asShort(c.Parts().positioning.MoveToMeasurePosition(position));
            }),
            bind<I::IsStageOrFocusBusy>([](C& c) {
                // One reference for the three questions that follow, which go to two different
                // parts.
                FcsControllerParts& p = c.Parts();
                // A running initialisation counts as busy even at a moment when neither drive
                // reports a movement, so a client that polls this member does not carry on too
                // early. The test stops at the first yes: while the initialisation runs, stage and
                // focus are not asked. IsStageBusy and IsFocusBusy below ask their one device and
                // leave the initialisation out.
                return asShort(p.initialization.IsRunning() || p.positioning.IsStageBusy() ||
                               p.positioning.IsFocusBusy());
            }),
            bind<I::EnableCountRateDetection>([](C& c, L channel, S enable) {
                // Automation flags arrive as 16-bit numbers, and clients send either 1 or -1 for
                // true. Comparing with zero accepts both; comparing with 1 would turn -1 into
                // false. The other enable members follow the same rule.
                return asShort(
                    c.Parts().acquisition.Display().EnableCountRateDetection(channel, enable != 0));
            }),
            bind<I::SetCountRateIntegrationTime>([](C& c, double seconds) {
                // The integration time belongs to the data path, whereas the average time set by
                // SetCountRateAverageTime belongs to the display. They are two separate settings,
                // and neither row touches the other.
                c.Parts().acquisition.DataPath().SetCountRateIntegrationTime(seconds);
            }),
            bind<I::GetAverageCountRate>([](C& c, L channel) {
                // A measured value is returned as it is. asShort is for yes-or-no answers and
                // would lose the number.
                return c.Parts().acquisition.Display().GetAverageCountRate(channel);
            }),
            buffer<I::SetCountRateBuffer>(FcsBufferKind::CountRate),
            buffer<I::SetCountRateHistogramBuffer>(FcsBufferKind::CountRateHistogram),
            buffer<I::SetPulseDensityHistogramBuffer>(FcsBufferKind::PulseDensityHistogram),
            bind<I::GetCorrelationBufferSize>(
                [](C& c) { return c.Parts().acquisition.DataPath().GetCorrelationBufferSize(); }),
            buffer<I::SetCorrelationBuffer>(FcsBufferKind::Correlation),
            bind<I::SetTempFilenameForRawData>(
                [](C& c, const std::string& name, L /*maxFileSize*/) -> S {
                    return asShort(c.Parts().acquisition.SetTempFilenameForRawData(name));
                }),
            bind<I::GetMeasureProgress>([](C& c, L& position, L& repeat) {
                // Position and repeat go back to the caller through the reference arguments, while
                // the return value is whatever GetProgress itself answers. The part takes
                // pointers, hence the two address operators.
                return c.Parts().measurement.GetProgress(&position, &repeat);
            }),
            bind<I::ActualizeBuffers>(
                [](C& c) { return asShort(c.Parts().acquisition.DataPath().ActualizeBuffers()); }),
            bind<I::StartPinholeAdjust>([](C& c, L channel, std::string axis, double diameter,
                                           double start, double step, L positions) {
                // Begins the adjustment; its outcome is fetched through the three members that
                // follow: IsPinholeAdjustRunning, then the progress, then the data. The short
                // returned here is the answer of Start and not a result of the adjustment.
                return asShort(
                    c.Parts().pinholeAdjust.Start(channel, axis, diameter, start, step, positions));
            }),
            bind<I::IsPinholeAdjustRunning>(
                [](C& c) { return asShort(c.Parts().pinholeAdjust.IsActive()); }),
            bind<I::GetPinholeAdjustProgress>(
                [](C& c) { return c.Parts().pinholeAdjust.GetProgress(); }),
            bind<I::GetPinholeAdjustData>([](C& c) { return c.Parts().pinholeAdjust.GetData(); }),
            bindProperty<I::DetectorPinholeName>(
                [](C& c, L i) { return c.Parts().beamPath.GetDetectorPinholeName(i); },
                [](C& c, L i, std::string v) {
                    // The string was received by value, so it belongs to this lambda and can be
                    // moved on without another copy. The other name setters in this table do the
                    // same; v must not be read after the move.
                    c.Parts().beamPath.PutDetectorPinholeName(i, std::move(v));
                }),
            pinholeValue<I::DetectorPinholeDiameter>(0),
            pinholeValue<I::DetectorPinholePositionX>(1),
            pinholeValue<I::DetectorPinholePositionY>(2),
            pinholeValue<I::DetectorPinholePositionZ>(3),
            bindProperty<I::DetectorFilterSet>(
                [](C& c, L i) { return c.Parts().beamPath.GetDetectorFilter(i, false); },
                [](C& c, L i, std::string v) {
                    // The flag tells the two strings of a detector apart: false is the filter set,
                    // true is the filter within it. The getter and the setter of a row must carry
                    // the same flag, or a client would read back a different string from the one
                    // it wrote.
                    c.Parts().beamPath.PutDetectorFilter(i, false, std::move(v));
                }),
            bindProperty<I::DetectorFilterName>(
                [](C& c, L i) { return c.Parts().beamPath.GetDetectorFilter(i, true); },
                [](C& c, L i, std::string v) {
                    c.Parts().beamPath.PutDetectorFilter(i, true, std::move(v));
                }),
            bindProperty<I::AttenuatorWavelength>(
                [](C& c, L i) { return c.Parts().lighting.GetAttenuatorValue(i, false); },
                [](C& c, L i, double v) { c.Parts().lighting.PutAttenuatorValue(i, false, v); }),
            bindProperty<I::AttenuatorRelativePower>(
                [](C& c, L i) { return c.Parts().lighting.GetAttenuatorValue(i, true); },
                [](C& c, L i, double v) { c.Parts().lighting.PutAttenuatorValue(i, true, v); }),
            bindProperty<I::AttenuatorAqcuire>(
                [](C& c, L i) { return c.Parts().lighting.GetAttenuatorAqcuire(i); },
                [](C& c, L i, S v) { c.Parts().lighting.PutAttenuatorAqcuire(i, v); }),
            bindProperty<I::BeamSplitterFilterSet>(
                [](C& c, L i) { return c.Parts().beamPath.GetBeamSplitter(i, false); },
                [](C& c, L i, std::string v) {
                    // Same scheme as for the detectors: false is the filter set, true the filter
                    // in it. The attenuator rows use such a flag for wavelength and relative
                    // power, and the correlation channel rows use it for channels A and B.
                    c.Parts().beamPath.PutBeamSplitter(i, false, std::move(v));
                }),
            bindProperty<I::BeamSplitterFilter>(
                [](C& c, L i) { return c.Parts().beamPath.GetBeamSplitter(i, true); },
                [](C& c, L i, std::string v) {
                    c.Parts().beamPath.PutBeamSplitter(i, true, std::move(v));
                }),
            bindProperty<I::CollimatorName>(
                [](C& c, L i) { return c.Parts().beamPath.GetCollimatorName(i); },
                [](C& c, L i, std::string v) {
                    // The name and the position of a collimator are addressed by index here. The
                    // default position further down is addressed by the collimator's name instead.
                    c.Parts().beamPath.PutCollimatorName(i, std::move(v));
                }),
            bindProperty<I::CollimatorPosition>(
                [](C& c, L i) { return c.Parts().beamPath.GetCollimatorPosition(i); },
                [](C& c, L i, L v) { c.Parts().beamPath.PutCollimatorPosition(i, v); }),
            bindProperty<I::CorrelationChannelA>(
                [](C& c, L i) { return c.Parts().measurement.GetCorrelationChannel(i, false); },
                [](C& c, L i, L v) { c.Parts().measurement.PutCorrelationChannel(i, false, v); }),
            bindProperty<I::CorrelationChannelB>(
                [](C& c, L i) { return c.Parts().measurement.GetCorrelationChannel(i, true); },
                [](C& c, L i, L v) { c.Parts().measurement.PutCorrelationChannel(i, true, v); }),
            bind<I::IsStageInitialized>(
                [](C& c) { return asShort(c.Parts().positioning.IsStageInitialized()); }),
            bind<I::IsFocusInitialized>(
                [](C& c) { return asShort(c.Parts().positioning.IsFocusInitialized()); }),
            bind<I::StartInitializeStage>(
                [](C& c) { return asShort(c.Parts().initialization.StartStage()); }),
            bind<I::StartInitializeFocus>(
                [](C& c) { return asShort(c.Parts().initialization.StartFocus()); }),
            bind<I::AbortInitializeStage>([](C& c) { c.Parts().initialization.AbortStage(); }),
            bind<I::AbortInitializeFocus>([](C& c) { c.Parts().initialization.AbortFocus(); }),
            bind<I::SetCountRateAverageTime>([](C& c, double seconds) {
                c.Parts().acquisition.Display().SetCountRateAverageTime(seconds);
            }),
            bind<I::GetCurrentStagePosition>([](C& c, double& x, double& y) {
                // The coordinates come back through x and y, and the short tells whether they
                // could be read. A client has to look at the short before it uses them.
                return asShort(c.Parts().positioning.ReadStagePosition(x, y));
            }),
            bind<I::MoveStageToPosition>([](C& c, double x, double y) {
                return asShort(c.Parts().positioning.MoveStage(x, y));
            }),
            bind<I::UnlockStageDrives>([](C& c, S unlock) {
                return asShort(c.Parts().positioning.LockStageDrives(unlock != 0));
            }),
            bind<I::IsStageBusy>([](C& c) { return asShort(c.Parts().positioning.IsStageBusy()); }),
            bind<I::GetCurrentFocusPosition>([](C& c, double& z) {
                // Same form as the stage position: the value comes back in z and the short says
                // whether the reading succeeded.
                return asShort(c.Parts().positioning.ReadFocusPosition(z));
            }),
            bind<I::MoveFocusToPosition>(
                [](C& c, double z) { return asShort(c.Parts().positioning.MoveFocus(z)); }),
            bind<I::IsFocusBusy>([](C& c) { return asShort(c.Parts().positioning.IsFocusBusy()); }),
            bind<I::SwitchCameraMirror>([](C& c, S position) {
                // The position is passed on as a number and not reduced to a flag in this row.
                return asShort(c.Parts().lighting.SwitchCameraMirror(position));
            }),
            bind<I::GetMeasureState>(
                [](C& c) { return std::int32_t{c.Parts().acquisition.GetMeasureState()}; }),
            bind<I::DisableLighting>([](C& c, S disable) -> S {
                c.Parts().lighting.SetLightingDisabled(disable != 0);
                // The call above gives nothing to pass on, so the answer is a constant. It is 1
                // here but -1 in the calibration rows below; a client that tests for non-zero
                // copes with both.
                return 1;
            }),
            bindProperty<I::ChannelFilterSetCount>(
                [](C& c) { return c.Parts().beamPath.GetChannelFilterSetCount(); },
                [](C& c, L n) { c.Parts().beamPath.PutChannelFilterSetCount(n); }),
            bindProperty<I::ChannelFilterSet>(
                [](C& c, L i) { return c.Parts().beamPath.GetChannelFilterSet(i); },
                [](C& c, L i, std::string v) {
                    c.Parts().beamPath.PutChannelFilterSet(i, std::move(v));
                }),
            bind<I::EnableCorrelationDisplay>([](C& c, L channel, S enable) {
                return asShort(
                    c.Parts().acquisition.Display().EnableCorrelationDisplay(channel, enable != 0));
            }),
            bind<I::EnableCountsPerMoleculeDisplay>([](C& c, L channel, S enable) {
                return asShort(c.Parts().acquisition.Display().EnableCountsPerMoleculeDisplay(
                    channel, enable != 0));
            }),
            bind<I::EnableCrossCorrelationDisplay>([](C& c, L a, L b, S enable) {
                // A cross-correlation is named by two channels, so this member and
                // GetAverageCrossCorrelation take a pair where the neighbouring display members
                // take one. The order a, b is handed on unchanged.
                return asShort(c.Parts().acquisition.Display().EnableCrossCorrelationDisplay(
                    a, b, enable != 0));
            }),
            bind<I::GetAverageCorrelation>([](C& c, L channel) {
                return c.Parts().acquisition.Display().GetAverageCorrelation(channel);
            }),
            bind<I::GetAverageCountsPerMolecule>([](C& c, L channel) {
                return c.Parts().acquisition.Display().GetAverageCountsPerMolecule(channel);
            }),
            bind<I::GetAverageCrossCorrelation>([](C& c, L a, L b) {
                return c.Parts().acquisition.Display().GetAverageCrossCorrelation(a, b);
            }),
            bind<I::MoveDuringMeasure>([](C& c, S move, L speedIndex, double distance, S alongY) {
                // Both shorts become flags by comparison with zero, so 1 and -1 mean the same. The
                // speed is given as an index and not as a velocity; GetStageSpeed takes an index
                // as well.
                c.Parts().measurement.SetMoveDuringMeasure(move != 0, speedIndex, distance,
                                                           alongY != 0);
            }),
            bind<I::SetRawDataSaveParams>(
                [](C& c, L files, const std::string& baseFileName, const std::string& directory) {
                    // Returns nothing, so a client gets no success flag from this member, unlike
                    // from SetTempFilenameForRawData.
                    c.Parts().acquisition.SetRawDataSaveParams(files, baseFileName, directory);
                }),
            bind<I::GetStageSpeed>(
                [](C& c, L index) { return c.Parts().positioning.GetStageSpeed(index); }),
            bind<I::StartZScan>([](C& c, L channel, L positions, double start, double end) {
                // Built like the pinhole adjustment: this call begins the scan, and
                // IsZScanRunning, GetZScanProgress and GetZScanData are there to follow it and to
                // fetch the data. The channel comes before the number of positions, and both are
                // integers that could be swapped unnoticed.
                return asShort(c.Parts().zScan.Start(channel, positions, start, end));
            }),
            bind<I::IsZScanRunning>([](C& c) { return asShort(c.Parts().zScan.IsActive()); }),
            bind<I::GetZScanProgress>([](C& c) { return c.Parts().zScan.GetProgress(); }),
            bind<I::GetZScanData>([](C& c) { return c.Parts().zScan.GetData(); }),
            bind<I::IsHardwareBusy>(
                [](C& c) { return asShort(c.Parts().beamPath.CollectBusyHardware(nullptr)); }),
            bind<I::IsLightpathBusy>(
                [](C& c) { return asShort(c.Parts().beamPath.CollectBusyLightPath(nullptr)); }),
            bind<I::IsHardwareOk>(
                [](C& c) { return asShort(c.Parts().beamPath.CheckHardwareOk()); }),
            bind<I::FocusToWorkPosition>(
                [](C& c) { return asShort(c.Parts().positioning.MoveFocusToLoadOrWork(true)); }),
            bind<I::FocusToLoadPosition>(
                [](C& c) { return asShort(c.Parts().positioning.MoveFocusToLoadOrWork(false)); }),
            bind<I::GetTimeLeft>([](C& c) { return c.Parts().measurement.GetTimeLeft(); }),
            bind<I::SetCollimatorDefaultPosition>([](C& c, const std::string& name, L value) {
                // The collimator is found by name, so the setting does not depend on the order of
                // the collimator list or on CollimatorCount.
                return asShort(c.Parts().beamPath.SetCollimatorDefaultPosition(name, value));
            }),
            bind<I::GetCollimatorDefaultPosition>([](C& c, const std::string& name) {
                return c.Parts().beamPath.GetCollimatorDefaultPosition(name);
            }),
            bind<I::IsObjectiveRevolverInImmedPos>([](C& c) {
                return asShort(c.Parts().positioning.IsObjectiveRevolverInImmedPos());
            }),
            bind<I::GetSystemState>([](C& c) { return c.GetSystemState(); }),
            bind<I::SetCalibrationOffset>([](C& c, double x, double y, double z) -> S {
                // Automation's own values for true and false, -1 and 0, are written out here. The
                // lambda needs its stated return type, since the conditional alone would give an
                // int.
                return c.Parts().positioning.SetCalibrationOffset(x, y, z) ? -1 : 0;
            }),
            bind<I::GetCalibrationOffset>([](C& c, double& x, double& y, double& z) -> S {
                c.Parts().positioning.GetCalibrationOffset(x, y, z);
                // The offset is handed back through the three references. The call that fills them
                // reports no failure here, so the answer is a constant true.
                return -1;
            }),
        });
    // The reference stays valid for the rest of the program, which is why AutomationMap may hand
    // out its address.
    return map;
}

} // namespace mavik
