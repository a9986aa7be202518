// The scanner calibration's instrument over the hardware program and the data server.
#include <automation/macro-host/dialogs/mavik_calibration_instrument.h>

#include <automation/macro-host/dialogs/one_off_scan_setup.h>
#include <automation/object-model/data-server-objects/recording_walk.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/hardware-objects/scanner_calibration.h>

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/interface/iostra_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>

#include <platform/automation/safe_array.h>
#include <platform/base/clock.h>

#include <algorithm>
#include <cmath>

namespace kyr7vba {

namespace {

using R = ostra::IOleRecording;
using SC = mavik::IScanController;

// Indexed by axis: 0 is X, 1 is Y.
constexpr const char* kScannerNames[] = {"ScannerX", "ScannerY"};
constexpr std::int32_t kFirstTrack = 0;

// The samples per line each read-back count needs, for the life of the program.
ReadbackLineSearch& LineSearch() {
    static ReadbackLineSearch search;
    return search;
}

// The member pointer picks which field of the rows goes into the array, so one function serves all
// three columns. If the array cannot be created the result is an empty Variant.
platform::Variant Column(const CoefficientSet& set, double CalibrationRow::*field) {
    auto array =
        platform::SafeArray::create1D(platform::VarType::R8, static_cast<std::uint32_t>(set.count));
    if (!array)
        return platform::Variant();
    for (int k = 0; k < set.count; ++k)
        array->data<double>()[static_cast<std::size_t>(k)] =
            set.rows[static_cast<std::size_t>(k)].*field;
    return platform::Variant(std::move(*array));
}

// The calibration rows' gain travels as the amplitude; FromArrays is handed the amplitudes as
// gains on the way back.
SpecialCalibration ToSpecial(const CoefficientSet& set, int pixelClock) {
    SpecialCalibration special;
    special.pixelClock = pixelClock;
    special.coefficientCount = set.count;
    special.frequencies = Column(set, &CalibrationRow::frequency);
    special.amplitudes = Column(set, &CalibrationRow::gain);
    special.phases = Column(set, &CalibrationRow::phase);
    return special;
}

// The rows of three arrays: the first `count` of each, none when one is short or broken.
std::optional<CoefficientSet> FromArrays(int count, const platform::Variant& frequencies,
                                         const platform::Variant& gains,
                                         const platform::Variant& phases) {
    const auto f = ReadbackValues(frequencies);
    const auto g = ReadbackValues(gains);
    const auto p = ReadbackValues(phases);
    // Clamped before the length checks, so the copy below stays inside set.rows, and a negative
    // count cannot turn into a huge size_t. A count of 0 yields an empty set, not a failure.
    count = std::clamp(count, 0, kMaxCalibrationRows);
    if (!f || !g || !p || f->size() < std::size_t(count) || g->size() < std::size_t(count) ||
        p->size() < std::size_t(count))
        return std::nullopt;
    CoefficientSet set;
    set.count = count;
    for (int k = 0; k < set.count; ++k)
        set.rows[static_cast<std::size_t>(k)] = {(*f)[std::size_t(k)], (*g)[std::size_t(k)],
                                                 (*p)[std::size_t(k)]};
    return set;
}

} // namespace

CMavikCalibrationInstrument::CMavikCalibrationInstrument(CalibrationInstrumentLinks links)
    : m_links(std::move(links)), m_ostra(m_links.dataServer), m_config(m_links.configuration) {
    (void)m_scan.Attach(m_links.hardware);
    (void)m_scanners.Attach(m_links.hardware);
    (void)m_dsps.Attach(m_links.hardware);
}

bool CMavikCalibrationInstrument::IsScanningOrBleaching() {
    // The qualified name reaches the free function; unqualified, the call would find this method
    // itself.
    return kyr7vba::IsScanningOrBleaching(m_scan);
}

// The speed is derived, not stored: the controller converts the first track's observation time
// into a speed number. An unbound configuration, no tracks or a failing call all give none.
std::optional<int> CMavikCalibrationInstrument::CurrentScanSpeed() {
    if (!m_config.IsBound())
        return std::nullopt;
    try {
        const auto tracks = ItemsOf<OleTrackFace>(TracksOf(m_config.GetDispatch())).items;
        if (tracks.empty())
            return std::nullopt;
        const double time = tracks.front().Call<ostra::IOleTrack::SampleObservationTime>();
        return m_scan.Device<SC::ScanSpeed>(time, kFirstTrack);
    } catch (const platform::DispatchException&) {
        return std::nullopt;
    }
}

double CMavikCalibrationInstrument::ObservationTimeOfSpeed(int speed) {
    return m_scan.Device<SC::CalculateSampleObservationTime>(std::int32_t{speed}, kFirstTrack);
}

// Borrows the live configuration for one scan: copy it to a backup, set up the readback, zero the
// phases, start, then put everything back. The restoring follows the start call directly, without
// waiting for the scan to end, and also runs when the setup failed or threw.
bool CMavikCalibrationInstrument::StartReadback(int samples, int speedIndex, int axis) {
    if (kyr7vba::IsScanningOrBleaching(m_scan) || !m_config.IsBound() || !m_ostra.IsBound())
        return false;
    CDispatchDriver<OleRecordingFace> backup(m_ostra.Call<ostra::IOstra::CreateBackupRecording>());
    if (!backup.IsBound())
        return false;
    std::string name;
    bool started = false;
    double phaseX = 0;
    double phaseY = 0;
    try {
        // Kept apart from the backup because SetUpReadback renames the configuration and copying
        // back does not bring the name with it.
        name = m_config.Call<R::Name>();
        (void)backup.Call<R::Copy>(m_config.GetDispatch());
        started = SetUpReadback(samples, speedIndex, axis);
        if (started) {
            // Both phases are read before SetPhase zeroes them, and only after a successful setup;
            // otherwise they stay 0 and are not written back below.
            phaseX = GetPhase(m_dsps, 1);
            phaseY = GetPhase(m_dsps, 2);
            (void)SetPhase(m_dsps, 0.0, 0.0);
            started = m_scan.Device<SC::StartReadBack>(std::int32_t{1}, std::int16_t{0}) != 0;
        }
    } catch (const platform::DispatchException&) {
        started = false;
    }
    // Whatever happened: the configuration as it was (the copy leaves the name alone) and the
    // phases the scanners had.
    try {
        (void)m_config.Call<R::Copy>(backup.GetDispatch());
        if (!name.empty())
            m_config.Put<R::Name>(name);
    } catch (const platform::DispatchException&) {
    }
    // Both at 0 means they were never read or were 0 already, so there is nothing to give back.
    if (phaseX != 0.0 || phaseY != 0.0)
        (void)SetPhase(m_dsps, phaseX, phaseY);
    return started;
}

// Changes m_config in place and does not undo anything, not even on false, so it may only run
// while StartReadback holds the backup.
bool CMavikCalibrationInstrument::SetUpReadback(int samples, int speedIndex, int axis) {
    // For each number it tries, the search writes the samples per line and asks the controller how
    // many samples that makes with the dead ones included. The configuration is thus changed
    // during the search already.
    const auto samplesPerLine = LineSearch().SamplesPerLine(samples, [&](int spl) {
        m_config.Put<R::SamplesPerLine>(std::int32_t{spl});
        return std::optional<int>(m_scan.Device<SC::GetSamplesPerLineIncludingDeads>());
    });
    if (!samplesPerLine)
        return false;
    // The links may bring their own clock; the system clock is used when they do not.
    platform::Clock& clock = m_links.clock != nullptr ? *m_links.clock : platform::systemClock();
    (void)WaitForScanEnd(m_scan, std::int16_t{1}, 8, clock);
    m_config.Put<R::LinesPerPlane>(std::int32_t{1});
    m_config.Put<R::Name>(std::string("Readback"));
    // Written again because the last number tried in the search need not be the chosen one.
    m_config.Put<R::SamplesPerLine>(std::int32_t{*samplesPerLine});
    m_config.Put<R::Sample0X>(0.0);
    m_config.Put<R::Sample0Y>(0.0);
    m_config.Put<R::Sample0Z>(0.0);
    SetUpOneOffScan(m_config, axis == 0 ? 0.0 : -90.0, "Line");
    // The speed must be the one asked for.
    const double time = ObservationTimeOfSpeed(speedIndex + 1);
    // Speed indices count from 0 and the controller's speeds from 1, so index 4 asks for speed 5.
    // The speed is turned into an observation time and back; if the controller answers with
    // another speed, the readback is not started.
    return m_scan.Device<SC::ScanSpeed>(time, kFirstTrack) == speedIndex + 1;
}

// The controller fills in the count through the reference, so it is read only after the call. A
// count that cannot be converted becomes 0, while the vector is returned as it came.
platform::Variant CMavikCalibrationInstrument::ReadbackVector(std::int32_t& positions) {
    positions = 0;
    platform::Variant count(std::int32_t{0});
    platform::Variant vector =
        m_scan.Device<SC::GetReadBackVector>(platform::Variant::byRef(count));
    positions = count.toI4().valueOr(0);
    return vector;
}

// The calibration calls act on the scanner selected here, so each of them selects first. An axis
// other than 1 means X.
bool CMavikCalibrationInstrument::SelectScanner(int axis) {
    return m_scanners.SelectByName(kScannerNames[axis == 1 ? 1 : 0]);
}

bool CMavikCalibrationInstrument::LoadCoefficients(int axis, int speedIndex, int pixelClock,
                                                   const CoefficientSet& set) {
    // If the scanner cannot be selected, the short circuit keeps the coefficients from being
    // written to whichever scanner was selected before.
    return SelectScanner(axis) && WriteSpecialCalibrationFreqToDsp(m_scanners, speedIndex,
                                                                   ToSpecial(set, pixelClock)) != 0;
}

bool CMavikCalibrationInstrument::StoreCoefficients(int axis, int speedIndex, int pixelClock,
                                                    const CoefficientSet& set) {
    // Checked before the scanner is touched. LoadCoefficients has no such check, so a set may be
    // loaded to the DSP and still be refused here.
    if (!IsStorable(set))
        return false;
    return SelectScanner(axis) &&
           WriteSpecialCalibrationFreq(m_scanners, speedIndex, ToSpecial(set, pixelClock)) != 0;
}

std::optional<StoredCalibration>
CMavikCalibrationInstrument::ReadStoredCoefficients(int axis, int speedIndex) {
    if (!SelectScanner(axis))
        return std::nullopt;
    SpecialCalibration special;
    if (ReadSpecialCalibrationFreq(m_scanners, speedIndex, special) == 0)
        return std::nullopt;
    // The count and the arrays come from the scanner separately, so FromArrays checks them against
    // each other before any row is used.
    const auto set = FromArrays(special.coefficientCount, special.frequencies, special.amplitudes,
                                special.phases);
    if (!set)
        return std::nullopt;
    return StoredCalibration{special.pixelClock, *set};
}

std::optional<ScannerResponse> CMavikCalibrationInstrument::ReadResponse() {
    // The response is read from the X scanner alone.
    if (!SelectScanner(0))
        return std::nullopt;
    SpecialCalibration table;
    // The reported count and the real array lengths are both checked, since a sufficient count
    // does not prove that the arrays hold as many values.
    if (ReadCalibrationTable(m_scanners, table) == 0 || table.coefficientCount < kResponseRows)
        return std::nullopt;
    const auto f = ReadbackValues(table.frequencies);
    const auto g = ReadbackValues(table.amplitudes);
    const auto p = ReadbackValues(table.phases);
    if (!f || !g || !p || f->size() < std::size_t(kResponseRows) ||
        g->size() < std::size_t(kResponseRows) || p->size() < std::size_t(kResponseRows))
        return std::nullopt;
    ScannerResponse response{};
    for (std::size_t j = 0; j < response.size(); ++j)
        response[j] = {(*f)[j], (*g)[j], (*p)[j]};
    return response;
}

void CMavikCalibrationInstrument::RestoreScanSettings(int savedSpeed) {
    if (!m_config.IsBound())
        return;
    try {
        const std::int32_t samplesPerLine = m_config.Call<R::SamplesPerLine>();
        // Goes through a different value first, so that writing the old one is a real change and
        // not a repeat: 512 goes by way of 256, any other number by way of 512.
        m_config.Put<R::SamplesPerLine>(std::int32_t{samplesPerLine == 512 ? 256 : 512});
        m_config.Put<R::SamplesPerLine>(samplesPerLine);
        const auto tracks = ItemsOf<OleTrackFace>(TracksOf(m_config.GetDispatch())).items;
        if (tracks.empty())
            return;
        // The same detour for the speed: 7 is reached by way of 5, and 3 also by way of 5 instead
        // of 1.
        const int before = savedSpeed == 3 ? 5 : savedSpeed - 2;
        tracks.front().Put<ostra::IOleTrack::SampleObservationTime>(ObservationTimeOfSpeed(before));
        tracks.front().Put<ostra::IOleTrack::SampleObservationTime>(
            ObservationTimeOfSpeed(savedSpeed));
    } catch (const platform::DispatchException&) {
    }
}

} // namespace kyr7vba
