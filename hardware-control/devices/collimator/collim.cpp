// One collimator and its optimal position.
#include <hardware-control/devices/collimator/collim.h>

#include <hardware-control/devices/photo_detector/photo_detectors_coll.h>
#include <hardware-control/devices/pinhole/pinhole.h>
#include <hardware-control/devices/servo/servo.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/hardware_types.h>

#include <platform/base/cformat.h>
#include <platform/base/strings.h>

#include <algorithm>
#include <cmath>

namespace mavik {

namespace {
// Drives one collimator lens through its servo and works out where the lens should stand for the
// current objective, filters and laser lines. The constructor reads the database record, and Init
// checks the servo, shifts its calibration and picks the wavelength band, so Init has to run
// before an optimal position is asked for. OptimalPosition gets the recording from buildTracks,
// lets shift turn line and detection band into a lens position, and averages the results. The
// optimisation records and their unavailable flag are shared through CollimatorFamilyData.
constexpr const char* kFileName = "FileName";
constexpr const char* kFocalLength = "f Coll";
constexpr const char* kDefault = "Default";
constexpr const char* kCaption = "Collimator Optimization";

// Band limits (nm, exclusive) between the ultraviolet, visible and infrared collimators.
constexpr std::int32_t kUltravioletTop = 385;
// With strict comparisons on both sides the visible band takes 387 to 648 nm and the infrared band
// starts at 651 nm.
constexpr std::int32_t kVisibleBottom = 386;
constexpr std::int32_t kVisibleTop = 649;
constexpr std::int32_t kInfraredBottom = 650;
// Lines from here on take the line value alone: their detection is not in the data.
constexpr std::int32_t kLongLines = 650;
// The two default focal lengths stand in when the stored one is below kLeastFocalLength, which
// also keeps the division in shift away from zero.
constexpr double kDefaultCollimatorFocalLength = 22.0;
constexpr double kDefaultPinholeFocalLength = 160.0;
constexpr double kLeastFocalLength = 0.01;
constexpr std::int32_t kShortPassLower = 350;
constexpr std::int32_t kLongPassUpper = 750;
constexpr std::size_t kMostLinesPerTrack = 8;

// An unknown hardware type gives 0, which matches no case in prepareOptimisation, so the band
// limits then stay as they were.
std::int32_t bandCodeOf(std::int32_t hardwareType) {
    switch (hardwareType) {
    case hwtype::kCollimatorUv:
        return CCollim::eUltraviolet;
    case hwtype::kCollimatorVis:
        return CCollim::eVisible;
    case hwtype::kCollimatorIr:
        return CCollim::eInfrared;
    case hwtype::kCollimatorNir:
        return CCollim::eNearInfrared;
    default:
        return 0;
    }
}

// The scan controller's recording as the optimisation reads it; a test's root files a stand-in
// under the controller's name.
DeviceHandle<ICollimatorScanSetup> findScanSetup() {
    return RoleOf<ICollimatorScanSetup>(FindAttachedDevice(BootSlot::ScanController));
}

// Channel 1 looks up "PH1". The result is empty when the device is missing or is not a CPinhole,
// and callers test for that.
platform::ComPtr<CPinhole> findPinhole(std::int32_t channel) {
    return platform::ComPtr<CPinhole>(dynamic_cast<CPinhole*>(
        FindDevice(TableOf(BootSlot::Pinholes), platform::formatC("PH%d", channel))));
}
} // namespace

CCollim::CCollim(std::int32_t hardwareType, std::shared_ptr<CollimatorFamilyData> data)
    : CCollimOle("CCollim"), m_data(std::move(data)) {
    m_hardwareType = hardwareType;
    m_bandCode = bandCodeOf(hardwareType);
    ReadFieldsData();
}

void CCollim::ReadFieldsData() {
    ReadStringField(m_name, column::kIdAvailable);
    m_name = std::string(platform::trim(m_name));
    // A record without a name ends the reading here, and the remaining fields keep their initial
    // values.
    if (m_name.empty())
        return;
    ReadStringField(m_statusText, column::kStatus);
    CheckDummyStatus();
    ReadStringField(m_servoName, column::kControl);
    ReadStringField(m_summary, column::kSummary);
    ReadStringField(m_fileName, kFileName);
    // The file name belongs to the whole family: each collimator whose record names one overwrites
    // it, so the last one read decides.
    if (!m_fileName.empty() && m_data)
        m_data->fileName = m_fileName;
    ReadDoubleField(m_focalLength, kFocalLength);
    ReadLongField(m_default, kDefault);
}

// Looked up anew at each call and not cached, so callers must expect null whenever no servo is
// named or the named one cannot be found.
platform::ComPtr<CServoColl> CCollim::servo() const {
    if (m_servoName.empty())
        return nullptr;
    return platform::ComPtr<CServoColl>(
        dynamic_cast<CServoColl*>(FindDevice(TableOf(BootSlot::Servos), m_servoName)));
}

// The same servo as its concrete class, which Init needs for the calibration and _bReboot for the
// immediate move.
CServo* CCollim::concreteServo() const {
    return dynamic_cast<CServo*>(FindDevice(TableOf(BootSlot::Servos), m_servoName));
}

bool CCollim::Init() {
    auto lens = servo();
    // Set before the servo is tried, so the early return below leaves the collimator marked
    // inaccessible.
    SetStatusText("inaccessible");
    double position = 0.0;
    if (!lens || !lens->ReadPosition(position)) {
        ReportError("Servo " + m_name + " for collimator not available");
        return false;
    }
    // Only the first Init takes a busy servo for a fault. A later one reports it connected even if
    // the lens is moving.
    if (m_firstInit && lens->IsBusy())
        ReportError("Servo for collimator " + m_name +
                    " in abnormal state (probably not available)");
    else
        SetStatusText("connected");
    m_firstInit = false;

    // The standard position becomes position 0 of the lens.
    if (CServo* calibrated = concreteServo()) {
        // a0 is the position of value 0 and a1 the travel per value step. For the default value to
        // lie at position 0, the offset must be -a1 * default. With a step of 0.01 and a default
        // of 500 that is -5, so value 500 lands at -5 + 5 = 0.
        const double a0 = calibrated->PositionOfValue(0);
        const double a1 = calibrated->PositionOfValue(1) - a0;
        // The offset is rewritten only if it is off by more than half a step, so a repeated Init
        // leaves a servo that is already shifted alone.
        if (std::fabs(a1 * -m_default - a0) > std::fabs(a1 * 0.5)) {
            calibrated->SetCalibrationOffset(a1 * -m_default);
            // The limits are positions too, so they are recomputed after the offset has changed.
            // Doing this first would keep them in the old frame.
            calibrated->WriteUpperLimit(calibrated->PositionOfValue(calibrated->ReadMaxValue()));
            calibrated->WriteLowerLimit(calibrated->PositionOfValue(calibrated->ReadMinValue()));
        }
    }
    if (!FindDevice(TableOf(BootSlot::ObjectiveRevolvers), CObjRevColl::kRevolverName)) {
        ReportError("no pointer to objective revolver data");
        return false;
    }
    if (!m_fileName.empty())
        prepareOptimisation();
    return lens->WriteValue(m_default);
}

void CCollim::prepareOptimisation() {
    // The test for an empty list also protects the call to front() below.
    if (m_data->unavailable || m_data->records.empty())
        return;
    const CollimatorOptimisationRecord& first = m_data->records.front();
    switch (m_bandCode) {
    case eUltraviolet:
        // The outer ends of the spectrum come from the first record: its first wavelength bounds
        // the ultraviolet band and its last one the infrared band. Both bounds are themselves
        // excluded later.
        m_bandLow = first.first;
        m_bandHigh = kUltravioletTop;
        break;
    case eVisible:
        m_bandLow = kVisibleBottom;
        m_bandHigh = kVisibleTop;
        break;
    case eNearInfrared:
    case eInfrared: // the infrared collimator takes the lines of the near infrared
        m_bandLow = kInfraredBottom;
        m_bandHigh = first.last;
        break;
    default:
        break;
    }
}

bool CCollim::_bReboot() {
    auto lens = servo();
    if (!lens)
        return false;
    // Kept in a variable so that the dummy's move below happens even after a failed reboot. The
    // default value, in contrast, is written only if the reboot succeeded.
    const bool rebooted = lens->Reboot();
    if (IsDummy())
        if (CServo* calibrated = concreteServo())
            (void)calibrated->MoveNow(_lValueMin());
    return rebooted && lens->WriteValue(m_default);
}

bool CCollim::_bIsBusy() {
    auto lens = servo();
    // A servo that has reported an error counts as not busy, so waiting for the collimator does
    // not hang on a failed drive.
    return lens && lens->GetLastErrorCode() == 0 && lens->IsBusy();
}

bool CCollim::_GetbPosition(double& position) {
    auto lens = servo();
    return lens && lens->ReadPosition(position);
}

// Despite its name this overload moves the lens. The one taking a reference reads the position.
bool CCollim::_GetbPosition(double position) {
    auto lens = servo();
    return lens && lens->WritePosition(position);
}

// This overload writes as well, in value steps instead of positions.
bool CCollim::_GetbValue(std::int32_t value) {
    auto lens = servo();
    return lens && lens->WriteValue(value);
}

bool CCollim::_GetbValue(std::int32_t& value) {
    auto lens = servo();
    // Reads the target value, so during a move this already gives the destination, while
    // _GetbPosition asks for the position.
    return lens && lens->ReadTargetValue(value);
}

std::int32_t CCollim::_lValueMax() {
    auto lens = servo();
    return lens ? lens->ReadMaxValue() : 0;
}

std::int32_t CCollim::_lValueMin() {
    auto lens = servo();
    return lens ? lens->ReadMinValue() : 0;
}

void CCollim::_lValue(std::int32_t v) {
    if (auto lens = servo())
        (void)lens->WriteValue(v);
}

std::int32_t CCollim::_lValue() {
    std::int32_t value = 0;
    auto lens = servo();
    if (!lens || !lens->ReadTargetValue(value))
        return 0;
    return value;
}

double CCollim::_dPosition() {
    double position = 0.0;
    auto lens = servo();
    // A missing servo or a failed read gives 0.0, which is also the standard position. Callers
    // that must tell these apart should use _GetbPosition, which reports success.
    if (!lens || !lens->ReadPosition(position))
        return 0.0;
    return position;
}

void CCollim::_dPosition(double p) {
    if (auto lens = servo())
        (void)lens->WritePosition(p);
}

std::string CCollim::_ServoName() {
    auto lens = servo();
    return lens ? lens->GetName() : std::string();
}

double CCollim::ReadServoMinPosition() {
    auto lens = servo();
    return lens ? lens->ReadMinPosition() : 0.0;
}

double CCollim::ReadServoMaxPosition() {
    auto lens = servo();
    return lens ? lens->ReadMaxPosition() : 0.0;
}

bool CCollim::SetDefaultPosition(std::int32_t value) {
    // The new default takes effect in memory even if the record cannot be opened. The servo's
    // calibration offset still belongs to the former default until Init runs again.
    m_default = value;
    if (OpenObjectRecord(m_name) == 1)
        (void)WriteLongField(kDefault, value);
    CloseRecordset();
    auto lens = servo();
    return lens && lens->WriteValue(value);
}

// ---- the optimal position ----

void CCollim::warn(const std::string& text) {
    if (m_data && m_data->warn)
        m_data->warn(text);
    else
        ReportError(std::string(kCaption) + ": " + text);
}

// Collects the active channels and lines of each track and finds the record for the current
// objective. False means no position can be computed. The record points into the shared list, so
// it must not be kept across a reload.
bool CCollim::buildTracks(std::vector<Track>& tracks, const CollimatorOptimisationRecord*& record) {
    tracks.clear();
    record = nullptr;
    if (m_fileName.empty() || m_data->unavailable)
        return false;
    ObjectiveOptics objective;
    auto revolver = FindObjectiveRevolver();
    if (!revolver || !revolver->CurrentObjective(objective)) {
        ReportError("No pointer to objective data");
        return false;
    }
    const std::string section = "[" + objective.potentialId + "]";
    // Searched from the back, so if a section occurs twice the later record wins.
    for (auto it = m_data->records.rbegin(); it != m_data->records.rend(); ++it)
        if (it->section == section) {
            record = &*it;
            break;
        }
    if (!record) {
        ReportError("For objective " + objective.name +
                    " no optimization data available: move collimator in standard position");
        return false;
    }
    auto setup = findScanSetup();
    std::vector<CollimatorTrack> recording;
    if (!setup || !setup->CurrentTracks(recording))
        return false;

    for (const CollimatorTrack& source : recording) {
        Track track;
        for (std::int32_t j = 1; j <= kChannels; ++j) {
            const std::string channelName = platform::formatC("Ch%d", j);
            auto detection = std::find_if(source.detection.begin(), source.detection.end(),
                                          [&](const CollimatorTrack::Detection& d) {
                                              return platform::equalsNoCase(d.name, channelName);
                                          });
            if (detection == source.detection.end() || !detection->active)
                continue;
            // Channels are numbered from 1 in names, "Ch1" and "EF1", but from 0 in the array.
            Channel& channel = track.channels[j - 1];
            channel.active = true;
            FilterOptics filter;
            auto wheel =
                FindRole<IFilterSetRole>(BootSlot::FilterSets, platform::formatC("EF%d", j));
            // A missing wheel or an unknown filter gives up the whole calculation, not just this
            // channel.
            if (!wheel || !wheel->FindFilter(detection->emissionFilter, filter))
                return false;
            if (filter.name.empty()) {
                warn("No valid filter name " + filter.name);
                return false;
            }
            if (platform::equalsNoCase(filter.name, "None"))
                continue; // the band (0, 0)
            const std::string kind = filter.name.substr(0, 2);
            // Filters open at one end get a fixed limit there. A KP filter with upper limit 650
            // covers 350 to 650, and an LP filter with lower limit 590 covers 590 to 750.
            channel.lower = kind == "KP" ? kShortPassLower : filter.lowerWavelength;
            channel.upper = kind == "LP" ? kLongPassUpper : filter.upperWavelength;
        }
        for (const auto& line : source.illumination) {
            if (track.wavelengths.size() == kMostLinesPerTrack)
                break;
            // The fraction is cut off, so 632.8 becomes 632. The finite check must come first,
            // because converting NaN or infinity to an integer is undefined.
            if (line.active && std::isfinite(line.wavelength))
                track.wavelengths.push_back(static_cast<std::int32_t>(line.wavelength));
        }
        // A track without lines is reported but still added, so that track indexes keep matching
        // the selection passed to OptimalPosition.
        if (track.wavelengths.empty())
            ReportError("Warning: No active excitation line in track ");
        // OptimalPosition compares each line with its successor and depends on this ascending
        // order.
        std::sort(track.wavelengths.begin(), track.wavelengths.end());
        tracks.push_back(track);
    }
    return true;
}

// Gives the lens position for one line and one detection band, or nothing if the record lacks
// either value. For channel 1 it also adds to the pinhole sums, so the caller must clear them
// beforehand.
std::optional<double> CCollim::shift(const CollimatorOptimisationRecord& record, std::int32_t w,
                                     std::int32_t channel, std::int32_t lower, std::int32_t upper) {
    const auto line = record.LineValue(w);
    const auto band =
        lower == 0 && upper == 0 ? record.BandValue(w) : record.BandMean(lower, upper);
    if (!line || !band)
        return std::nullopt;
    double e = *band;
    // In channel 1 the z drive of the first pinhole takes up what it can reach, and the lens only
    // the rest. With a range of -2 to 2, a band value of 3 gives the pinhole 2 and leaves 1, while
    // 1.5 goes to the pinhole entirely.
    if (channel == 1) {
        auto first = findPinhole(1);
        if (auto z = first ? first->AxisServo(CPinhole::Axis::Z) : nullptr) {
            const double zmin = z->ReadMinPosition();
            const double zmax = z->ReadMaxPosition();
            double share = 0.0;
            if (e < zmin) {
                share = zmin;
                e -= zmin;
            } else if (e > zmax) {
                share = zmax;
                e -= zmax;
            } else if (e > zmin && e < zmax) {
                share = e;
                e = 0.0;
            }
            m_pinholeSum += share;
            ++m_pinholeCount;
        }
    }
    const double fc =
        m_focalLength < kLeastFocalLength ? kDefaultCollimatorFocalLength : m_focalLength;
    double fp = kDefaultPinholeFocalLength;
    if (auto pinhole = findPinhole(channel);
        pinhole && pinhole->GetPinholeLensFocalLength() >= kLeastFocalLength)
        fp = pinhole->GetPinholeLensFocalLength();
    // The remaining band value is scaled by the squared ratio of the focal lengths before the line
    // value is subtracted. With 22 and 160 the factor is 484 / 25600, about 0.019, so a value of
    // 100 counts as about 1.9.
    return e * fc * fc / (fp * fp) - *line;
}

// A negative selection averages over all tracks, otherwise only the track with that index counts.
// The result is 0.0, the standard position, if the data is missing or no line contributes.
double CCollim::OptimalPosition(std::int32_t selected) {
    m_optimalPosition = 0.0;
    m_pinholeCorrection = 0.0;
    std::vector<Track> tracks;
    const CollimatorOptimisationRecord* record = nullptr;
    if (!buildTracks(tracks, record))
        return 0.0;
    m_pinholeSum = 0.0;
    m_pinholeCount = 0;
    // Limited to kChannels, the highest channel number buildTracks fills, since the number from
    // the database indexes the channel array below.
    const std::int32_t channels = std::min(CurrentChannelCount(), kChannels);
    if (channels <= 0) {
        warn("No valid DB entry for [Available Systems].Channels");
        return 0.0;
    }
    double sum = 0.0;
    std::int32_t contributions = 0;
    auto add = [&](std::optional<double> value) {
        if (!value)
            return;
        sum += *value;
        ++contributions;
    };
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        if (selected >= 0 && static_cast<std::size_t>(selected) != t)
            continue;
        const Track& track = tracks[t];
        for (std::int32_t j = 1; j <= channels; ++j) {
            const Channel& channel = track.channels[j - 1];
            if (!channel.active)
                continue;
            const bool noBand = channel.lower == 0 && channel.upper == 0;
            for (std::size_t i = 0; i < track.wavelengths.size(); ++i) {
                const std::int32_t w = track.wavelengths[i];
                // The last line has no successor, so a value just above the band's start is used
                // and the test below then depends on the line alone.
                const std::int32_t next =
                    i + 1 < track.wavelengths.size() ? track.wavelengths[i + 1] : channel.lower + 1;
                if (!(m_bandLow < w && w < m_bandHigh))
                    continue;
                if (w < channel.lower && channel.lower < next)
                    add(w < kLongLines ? shift(*record, w, j, channel.lower, channel.upper)
                                       : record->LineValue(w));
                else if (w >= kLongLines)
                    add(record->LineValue(w));
                else if (noBand)
                    add(shift(*record, w, j, 0, 0));
            }
        }
    }
    if (contributions > 0) {
        // The plain mean of all contributions. The count was checked first, so there is no
        // division by zero.
        m_optimalPosition = sum / contributions;
        auto lens = servo();
        m_optimalValue = lens ? lens->lPositionToValue(m_optimalPosition) : m_default;
        if (m_pinholeCount > 0)
            m_pinholeCorrection = m_pinholeSum / m_pinholeCount;
    }
    return m_optimalPosition;
}

bool CCollim::_bGoToOptimalPos(bool movePinhole) {
    // Being switched off is not an error: the call succeeds and nothing moves.
    if (!m_allowOptimal)
        return true;
    auto lens = servo();
    if (!lens) {
        ReportError("Servo " + m_name + " not available");
        return false;
    }
    (void)lens->WritePosition(OptimalPosition(-1));
    if (!movePinhole)
        return true;
    // The pinhole follows only while Pmt1 is switched on. Its correction was computed by the
    // OptimalPosition call above, so the lens step has to come first.
    auto* detector =
        dynamic_cast<CPhotoDetectorsColl*>(FindDevice(TableOf(BootSlot::PhotoDetectors), "Pmt1"));
    auto first = findPinhole(1);
    auto z = first ? first->AxisServo(CPinhole::Axis::Z) : nullptr;
    if (detector && detector->IsOn() && z)
        (void)z->WritePosition(m_pinholeCorrection);
    return true;
}

std::int32_t CCollim::_lValueOpt() {
    auto lens = servo();
    if (!lens)
        return m_default;
    // Calculates the optimal position afresh and converts it to a servo value without moving the
    // lens.
    return lens->lPositionToValue(OptimalPosition(-1));
}

} // namespace mavik
