// The scans with a temporary parameter set and the fast overview.
#include <user-interface/scan/blende.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

namespace kyr710 {
namespace {

using kyr7vba::IOstraRecording;
using P = ScanProperty;
using TS = TemporaryScan;

// Starts scans whose settings differ from the recording's own. The line and frame scans are
// described as constant tables, each naming the properties concerned, the settings to make and the
// kind of start, and are handed to ScanFkt, which runs them. The fast overview does the same work
// by hand: it stops the running scan, backs the recording up, writes its own values, starts and
// copies the backup back.
const TemporaryScan kSingleLineScan{
    "Start SingleLineScan",
    {P::ScanMode, P::SpecialScanMode, P::FramesPerStack, P::FrameSpacing},
    {TS::Set::NoSpecialMode, TS::Set::ModeLine, TS::Set::OneFrame},
    TS::Start::Single,
    {P::ScanMode, P::SpecialScanMode, P::FrameSpacing, P::FramesPerStack}};
// FramesPerStack stays: a single frame of a stack keeps its slice count.
const TemporaryScan kSingleXYScan{
    "Start SingleXYScan",
    {P::ScanMode, P::SpecialScanMode, P::FramesPerStack, P::FrameSpacing, P::LinesPerFrame,
     P::TimeSeries},
    {TS::Set::NoSpecialMode, TS::Set::ModePlane, TS::Set::SquareIfOneLine, TS::Set::TimeSeriesOff},
    TS::Start::Single,
    {P::TimeSeries, P::LinesPerFrame, P::ScanMode, P::SpecialScanMode, P::FrameSpacing,
     P::FramesPerStack}};
// Unlike the single frame scan, this one neither lists TimeSeries nor switches it off.
const TemporaryScan kContinuousXYScan{
    "Start ContinuousXYscan",
    {P::ScanMode, P::SpecialScanMode, P::FramesPerStack, P::FrameSpacing, P::LinesPerFrame},
    {TS::Set::NoSpecialMode, TS::Set::ModePlane, TS::Set::SquareIfOneLine},
    TS::Start::Continuous,
    {P::LinesPerFrame, P::ScanMode, P::SpecialScanMode, P::FrameSpacing, P::FramesPerStack}};

constexpr std::int32_t kOverviewSize = 512;
constexpr std::int32_t kFastestSpeed = 10;

} // namespace

void Blende::DoSingleScan() {
    m_state.scan.lineSelectPending = false;
    (void)m_scanFkt.StartSingleScan();
}

bool Blende::StartSingleLineScan() {
    return m_scanFkt.RunTemporaryScan(kSingleLineScan);
}

bool Blende::StartSingleXYScan() {
    return m_scanFkt.RunTemporaryScan(kSingleXYScan);
}

bool Blende::StartContinuousXYScan() {
    return m_scanFkt.RunTemporaryScan(kContinuousXYScan);
}

bool Blende::StartFastXYScan() {
    // Nothing has been changed yet at this point, so a scan that will not stop ends the call with
    // nothing to put back.
    if (!m_scanFkt.StopScan())
        return false;
    const Object& recording = m_state.recording;
    const bool onTheFly = m_state.scan.onTheFlyMode;
    Object backup;
    try {
        // The backup has to be filled before the first Put below, since both the normal path and
        // the handler restore the recording from it.
        backup = Call<kyr7vba::IKyr7::CreateBackupRecording>(m_state.kyr7);
        (void)Call<IOstraRecording::Copy>(backup,
                                          Call<kyr7vba::IKyr7::OstraRecording>(m_state.kyr7));
        // The option is off while the overview's values are written and the scan is started; both
        // ways out set it back to the value saved above.
        m_state.scan.onTheFlyMode = false;
        Put<IOstraRecording::SamplesPerLine>(recording, kOverviewSize);
        Put<IOstraRecording::LinesPerFrame>(recording, kOverviewSize);
        const std::string noSpecialMode = m_scanFkt.SpecialModeName(scan_mode::kNoSpecialMode);
        Put<IOstraRecording::SpecialScanMode>(recording, noSpecialMode);
        Put<IOstraRecording::ScanMode>(recording, m_scanFkt.ModeName(scan_mode::kFrame));
        m_scanFkt.SetScanSpeed(kFastestSpeed);
        m_scanFkt.SetSamplingNumber(1);
        // The mode is read back because the recording may hold another one than was written; that
        // only causes a beep, and the scan is started all the same.
        if (Call<IOstraRecording::SpecialScanMode>(recording) != noSpecialMode)
            m_tools.BeepIfEnabled();
        const bool started = m_scanFkt.StartContinuousScan();
        // Option and recording are put back as soon as the start call returns, also when it
        // reports false, so the 512 x 512 size does not stay in the recording.
        m_state.scan.onTheFlyMode = onTheFly;
        (void)Call<IOstraRecording::Copy>(recording, backup);
        return started;
    } catch (const platform::DispatchException&) {
        // Whatever was changed goes back.
        m_state.scan.onTheFlyMode = onTheFly;
        // Null when creating the backup was itself what failed; the recording had not been written
        // to then.
        if (backup) {
            try {
                (void)Call<IOstraRecording::Copy>(recording, backup);
            } catch (const platform::DispatchException&) {
            }
        }
        return false;
    }
}

} // namespace kyr710
