// The automation interface IFcsController: settings, counts and indexed properties of the
// configuration lists, and the members that pass on to the controller's operations.
#include <hardware-control/correlation/fcs_controller.h>

#include <hardware-control/interface/fcs_controller_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/safe_array.h>

#include <cstring>

namespace mavik {

namespace {

std::int16_t asShort(bool value) {
    return value ? 1 : 0;
}

// A one-dimensional byte array VARIANT's bytes; empty for anything else.
std::vector<std::uint8_t> bytesOf(const platform::Variant& value) {
    const platform::SafeArray* array = value.array();
    if (!array || array->dimensions() != 1 || array->lowerBound(0) != 0) {
        return {};
    }
    const auto bytes = array->data<std::uint8_t>();
    return {bytes.begin(), bytes.end()};
}

platform::Variant doublesVariant(const std::vector<double>& values) {
    if (values.empty()) {
        return {};
    }
    auto array = platform::SafeArray::create1D(platform::VarType::R8,
                                               static_cast<std::uint32_t>(values.size()));
    if (!array) {
        return {};
    }
    std::memcpy(array->data<double>().data(), values.data(), values.size() * sizeof(double));
    return platform::Variant(std::move(*array));
}

} // namespace

// ---- settings ---------------------------------------------------------------------------------

#define MAVIK_FCS_SETTING(Type, Name, Block)                                                       \
    Type CFcsController::Get##Name() {                                                             \
        platform::CriticalSectionLock guard(m_lock);                                               \
        return Block.Name;                                                                         \
    }                                                                                              \
    void CFcsController::Put##Name(Type value) {                                                   \
        platform::CriticalSectionLock guard(m_lock);                                               \
        Block.Name = value;                                                                        \
    }
MAVIK_FCS_SETTING(std::int32_t, WorkingDirection, m_settings)
MAVIK_FCS_SETTING(double, BleachTime, m_settings)
MAVIK_FCS_SETTING(double, MeasureTime, m_settings)
MAVIK_FCS_SETTING(std::int32_t, MeasureRepeatCount, m_settings)
MAVIK_FCS_SETTING(std::int16_t, Kinetics, m_settings)
MAVIK_FCS_SETTING(double, KineticsMeasureDuration, m_settings)
MAVIK_FCS_SETTING(std::int32_t, KineticsCount, m_settings)
MAVIK_FCS_SETTING(std::int32_t, KineticsType, m_settings)
MAVIK_FCS_SETTING(std::int16_t, BaseLineCorrection, m_settings)
MAVIK_FCS_SETTING(double, AutoCutPulseDensDevLevel, m_settings)
MAVIK_FCS_SETTING(double, AutoCutIntegrationTime, m_settings)
MAVIK_FCS_SETTING(double, CarrierReferencePositionX, m_carrier)
MAVIK_FCS_SETTING(double, CarrierReferencePositionY, m_carrier)
MAVIK_FCS_SETTING(std::int32_t, CarrierRows, m_carrier)
MAVIK_FCS_SETTING(std::int32_t, CarrierColumns, m_carrier)
MAVIK_FCS_SETTING(double, CarrierRowGap, m_carrier)
MAVIK_FCS_SETTING(double, CarrierColumnGap, m_carrier)
MAVIK_FCS_SETTING(std::int16_t, UsePosArrayInsteadOfCarrier, m_carrier)
#undef MAVIK_FCS_SETTING

// ---- list counts ------------------------------------------------------------------------------

template <class Record>
bool CFcsController::resizeList(std::vector<Record>& list, std::int32_t count) {
    // A count from another process never makes the program allocate without bound: the beam
    // path and the correlation list hold a handful of records.
    if (count < 0 || count > kMaxListRecords) {
        CKyrObject::ReportError("Low on memory");
        return false;
    }
    platform::CriticalSectionLock guard(m_lock);
    list.resize(static_cast<std::size_t>(count));
    return true;
}

#define MAVIK_FCS_COUNT(Name, List, After)                                                         \
    std::int32_t CFcsController::Get##Name() {                                                     \
        platform::CriticalSectionLock guard(m_lock);                                               \
        return static_cast<std::int32_t>(List.size());                                             \
    }                                                                                              \
    void CFcsController::Put##Name(std::int32_t count) {                                           \
        if (resizeList(List, count)) {                                                             \
            After;                                                                                 \
        }                                                                                          \
    }
MAVIK_FCS_COUNT(DetectorCount, m_detectors, (void)ApplyChannelFilters())
MAVIK_FCS_COUNT(AttenuatorCount, m_attenuators, ReapplyLighting())
MAVIK_FCS_COUNT(BeamSplitterCount, m_beamSplitters, (void)0)
MAVIK_FCS_COUNT(CollimatorCount, m_collimators, (void)0)
MAVIK_FCS_COUNT(CorrelationCount, m_correlations, (void)ApplyChannelFilters())
MAVIK_FCS_COUNT(ChannelFilterSetCount, m_channelFilters, (void)0)
#undef MAVIK_FCS_COUNT

// ---- indexed properties -----------------------------------------------------------------------

template <class Record, class Value, class Getter>
Value CFcsController::readRecord(const std::vector<Record>& list, std::int32_t index,
                                 const char* message, Getter getter) {
    {
        platform::CriticalSectionLock guard(m_lock);
        if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
            return getter(list[static_cast<std::size_t>(index)]);
        }
    }
    if (message) {
        CKyrObject::ReportError(message);
    }
    return Value{};
}

template <class Record, class Setter>
bool CFcsController::writeRecord(std::vector<Record>& list, std::int32_t index, const char* message,
                                 Setter setter) {
    {
        platform::CriticalSectionLock guard(m_lock);
        if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
            setter(list[static_cast<std::size_t>(index)]);
            return true;
        }
    }
    CKyrObject::ReportError(message);
    return false;
}

std::string CFcsController::GetDetectorPinholeName(std::int32_t index) {
    return readRecord<FcsDetectorRecord, std::string>(
        m_detectors, index, "Pinhole name request out of range",
        [](const FcsDetectorRecord& r) { return r.pinholeName; });
}

void CFcsController::PutDetectorPinholeName(std::int32_t index, std::string value) {
    if (writeRecord(m_detectors, index, "Set pinhole name out of range",
                    [&](FcsDetectorRecord& r) { r.pinholeName = value; })) {
        (void)ApplyPinhole(index);
    }
}

namespace {
// The pinhole fields 48-51 in DISPID order: diameter, X, Y, Z.
constexpr const char* kPinholeGetMessages[] = {
    "Pinhole diameter request out of range", "Pinhole X-position request out of range",
    "Pinhole y-position request out of range", "Pinhole z-position request out of range"};
constexpr const char* kPinholePutMessages[] = {
    "Set pinhole diameter out of range", "Set pinhole x-position out of range",
    "Set pinhole y-position out of range", "Set pinhole z-position out of range"};
double& pinholeField(FcsDetectorRecord& r, std::int32_t field) {
    switch (field) {
    case 1:
        return r.pinholeX;
    case 2:
        return r.pinholeY;
    case 3:
        return r.pinholeZ;
    default:
        return r.pinholeDiameter;
    }
}
} // namespace

double CFcsController::GetDetectorPinholeValue(std::int32_t index, std::int32_t field) {
    return readRecord<FcsDetectorRecord, double>(
        m_detectors, index, kPinholeGetMessages[field], [field](const FcsDetectorRecord& r) {
            return pinholeField(const_cast<FcsDetectorRecord&>(r), field);
        });
}

void CFcsController::PutDetectorPinholeValue(std::int32_t index, std::int32_t field, double value) {
    if (writeRecord(m_detectors, index, kPinholePutMessages[field],
                    [&](FcsDetectorRecord& r) { pinholeField(r, field) = value; })) {
        (void)ApplyPinhole(index);
    }
}

std::string CFcsController::GetDetectorFilter(std::int32_t index, bool filterName) {
    return readRecord<FcsDetectorRecord, std::string>(
        m_detectors, index,
        filterName ? "Filtername request out of range" : "Filterset request out of range",
        [filterName](const FcsDetectorRecord& r) {
            return filterName ? r.filterName : r.filterSetName;
        });
}

void CFcsController::PutDetectorFilter(std::int32_t index, bool filterName, std::string value) {
    if (writeRecord(
            m_detectors, index,
            filterName ? "Set filtername out of range" : "Set filterset position out of range",
            [&](FcsDetectorRecord& r) { (filterName ? r.filterName : r.filterSetName) = value; })) {
        (void)ApplyDetectorFilter(index);
        (void)ApplyChannelFilters();
    }
}

double CFcsController::GetAttenuatorValue(std::int32_t index, bool power) {
    return readRecord<FcsAttenuatorRecord, double>(
        m_attenuators, index,
        power ? "Attenuator power request out of range"
              : "Attenuator wavelength request out of range",
        [power](const FcsAttenuatorRecord& r) { return power ? r.relativePower : r.wavelength; });
}

void CFcsController::PutAttenuatorValue(std::int32_t index, bool power, double value) {
    if (writeRecord(
            m_attenuators, index,
            power ? "Set attenuator power out of range" : "Set attenuator wavelength out of range",
            [&](FcsAttenuatorRecord& r) { (power ? r.relativePower : r.wavelength) = value; })) {
        ReapplyLighting();
    }
}

std::int16_t CFcsController::GetAttenuatorAqcuire(std::int32_t index) {
    return readRecord<FcsAttenuatorRecord, std::int16_t>(
        m_attenuators, index, "Attenuator acquire request out of range",
        [](const FcsAttenuatorRecord& r) { return r.acquire; });
}

void CFcsController::PutAttenuatorAqcuire(std::int32_t index, std::int16_t value) {
    if (writeRecord(m_attenuators, index, "Set attenuator acquire out of range",
                    [&](FcsAttenuatorRecord& r) { r.acquire = value; })) {
        ReapplyLighting();
    }
}

std::string CFcsController::GetBeamSplitter(std::int32_t index, bool filter) {
    return readRecord<FcsBeamSplitterRecord, std::string>(
        m_beamSplitters, index,
        filter ? "Beam splitter filter request out of range"
               : "Beam splitter filter set request out of range",
        [filter](const FcsBeamSplitterRecord& r) {
            return filter ? r.filterName : r.filterSetName;
        });
}

void CFcsController::PutBeamSplitter(std::int32_t index, bool filter, std::string value) {
    if (writeRecord(
            m_beamSplitters, index,
            filter ? "Set beam splitter filter out of range"
                   : "Set beam splitter filter set out of range",
            [&](FcsBeamSplitterRecord& r) { (filter ? r.filterName : r.filterSetName) = value; })) {
        (void)ApplyBeamSplitter(index);
    }
}

std::string CFcsController::GetCollimatorName(std::int32_t index) {
    return readRecord<FcsCollimatorRecord, std::string>(
        m_collimators, index, "Collimator name request out of range",
        [](const FcsCollimatorRecord& r) { return r.name; });
}

void CFcsController::PutCollimatorName(std::int32_t index, std::string value) {
    if (writeRecord(m_collimators, index, "Set collimator name out of range",
                    [&](FcsCollimatorRecord& r) { r.name = value; })) {
        (void)ApplyCollimator(index);
    }
}

std::int32_t CFcsController::GetCollimatorPosition(std::int32_t index) {
    return readRecord<FcsCollimatorRecord, std::int32_t>(
        m_collimators, index, "Collimator position request out of range",
        [](const FcsCollimatorRecord& r) { return r.position; });
}

void CFcsController::PutCollimatorPosition(std::int32_t index, std::int32_t value) {
    if (writeRecord(m_collimators, index, "Set collimator position out of range",
                    [&](FcsCollimatorRecord& r) { r.position = value; })) {
        (void)ApplyCollimator(index);
    }
}

std::int32_t CFcsController::GetCorrelationChannel(std::int32_t index, bool channelB) {
    return readRecord<FcsCorrelationRecord, std::int32_t>(
        m_correlations, index,
        channelB ? "Correlation channel B request out of range"
                 : "Correlation channel A request out of range",
        [channelB](const FcsCorrelationRecord& r) { return channelB ? r.channelB : r.channelA; });
}

void CFcsController::PutCorrelationChannel(std::int32_t index, bool channelB, std::int32_t value) {
    (void)writeRecord(
        m_correlations, index,
        channelB ? "Correlation channel B out of range" : "Correlation channel A out of range",
        [&](FcsCorrelationRecord& r) { (channelB ? r.channelB : r.channelA) = value; });
    // Re-applied also after an out-of-range report.
    (void)ApplyChannelFilters();
}

std::string CFcsController::GetChannelFilterSet(std::int32_t index) {
    return readRecord<FcsChannelFilterRecord, std::string>(
        m_channelFilters, index, nullptr,
        [](const FcsChannelFilterRecord& r) { return r.filterSetName; });
}

void CFcsController::PutChannelFilterSet(std::int32_t index, std::string value) {
    if (writeRecord(m_channelFilters, index, "Set channel filterset position out of range",
                    [&](FcsChannelFilterRecord& r) { r.filterSetName = value; })) {
        (void)ApplyDetectorFilter(index);
    }
}

// ---- carrier arrays ---------------------------------------------------------------------------

platform::Variant CFcsController::GetSamplePositions() {
    std::vector<std::uint8_t> bytes;
    {
        platform::CriticalSectionLock guard(m_lock);
        bytes.resize(m_carrier.positions.size() * kFcsSamplePositionBytes);
        for (std::size_t i = 0; i < m_carrier.positions.size(); ++i) {
            const FcsSamplePosition& p = m_carrier.positions[i];
            std::uint8_t* out = bytes.data() + i * kFcsSamplePositionBytes;
            std::memcpy(out, &p.x, 8);
            std::memcpy(out + 8, &p.y, 8);
            std::memcpy(out + 16, &p.z, 8);
        }
    }
    if (bytes.empty()) {
        return {};
    }
    return platform::Variant(platform::SafeArray::fromBytes(bytes));
}

void CFcsController::PutSamplePositions(const platform::Variant& value) {
    const std::vector<std::uint8_t> bytes = bytesOf(value);
    std::vector<FcsSamplePosition> positions(bytes.size() / kFcsSamplePositionBytes);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::uint8_t* in = bytes.data() + i * kFcsSamplePositionBytes;
        std::memcpy(&positions[i].x, in, 8);
        std::memcpy(&positions[i].y, in + 8, 8);
        std::memcpy(&positions[i].z, in + 16, 8);
    }
    platform::CriticalSectionLock guard(m_lock);
    m_carrier.positions = std::move(positions);
}

platform::Variant CFcsController::GetSampleDistribution() {
    std::vector<std::uint8_t> bytes;
    {
        platform::CriticalSectionLock guard(m_lock);
        if (m_carrier.distribution.empty()) {
            return {};
        }
        bytes.resize(m_carrier.distribution.size() * 4);
        std::memcpy(bytes.data(), m_carrier.distribution.data(), bytes.size());
    }
    return platform::Variant(platform::SafeArray::fromBytes(bytes));
}

void CFcsController::PutSampleDistribution(const platform::Variant& value) {
    const std::vector<std::uint8_t> bytes = bytesOf(value);
    std::vector<std::int32_t> distribution(bytes.size() / 4);
    if (!distribution.empty()) {
        std::memcpy(distribution.data(), bytes.data(), distribution.size() * 4);
    }
    platform::CriticalSectionLock guard(m_lock);
    m_carrier.distribution = std::move(distribution);
}

// ---- methods ----------------------------------------------------------------------------------

std::int16_t CFcsController::StartMeasure() {
    return asShort(StartMeasurement(false));
}

std::int16_t CFcsController::StartMeasureOnePosition(std::int32_t /*position*/) {
    return asShort(StartMeasurement(true));
}

std::int16_t CFcsController::IsMeasureRunning() {
    return asShort(!IsMeasurementIdle());
}

std::int16_t CFcsController::MoveToMeasurePosition(std::int32_t position) {
    if (position < 0) {
        CKyrObject::ReportError("Invalid sample Position specified");
        return 0;
    }
    FcsCarrierSettings carrier;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
    {
        platform::CriticalSectionLock guard(m_lock);
        carrier = m_carrier;
        offsetX = m_offsetX;
        offsetY = m_offsetY;
        offsetZ = m_offsetZ;
    }
    if (carrier.UsePosArrayInsteadOfCarrier) {
        if (static_cast<std::size_t>(position) >= carrier.positions.size()) {
            CKyrObject::ReportError("Invalid sample Position specified");
            return 0;
        }
        const FcsSamplePosition& p = carrier.positions[static_cast<std::size_t>(position)];
        if (!MoveFocus(p.z + offsetZ)) {
            return 0;
        }
        return asShort(MoveStage(p.x + offsetX, p.y + offsetY));
    }
    std::int32_t row = 0;
    std::int32_t column = 0;
    if (!SampleIndexToRowColumn(position, row, column, false)) {
        CKyrObject::ReportError("Invalid sample Position specified");
        return 0;
    }
    const double x = carrier.CarrierReferencePositionX + carrier.CarrierColumnGap * column;
    const double y = carrier.CarrierReferencePositionY - carrier.CarrierRowGap * row;
    return asShort(MoveStage(x + offsetX, y + offsetY));
}

std::int16_t CFcsController::IsStageOrFocusBusy() {
    return asShort(m_flags.initializationRunning.load() || IsStageBusy() || IsFocusBusy());
}

void CFcsController::SetCountRateIntegrationTime(double seconds) {
    m_dataPath.SetCountRateIntegrationTime(seconds);
}

std::int16_t CFcsController::SetTempFilenameForRawData(const std::string& name,
                                                       std::int32_t /*maxFileSize*/) {
    platform::CriticalSectionLock guard(m_lock);
    m_tempRawName = name;
    return 1;
}

double CFcsController::GetMeasureProgress(std::int32_t* position, std::int32_t* repeat) {
    platform::CriticalSectionLock guard(m_lock);
    const FcsPhaseCounters& c = m_dataPath.Counters();
    if (position) {
        *position = c.progressPosition;
    }
    if (repeat) {
        *repeat = c.progressRepeat;
    }
    if (m_working.MeasureTime < 1e-20) {
        return 0.0;
    }
    const double fraction = static_cast<double>(c.measuredTicks) / kClock / m_working.MeasureTime;
    return fraction > 1.0 ? 1.0 : fraction < 0.0 ? 0.0 : fraction;
}

std::int16_t CFcsController::ActualizeBuffers() {
    return asShort(m_dataPath.ActualizeBuffers());
}

std::int16_t CFcsController::IsPinholeAdjustRunning() {
    return asShort(m_flags.PinholeActive());
}

std::int32_t CFcsController::GetPinholeAdjustProgress() {
    platform::CriticalSectionLock guard(m_lock);
    return static_cast<std::int32_t>(m_pinholeResults.size());
}

platform::Variant CFcsController::GetPinholeAdjustData() {
    platform::CriticalSectionLock guard(m_lock);
    return doublesVariant(m_pinholeResults);
}

std::int16_t CFcsController::IsZScanRunning() {
    return asShort(m_flags.ZScanActive());
}

std::int32_t CFcsController::GetZScanProgress() {
    platform::CriticalSectionLock guard(m_lock);
    return static_cast<std::int32_t>(m_zScanResults.size());
}

platform::Variant CFcsController::GetZScanData() {
    platform::CriticalSectionLock guard(m_lock);
    return doublesVariant(m_zScanResults);
}

std::int16_t CFcsController::GetCurrentStagePosition(double& x, double& y) {
    return asShort(ReadStagePosition(x, y));
}

std::int16_t CFcsController::MoveStageToPosition(double x, double y) {
    return asShort(MoveStage(x, y));
}

std::int16_t CFcsController::UnlockStageDrives(std::int16_t unlock) {
    return asShort(LockStageDrives(unlock != 0));
}

std::int16_t CFcsController::GetCurrentFocusPosition(double& z) {
    return asShort(ReadFocusPosition(z));
}

std::int16_t CFcsController::MoveFocusToPosition(double z) {
    return asShort(MoveFocus(z));
}

std::int16_t CFcsController::SwitchCameraMirror(std::int16_t cameraPosition) {
    if (cameraPosition == 0) {
        RequestLighting(false);
        return asShort(SetCameraMirror(0));
    }
    const bool switched = SetCameraMirror(cameraPosition);
    if (switched) {
        RequestLighting(true);
    }
    return asShort(switched);
}

std::int16_t CFcsController::DisableLighting(std::int16_t disable) {
    SetLightingDisabled(disable != 0);
    return 1;
}

void CFcsController::MoveDuringMeasure(std::int16_t move, std::int32_t speedIndex, double distance,
                                       std::int16_t alongY) {
    platform::CriticalSectionLock guard(m_lock);
    m_moveDuringMeasure = move != 0;
    m_moveSpeedIndex = speedIndex;
    m_moveDistance = distance;
    m_moveAlongY = alongY != 0;
}

void CFcsController::SetRawDataSaveParams(std::int32_t files, const std::string& baseFileName,
                                          const std::string& directory) {
    m_rawFile.SetAllowedFolder(m_services.rawDataFolder);
    m_rawFile.SetRawDataSaveParams(files, baseFileName, directory);
}

double CFcsController::GetStageSpeed(std::int32_t index) {
    DeviceHandle<IStageRole> stage = stageOrReport();
    return stage ? stage->GetMotorSpeed(index) * 1e-6 : -1.0;
}

std::int16_t CFcsController::IsObjectiveRevolverInImmedPos() {
    auto revolver =
        m_services.devices->FindFirst<IObjectiveRevolverRole>(BootSlot::ObjectiveRevolvers);
    return asShort(revolver && revolver->ReadPosition() == 0);
}

double CFcsController::GetTimeLeft() {
    platform::CriticalSectionLock guard(m_lock);
    const std::int64_t left = m_dataPath.Counters().ticksLeft;
    return left < 0 ? 0.0 : static_cast<double>(left) / kClock;
}

std::int16_t CFcsController::SetCollimatorDefaultPosition(const std::string& name,
                                                          std::int32_t value) {
    DeviceHandle<ICollimatorRole> collimator = named<ICollimatorRole>(BootSlot::Collimators, name);
    if (!collimator) {
        return 0;
    }
    (void)collimator->SetDefaultPosition(value);
    return 1;
}

std::int32_t CFcsController::GetCollimatorDefaultPosition(const std::string& name) {
    DeviceHandle<ICollimatorRole> collimator = named<ICollimatorRole>(BootSlot::Collimators, name);
    return collimator ? collimator->_lValueDef() : -1;
}

std::int16_t CFcsController::SetCalibrationOffset(double x, double y, double z) {
    {
        platform::CriticalSectionLock guard(m_lock);
        m_offsetX = x;
        m_offsetY = y;
        m_offsetZ = z;
    }
    IFcsSystem* system = m_services.system.get();
    if (!system || !system->HasSystemInfo()) {
        return 0;
    }
    bool stored = system->SetCalibrationOffset('x', x);
    stored = system->SetCalibrationOffset('y', y) && stored;
    stored = system->SetCalibrationOffset('z', z) && stored;
    return stored ? -1 : 0;
}

std::int16_t CFcsController::GetCalibrationOffset(double& x, double& y, double& z) {
    platform::CriticalSectionLock guard(m_lock);
    x = m_offsetX;
    y = m_offsetY;
    z = m_offsetZ;
    return -1;
}

// ---- the dispatch map -------------------------------------------------------------------------

const platform::DispatchMap& CFcsController::dispatchMap() {
    using I = IFcsController;
    using C = CFcsController;
    using platform::bind;
    using platform::bindProperty;
    using S = std::int16_t;
    using L = std::int32_t;
    const auto indexed = [](auto get, auto put) { return std::pair{get, put}; };
    (void)indexed;
    static const platform::DispatchMap map(
        "IFcsController",
        {
            bindProperty<I::WorkingDirection>(&C::GetWorkingDirection, &C::PutWorkingDirection),
            bindProperty<I::BleachTime>(&C::GetBleachTime, &C::PutBleachTime),
            bindProperty<I::MeasureTime>(&C::GetMeasureTime, &C::PutMeasureTime),
            bindProperty<I::MeasureRepeatCount>(&C::GetMeasureRepeatCount,
                                                &C::PutMeasureRepeatCount),
            bindProperty<I::Kinetics>(&C::GetKinetics, &C::PutKinetics),
            bindProperty<I::KineticsMeasureDuration>(&C::GetKineticsMeasureDuration,
                                                     &C::PutKineticsMeasureDuration),
            bindProperty<I::KineticsCount>(&C::GetKineticsCount, &C::PutKineticsCount),
            bindProperty<I::KineticsType>(&C::GetKineticsType, &C::PutKineticsType),
            bindProperty<I::BaseLineCorrection>(&C::GetBaseLineCorrection,
                                                &C::PutBaseLineCorrection),
            bindProperty<I::AutoCutPulseDensDevLevel>(&C::GetAutoCutPulseDensDevLevel,
                                                      &C::PutAutoCutPulseDensDevLevel),
            bindProperty<I::AutoCutIntegrationTime>(&C::GetAutoCutIntegrationTime,
                                                    &C::PutAutoCutIntegrationTime),
            bindProperty<I::DetectorCount>(&C::GetDetectorCount, &C::PutDetectorCount),
            bindProperty<I::AttenuatorCount>(&C::GetAttenuatorCount, &C::PutAttenuatorCount),
            bindProperty<I::BeamSplitterCount>(&C::GetBeamSplitterCount, &C::PutBeamSplitterCount),
            bindProperty<I::CollimatorCount>(&C::GetCollimatorCount, &C::PutCollimatorCount),
            bindProperty<I::CarrierReferencePositionX>(&C::GetCarrierReferencePositionX,
                                                       &C::PutCarrierReferencePositionX),
            bindProperty<I::CarrierReferencePositionY>(&C::GetCarrierReferencePositionY,
                                                       &C::PutCarrierReferencePositionY),
            bindProperty<I::CarrierRows>(&C::GetCarrierRows, &C::PutCarrierRows),
            bindProperty<I::CarrierColumns>(&C::GetCarrierColumns, &C::PutCarrierColumns),
            bindProperty<I::CarrierRowGap>(&C::GetCarrierRowGap, &C::PutCarrierRowGap),
            bindProperty<I::CarrierColumnGap>(&C::GetCarrierColumnGap, &C::PutCarrierColumnGap),
            bindProperty<I::UsePosArrayInsteadOfCarrier>(&C::GetUsePosArrayInsteadOfCarrier,
                                                         &C::PutUsePosArrayInsteadOfCarrier),
            bindProperty<I::SamplePositions>(&C::GetSamplePositions, &C::PutSamplePositions),
            bindProperty<I::SampleDistribution>(&C::GetSampleDistribution,
                                                &C::PutSampleDistribution),
            bindProperty<I::CorrelationCount>(&C::GetCorrelationCount, &C::PutCorrelationCount),
            bind<I::StartMeasure>(&C::StartMeasure),
            bind<I::StartMeasureOnePosition>(&C::StartMeasureOnePosition),
            bind<I::StopMeasure>(&C::StopOperations),
            bind<I::IsMeasureRunning>(&C::IsMeasureRunning),
            bind<I::MoveToMeasurePosition>(&C::MoveToMeasurePosition),
            bind<I::IsStageOrFocusBusy>(&C::IsStageOrFocusBusy),
            bind<I::EnableCountRateDetection>([](C& c, L channel, S enable) {
                return asShort(c.m_display.EnableCountRateDetection(channel, enable != 0));
            }),
            bind<I::SetCountRateIntegrationTime>(&C::SetCountRateIntegrationTime),
            bind<I::GetAverageCountRate>(
                [](C& c, L channel) { return c.m_display.GetAverageCountRate(channel); }),
            bind<I::SetCountRateBuffer>([](C& c, L ch, L pos, L rep, L size, std::string x,
                                           std::string y, std::string usage) {
                return asShort(c.m_dataPath.SetBuffer(FcsBufferKind::CountRate, ch, pos, rep, size,
                                                      x, y, usage));
            }),
            bind<I::SetCountRateHistogramBuffer>([](C& c, L ch, L pos, L rep, L size, std::string x,
                                                    std::string y, std::string usage) {
                return asShort(c.m_dataPath.SetBuffer(FcsBufferKind::CountRateHistogram, ch, pos,
                                                      rep, size, x, y, usage));
            }),
            bind<I::SetPulseDensityHistogramBuffer>([](C& c, L ch, L pos, L rep, L size,
                                                       std::string x, std::string y,
                                                       std::string usage) {
                return asShort(c.m_dataPath.SetBuffer(FcsBufferKind::PulseDensityHistogram, ch, pos,
                                                      rep, size, x, y, usage));
            }),
            bind<I::GetCorrelationBufferSize>(
                [](C& c) { return c.m_dataPath.GetCorrelationBufferSize(); }),
            bind<I::SetCorrelationBuffer>([](C& c, L ch, L pos, L rep, L size, std::string x,
                                             std::string y, std::string usage) {
                return asShort(c.m_dataPath.SetBuffer(FcsBufferKind::Correlation, ch, pos, rep,
                                                      size, x, y, usage));
            }),
            bind<I::SetTempFilenameForRawData>(&C::SetTempFilenameForRawData),
            bind<I::GetMeasureProgress>([](C& c, L& position, L& repeat) {
                return c.GetMeasureProgress(&position, &repeat);
            }),
            bind<I::ActualizeBuffers>(&C::ActualizeBuffers),
            bind<I::StartPinholeAdjust>([](C& c, L channel, std::string axis, double diameter,
                                           double start, double step, L positions) {
                return asShort(
                    c.StartPinholeAdjust(channel, axis, diameter, start, step, positions));
            }),
            bind<I::IsPinholeAdjustRunning>(&C::IsPinholeAdjustRunning),
            bind<I::GetPinholeAdjustProgress>(&C::GetPinholeAdjustProgress),
            bind<I::GetPinholeAdjustData>(&C::GetPinholeAdjustData),
            bindProperty<I::DetectorPinholeName>(&C::GetDetectorPinholeName,
                                                 &C::PutDetectorPinholeName),
            bindProperty<I::DetectorPinholeDiameter>(
                [](C& c, L i) { return c.GetDetectorPinholeValue(i, 0); },
                [](C& c, L i, double v) { c.PutDetectorPinholeValue(i, 0, v); }),
            bindProperty<I::DetectorPinholePositionX>(
                [](C& c, L i) { return c.GetDetectorPinholeValue(i, 1); },
                [](C& c, L i, double v) { c.PutDetectorPinholeValue(i, 1, v); }),
            bindProperty<I::DetectorPinholePositionY>(
                [](C& c, L i) { return c.GetDetectorPinholeValue(i, 2); },
                [](C& c, L i, double v) { c.PutDetectorPinholeValue(i, 2, v); }),
            bindProperty<I::DetectorPinholePositionZ>(
                [](C& c, L i) { return c.GetDetectorPinholeValue(i, 3); },
                [](C& c, L i, double v) { c.PutDetectorPinholeValue(i, 3, v); }),
            bindProperty<I::DetectorFilterSet>(
                [](C& c, L i) { return c.GetDetectorFilter(i, false); },
                [](C& c, L i, std::string v) { c.PutDetectorFilter(i, false, std::move(v)); }),
            bindProperty<I::DetectorFilterName>(
                [](C& c, L i) { return c.GetDetectorFilter(i, true); },
                [](C& c, L i, std::string v) { c.PutDetectorFilter(i, true, std::move(v)); }),
            bindProperty<I::AttenuatorWavelength>(
                [](C& c, L i) { return c.GetAttenuatorValue(i, false); },
                [](C& c, L i, double v) { c.PutAttenuatorValue(i, false, v); }),
            bindProperty<I::AttenuatorRelativePower>(
                [](C& c, L i) { return c.GetAttenuatorValue(i, true); },
                [](C& c, L i, double v) { c.PutAttenuatorValue(i, true, v); }),
            bindProperty<I::AttenuatorAqcuire>(&C::GetAttenuatorAqcuire, &C::PutAttenuatorAqcuire),
            bindProperty<I::BeamSplitterFilterSet>(
                [](C& c, L i) { return c.GetBeamSplitter(i, false); },
                [](C& c, L i, std::string v) { c.PutBeamSplitter(i, false, std::move(v)); }),
            bindProperty<I::BeamSplitterFilter>(
                [](C& c, L i) { return c.GetBeamSplitter(i, true); },
                [](C& c, L i, std::string v) { c.PutBeamSplitter(i, true, std::move(v)); }),
            bindProperty<I::CollimatorName>(&C::GetCollimatorName, &C::PutCollimatorName),
            bindProperty<I::CollimatorPosition>(&C::GetCollimatorPosition,
                                                &C::PutCollimatorPosition),
            bindProperty<I::CorrelationChannelA>(
                [](C& c, L i) { return c.GetCorrelationChannel(i, false); },
                [](C& c, L i, L v) { c.PutCorrelationChannel(i, false, v); }),
            bindProperty<I::CorrelationChannelB>(
                [](C& c, L i) { return c.GetCorrelationChannel(i, true); },
                [](C& c, L i, L v) { c.PutCorrelationChannel(i, true, v); }),
            bind<I::IsStageInitialized>(
                [](C& c) { return asShort(c.m_flags.stageInitialized.load()); }),
            bind<I::IsFocusInitialized>(
                [](C& c) { return asShort(c.m_flags.focusInitialized.load()); }),
            bind<I::StartInitializeStage>([](C& c) { return asShort(c.StartInitializeStage()); }),
            bind<I::StartInitializeFocus>([](C& c) { return asShort(c.StartInitializeFocus()); }),
            bind<I::AbortInitializeStage>(&C::AbortInitializeStage),
            bind<I::AbortInitializeFocus>(&C::AbortInitializeFocus),
            bind<I::SetCountRateAverageTime>(
                [](C& c, double time) { c.m_display.SetCountRateAverageTime(time); }),
            bind<I::GetCurrentStagePosition>(&C::GetCurrentStagePosition),
            bind<I::MoveStageToPosition>(&C::MoveStageToPosition),
            bind<I::UnlockStageDrives>(&C::UnlockStageDrives),
            bind<I::IsStageBusy>([](C& c) { return asShort(c.IsStageBusy()); }),
            bind<I::GetCurrentFocusPosition>(&C::GetCurrentFocusPosition),
            bind<I::MoveFocusToPosition>(&C::MoveFocusToPosition),
            bind<I::IsFocusBusy>([](C& c) { return asShort(c.IsFocusBusy()); }),
            bind<I::SwitchCameraMirror>(&C::SwitchCameraMirror),
            bind<I::GetMeasureState>([](C& c) { return std::int32_t{c.GetMeasureState()}; }),
            bind<I::DisableLighting>(&C::DisableLighting),
            bindProperty<I::ChannelFilterSetCount>(&C::GetChannelFilterSetCount,
                                                   &C::PutChannelFilterSetCount),
            bindProperty<I::ChannelFilterSet>(&C::GetChannelFilterSet, &C::PutChannelFilterSet),
            bind<I::EnableCorrelationDisplay>([](C& c, L channel, S enable) {
                return asShort(c.m_display.EnableCorrelationDisplay(channel, enable != 0));
            }),
            bind<I::EnableCountsPerMoleculeDisplay>([](C& c, L channel, S enable) {
                return asShort(c.m_display.EnableCountsPerMoleculeDisplay(channel, enable != 0));
            }),
            bind<I::EnableCrossCorrelationDisplay>([](C& c, L a, L b, S enable) {
                return asShort(c.m_display.EnableCrossCorrelationDisplay(a, b, enable != 0));
            }),
            bind<I::GetAverageCorrelation>(
                [](C& c, L channel) { return c.m_display.GetAverageCorrelation(channel); }),
            bind<I::GetAverageCountsPerMolecule>(
                [](C& c, L channel) { return c.m_display.GetAverageCountsPerMolecule(channel); }),
            bind<I::GetAverageCrossCorrelation>(
                [](C& c, L a, L b) { return c.m_display.GetAverageCrossCorrelation(a, b); }),
            bind<I::MoveDuringMeasure>(&C::MoveDuringMeasure),
            bind<I::SetRawDataSaveParams>(&C::SetRawDataSaveParams),
            bind<I::GetStageSpeed>(&C::GetStageSpeed),
            bind<I::StartZScan>([](C& c, L channel, L positions, double start, double end) {
                return asShort(c.StartZScan(channel, positions, start, end));
            }),
            bind<I::IsZScanRunning>(&C::IsZScanRunning),
            bind<I::GetZScanProgress>(&C::GetZScanProgress),
            bind<I::GetZScanData>(&C::GetZScanData),
            bind<I::IsHardwareBusy>([](C& c) { return asShort(c.CollectBusyHardware(nullptr)); }),
            bind<I::IsLightpathBusy>([](C& c) { return asShort(c.CollectBusyLightPath(nullptr)); }),
            bind<I::IsHardwareOk>([](C& c) { return asShort(c.CheckHardwareOk()); }),
            bind<I::FocusToWorkPosition>(
                [](C& c) { return asShort(c.MoveFocusToLoadOrWork(true)); }),
            bind<I::FocusToLoadPosition>(
                [](C& c) { return asShort(c.MoveFocusToLoadOrWork(false)); }),
            bind<I::GetTimeLeft>(&C::GetTimeLeft),
            bind<I::SetCollimatorDefaultPosition>(&C::SetCollimatorDefaultPosition),
            bind<I::GetCollimatorDefaultPosition>(&C::GetCollimatorDefaultPosition),
            bind<I::IsObjectiveRevolverInImmedPos>(&C::IsObjectiveRevolverInImmedPos),
            bind<I::GetSystemState>([](C& c) { return c.GetSystemState(); }),
            bind<I::SetCalibrationOffset>(&C::SetCalibrationOffset),
            bind<I::GetCalibrationOffset>(&C::GetCalibrationOffset),
        });
    return map;
}

} // namespace mavik
