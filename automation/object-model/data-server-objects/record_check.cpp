// The full record check and the scan check of the current recording.
#include <automation/object-model/data-server-objects/record_check.h>

#include <automation/object-model/common/constants.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/channel_consistency.h>
#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/data-server-objects/ostra_laser.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/track_harmonisation.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_triggers.h>

#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/scan_line_timing.h>

#include <platform/automation/dispatch.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace kyr7vba {

namespace {

using S = ostra::IOleRecording;
using L = mavik::ILaser;
using LaserRows = mavik::FamilyCommonRows<mavik::kLaserIds>;

// The bits of a laser's power mode and the laser state that emits.
constexpr std::int32_t kPowerPercent = 1;
// The two bits are tested separately, and a laser with both set is treated differently in each
// direction: PassLaserPowers writes percent first, while TakeLaserStates reads milliwatts first.
constexpr std::int32_t kPowerMilliwatt = 2;
// Compared for equality, so TakeLaserStates treats every other state value as off.
constexpr std::int32_t kLaserOn = 1;

// A step of the full check that could not be done.
struct CheckFailed {};

// Turns a false result into CheckFailed, which leaves the whole check and reaches the catch in
// CheckRecordData or CheckPixelTimes. What was already written to the recording stays written;
// nothing is rolled back.
void Require(bool done) {
    if (!done)
        throw CheckFailed{};
}

// The number is always passed, even to a format with only the name in it; printf functions ignore
// surplus arguments. A format that uses it must say %ld, as the parameter is a long.
std::string Format(const char* format, const std::string& name, long number = 0) {
    const int length = std::snprintf(nullptr, 0, format, name.c_str(), number);
    // A failed measurement returns a negative length, which becomes an empty text here instead of
    // a huge size.
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    // The size is one more than the text because snprintf also writes a terminator, which lands on
    // the string's own closing null.
    std::snprintf(text.data(), text.size() + 1, format, name.c_str(), number);
    return text;
}

// Leaves the recording alone when its objective exists, or when it names none and the hardware
// counts none. Otherwise the hardware's current objective is written and the change reported.
void CheckObjective(const IKyrRoot& root, COstraRecording& recording, std::string& report) {
    using H = mavik::IObjRev;
    CMavikObjectives revolvers;
    (void)revolvers.Attach(root.GetHardware());
    // A copy taken before anything is written, so the existence test and the message still have
    // the old name after the recording's own value has been emptied.
    const std::string objective = recording.Get<S::AvailableObjective>();
    if (!objective.empty()) {
        if (!revolvers.Select(platform::Variant(std::int32_t{0})))
            recording.Item().Put<S::AvailableObjective>(std::string());
        if (revolvers.Item<H::bExistsObjective>(objective) != 0)
            return;
        report += "Objective: " + objective + " not exist, use current.\n";
    } else {
        if (revolvers.GetCount() <= 0)
            return;
        report += "No Objective exist: use current\n";
        (void)revolvers.Select(platform::Variant(std::int32_t{0}));
    }
    // Reached with a named objective that is missing, or with no name while the hardware has
    // objectives.
    recording.Item().Put<S::AvailableObjective>(revolvers.Item<H::strGetCurrentObjectiveID>());
}

// The recording's lasers that the hardware lacks go (reported when on); the hardware's lasers
// that the recording lacks are added.
void CheckLasers(COstraRecording& recording, CMavikLasers& lasers, std::string& report) {
    using O = ostra::IOleLaser;
    const ChildCollection entries = recording.Children(RecordingChildKind::Laser);
    // The index advances only past a laser that is kept. After a removal the walk starts again at
    // 0, and the count is read anew on each pass. With A, X, B and X missing: A passes, X goes at
    // index 1, then A and B are checked and the loop ends. Each restart follows a removal, so the
    // restarts are bounded.
    for (std::int32_t index = 0; index < CountOf(entries);) {
        const CDispatchDriver<OleLaserFace> laser(ItemAt(entries, index));
        Require(laser.IsBound());
        const std::string name = laser.Call<O::IdAvailableLaser>();
        if (lasers.Exists(name)) {
            ++index;
            continue;
        }
        // A laser that was switched off is removed without a line in the report, as the recording
        // was not using it.
        if (laser.Call<O::Acquire>() != 0)
            report += "Laser: " + name + " not exist.\n";
        Require(recording.RemoveChild(RecordingChildKind::Laser, index));
        index = 0;
    }
    for (std::int32_t index = 0; index < lasers.GetCount(); ++index) {
        // Selecting comes first because the name read next is that of the selected laser. Failing
        // to select ends the check, whereas failing to add the laser afterwards is ignored.
        Require(lasers.SelectByIndex(index));
        const std::string name = lasers.Item<LaserRows::strName>();
        if (!recording.LaserExists(name))
            (void)AddLaserByName(recording, name);
    }
}

// The powers of the switched-on lasers passed to the hardware, as a share of the maximum where
// the hardware takes percent, else in milliwatts.
void PassLaserPowers(COstraRecording& recording, CMavikLasers& lasers) {
    using O = ostra::IOleLaser;
    for (const auto& laser :
         ItemsOf<OleLaserFace>(recording.Children(RecordingChildKind::Laser)).items) {
        const std::string name = laser.Call<O::IdAvailableLaser>();
        // The selection is made last, so it moves only to a laser that exists and is switched on;
        // the reads and puts below act on that selection.
        if (!lasers.Exists(name) || laser.Call<O::Acquire>() == 0 || !lasers.SelectByName(name))
            continue;
        const std::int32_t mode = lasers.Item<L::bIsPowerChangeable>();
        const double power = laser.Call<O::Power>();
        if ((mode & kPowerPercent) != 0) {
            const double maximum = lasers.Item<L::dMaximumPower>();
            // A power of 5 with a maximum of 20 gives 25 percent. A maximum of 0 gives 0 instead
            // of a division by zero.
            double percent = maximum != 0.0 ? power / maximum * 100.0 : 0.0;
            // The cap at 100 is applied before the device's minimum, so the minimum wins: 30 of 20
            // is 150 and becomes 100, while 0 is raised to the minimum.
            percent = std::max(std::min(percent, 100.0), lasers.Item<L::dMinPowerPercent>());
            lasers.PutItem<L::dTotalPowerPerc>(percent);
        } else if ((mode & kPowerMilliwatt) != 0) {
            lasers.PutItem<L::dTotalPowermWatt>(power);
        }
    }
}

// The tracks of one special kind: each passes its check, or the default one is added when
// there is none.
void CheckSpecialTracks(const std::shared_ptr<IKyrRoot>& root, COstraRecording& recording,
                        bool (*kind)(const TrackDriver&), bool (*addDefault)(COstraRecording&),
                        bool (COstraTrack::*check)()) {
    const auto walk = ItemsOf<OleTrackFace>(recording.Tracks());
    // A walk that broke off might have missed the track looked for, and a second default one would
    // then be added below.
    Require(walk.complete);
    bool found = false;
    for (const TrackDriver& item : walk.items) {
        if (!kind(item))
            continue;
        found = true;
        COstraTrack track;
        // The track must be attached before its check runs, which the order of the && ensures. The
        // check is a member pointer, so one loop serves both bleach and ratio tracks.
        Require(track.Attach(root, item.GetDispatch()) && (track.*check)());
    }
    if (!found)
        Require(addDefault(recording));
}

// A trigger of fewer than two characters names none; one the hardware lacks becomes none.
template <const platform::MemberInfo& Row>
void CheckTrigger(COstraRecording& recording, const CMavikTriggers& triggers, bool input) {
    // An empty or one-character value is replaced without asking the hardware. A trigger that the
    // hardware knows is not written at all.
    const std::string value = recording.Get<Row>();
    if (value.size() < 2 || !TriggerExists(triggers, value, input))
        recording.Item().Put<Row>(std::string(CConstants::kNothingString));
}

// Runs the repairs in order, with orders, objective and lasers before the tracks. Steps under
// Require end the check when they fail; the result of the normalisation is ignored.
void RunCheck(const std::shared_ptr<IKyrRoot>& root, COstraRecording& recording,
              std::string& report) {
    (void)NormalizeMultiplexOrders(recording);
    CheckObjective(*root, recording, report);

    CMavikLasers lasers;
    Require(lasers.Attach(root->GetHardware()));
    CheckLasers(recording, lasers, report);
    if (!root->IsVeltan())
        PassLaserPowers(recording, lasers);

    // Defaults are added only when there are no markers at all; a recording with a single one is
    // not filled up. The timers below follow the same rule.
    if (CountOf(recording.Children(RecordingChildKind::Marker)) == 0)
        for (std::int32_t n = 0; n < kDefaultMarkerCount; ++n)
            Require(AddDefaultMarker(recording, n));
    if (CountOf(recording.Children(RecordingChildKind::Timer)) == 0)
        for (std::int32_t n = 0; n < kDefaultTimerCount; ++n)
            Require(AddDefaultTimer(recording, n));

    // This walk is taken before the special tracks are completed, so a default bleach or ratio
    // track added below does not go through CheckTrack. Existing ones go through both checks.
    const auto tracks = ItemsOf<OleTrackFace>(recording.Tracks());
    Require(tracks.complete);
    for (const TrackDriver& item : tracks.items) {
        COstraTrack track;
        Require(track.Attach(root, item.GetDispatch()) && track.CheckTrack(&report));
    }
    CheckSpecialTracks(root, recording, &IsBleachTrack, &AddDefaultBleachTrack,
                       &COstraTrack::AddMissingLaserLineChannels);
    CheckSpecialTracks(root, recording, &IsRatioTrack, &AddDefaultRatioTrack,
                       &COstraTrack::EnsureRatioChannels);

    CMavikTriggers triggers;
    (void)triggers.Attach(root->GetHardware());
    CheckTrigger<S::StartScanTriggerIn>(recording, triggers, true);
    CheckTrigger<S::StopScanTriggerIn>(recording, triggers, true);
    CheckTrigger<S::StartScanTriggerOut>(recording, triggers, false);
    CheckTrigger<S::StopScanTriggerOut>(recording, triggers, false);
}

// The rule the start of a scan applies: the pixel time of the first acquired normal track with
// active channels whose line the scanners cannot sweep; none when every track's can.
std::optional<double> PixelTimeTooShortForLine(COstraRecording& recording, mavik::ScanMode mode,
                                               std::int32_t samples) {
    for (const TrackDriver& track : ItemsOf<OleTrackFace>(recording.Tracks()).items) {
        const std::optional<std::int32_t> active = ActiveDetectionChannels(track);
        if (!IsNormalTrack(track) || !active || *active == 0)
            continue;
        const double pixel = track.Call<ostra::IOleTrack::SampleObservationTime>();
        // Written as a negated >= so that a line time that is not a number also counts as too
        // short.
        if (!(mavik::scan::LineSecondsOf(mode, samples, pixel) >=
              mavik::scan::kShortestLineSeconds))
            return pixel;
    }
    return std::nullopt;
}

// The message of a pixel time too short for the line, with the times it needs.
std::string PixelTimeTooShortText(double pixel, mavik::ScanMode mode, std::int32_t samples) {
    constexpr double kMicro = 1e6;
    constexpr double kMilli = 1e3;
    // The times come in seconds and are shown in milliseconds for lines and microseconds for
    // pixels: a pixel of 0.000002 s reads as 2, a line of 0.0005 s as 0.5.
    const double line = mavik::scan::LineSecondsOf(mode, samples, pixel) * kMilli;
    const double shortest = mavik::scan::kShortestLineSeconds * kMilli;
    const double least = mavik::scan::ShortestPixelSecondsFor(mode, samples) * kMicro;
    // This call only measures. The second call must get the same arguments in the same order, or
    // the text would no longer fit the length found here.
    const int length = std::snprintf(nullptr, 0, kPixelTimeTooShortText, pixel * kMicro,
                                     static_cast<long>(samples), line, shortest, least);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, kPixelTimeTooShortText, pixel * kMicro,
                  static_cast<long>(samples), line, shortest, least);
    return text;
}

// A frame the scan would refuse is told by the check, before anything is started.
bool CheckPixelTimes(const std::shared_ptr<IKyrRoot>& root) {
    IServerUi& ui = root->GetUi();
    try {
        COstraRecording recording;
        Require(recording.Attach(root, root->GetRecording()));
        // Any mode other than "Point" is timed as a plane scan.
        const mavik::ScanMode mode = recording.Get<S::ScanMode>() == "Point"
                                         ? mavik::ScanMode::Point
                                         : mavik::ScanMode::Plane;
        const std::int32_t samples = recording.Get<S::SamplesPerLine>();
        if (const auto pixel = PixelTimeTooShortForLine(recording, mode, samples)) {
            ShowError(ui, PixelTimeTooShortText(*pixel, mode, samples).c_str(), 0);
            return false;
        }
    } catch (const CheckFailed&) {
        ShowError(ui, kCheckRecordingFailedText, 0);
        return false;
    } catch (const platform::DispatchException&) {
        ShowError(ui, kCheckRecordingFailedText, 0);
        return false;
    }
    return true;
}

} // namespace

// Repairs the current recording and tells whether it can be used. A null root gives false without
// a message, as there is no user interface to show one. A recording without tracks is reset, yet
// the answer is still false.
bool CheckRecordData(const std::shared_ptr<IKyrRoot>& root) {
    if (!root)
        return false;
    IServerUi& ui = root->GetUi();
    std::string report;
    try {
        COstraRecording recording;
        Require(recording.Attach(root, root->GetRecording()));
        if (recording.TrackCount() == 0) {
            ShowError(ui, kRecordingHasNoDataText, 0);
            (void)ResetRecordData(root);
            return false;
        }
        RunCheck(root, recording, report);
    } catch (const CheckFailed&) {
        ShowError(ui, kCheckRecordingFailedText, 0);
        return false;
    } catch (const platform::DispatchException&) {
        ShowError(ui, kCheckRecordingFailedText, 0);
        return false;
    }
    // Reached only when the whole check went through; after a failure the collected lines are
    // dropped and only the general error is shown.
    if (!report.empty())
        ShowTimedMessage(ui, report, root->GetDialogDisplayTime());
    (void)ApplyTrackDataForAll(*root);
    (void)ApplyFastTrackSwitch(*root);
    (void)SyncChannelAcquisition(*root);
    // Comes last so that it judges the pixel times as the three calls above leave them. Their own
    // results are ignored, so this alone decides the answer from here on.
    return CheckPixelTimes(root);
}

// Works in two passes: the first separates tracks that share an order, the second closes gaps by
// moving the next track down. Two tracks at 0 become 0 and 2, then 0 and 1.
bool NormalizeMultiplexOrders(COstraRecording& recording) {
    const std::int32_t count = recording.TrackCount();
    for (std::int32_t order = 0; order < count; ++order) {
        if (!recording.TrackWithOrder(order).IsBound())
            continue;
        const auto walk = ItemsOf<OleTrackFace>(recording.Tracks());
        if (!walk.complete)
            return false;
        bool kept = false;
        for (const TrackDriver& track : walk.items) {
            if (MultiplexOrderOf(track) != order)
                continue;
            // The first track found keeps the order, and later ones skip the neighbouring order,
            // which another track may hold: 0, 0, 1 becomes 0, 2, 1. The pushed tracks are looked
            // at again when the loop reaches their new order.
            if (kept)
                track.Put<ostra::IOleTrack::MultiplexOrder>(order + 2);
            kept = true;
        }
    }
    for (std::int32_t order = 0; order < count; ++order) {
        if (recording.TrackWithOrder(order).IsBound())
            continue;
        const TrackDriver next = recording.TrackWithOrder(order + 1);
        // The pass ends at the first order where neither it nor the following one is taken.
        if (!next.IsBound())
            break;
        COstraTrack track;
        if (!track.Attach(recording.SharedRoot(), next.GetDispatch()))
            return false;
        // Moves through ChangeMultiplexOrder and not by a plain put, so that ratio channels taking
        // their source from the old order follow the track.
        track.ChangeMultiplexOrder(order);
    }
    return true;
}

// Appends to the report it is given, which therefore still holds the lines of tracks checked
// earlier. Missing channels or a broken walk fail the track; a laser that is off only adds a line.
bool CheckTrackForScan(IKyrRoot& root, const TrackDriver& track, std::string& report) {
    using Light = ostra::IOleIlluminationChannel;
    bool passed = true;
    const std::string name = track.Call<ostra::IOleTrack::Name>();
    // A count that cannot be had is treated as 0. A bleach track passes without detection
    // channels.
    if (ActiveDetectionChannels(track).value_or(0) < 1 && !IsBleachTrack(track)) {
        report += Format("Track: '%s' has no active channels.\n", name);
        passed = false;
    }
    if (root.IsVeltan())
        return passed;
    CMavikLaserLines lines;
    (void)lines.Attach(root.GetHardware());
    const ChildCollection lights =
        track.Step<AcquisitionCollectionFace, ostra::IOleTrack::IlluminationChannels>();
    const auto walk = ItemsOf<OleIlluminationChannelFace>(lights);
    for (const auto& light : walk.items) {
        // The cast drops any fraction, so 632.8 would be looked up as 632.
        const auto wavelength = static_cast<std::int32_t>(light.Call<Light::Wavelength>());
        if (light.Call<Light::Acquire>() != 0 &&
            lines.Device<mavik::ILaserLines::bIsLaserOn>(wavelength) == 0)
            report += Format("Track '%s': \tLaser for wavelength: %ld nm is not on.\n", name,
                             static_cast<long>(wavelength));
    }
    // Tested after the loop, so the lines for the channels that could be read are in the report as
    // well.
    if (!walk.complete) {
        report += "Error get illumination channel.\n";
        return false;
    }
    return passed;
}

namespace {

// The recording's laser of each hardware laser takes the hardware's state and power.
void TakeLaserStates(const std::shared_ptr<IKyrRoot>& root, COstraRecording& recording) {
    // The opposite direction to PassLaserPowers: here the hardware leads and the recording is
    // overwritten. When the lasers cannot be attached, the recording keeps its values.
    CMavikLasers lasers;
    if (!lasers.Attach(root->GetHardware()))
        return;
    for (std::int32_t index = 0; index < lasers.GetCount(); ++index) {
        if (!lasers.SelectByIndex(index))
            break;
        const std::string name = lasers.Item<LaserRows::strName>();
        if (!recording.LaserExists(name))
            (void)AddLaserByName(recording, name);
        COstraLaser laser;
        // Also catches a laser whose adding just failed: it is skipped and the others still get
        // their state.
        if (!laser.Attach(root, ItemNamed(recording.Children(RecordingChildKind::Laser), name)))
            continue;
        if (lasers.Item<L::lState>() != kLaserOn) {
            laser.SetAcquire(false);
            laser.Item().Put<ostra::IOleLaser::Power>(0.0);
            continue;
        }
        laser.SetAcquire(true);
        const std::int32_t mode = lasers.Item<L::bIsPowerChangeable>();
        const double maximum = lasers.Item<L::dMaximumPower>();
        // The maximum stands for a laser whose power cannot be changed in either unit. For one set
        // in percent, a maximum of 50 at 20 percent gives 10.
        double power = maximum;
        if ((mode & kPowerMilliwatt) != 0)
            power = lasers.Item<L::dTotalPowermWatt>();
        else if ((mode & kPowerPercent) != 0)
            power = maximum * lasers.Item<L::dTotalPowerPerc>() * 0.01;
        laser.Item().Put<ostra::IOleLaser::Power>(power);
    }
}

} // namespace

// Checks the acquired tracks, ratio tracks excepted, and stops at the first that fails. Only when
// all have passed are the laser states taken over, so a refusal here leaves the recording's lasers
// as they were.
bool CheckTracksForScan(const std::shared_ptr<IKyrRoot>& root) {
    if (!root)
        return false;
    IServerUi& ui = root->GetUi();
    COstraRecording recording;
    if (!recording.Attach(root, root->GetRecording()) || recording.TrackCount() == 0) {
        ShowError(ui, kNoTracksText, 0);
        return false;
    }
    std::string report;
    std::int32_t checked = 0;
    const ChildCollection tracks = recording.Tracks();
    for (std::int32_t index = 0; index < CountOf(tracks); ++index) {
        const TrackDriver track(ItemAt(tracks, index));
        if (!track.IsBound() || !IsAcquired(track) || IsRatioTrack(track))
            continue;
        ++checked;
        if (!CheckTrackForScan(*root, track, report)) {
            // Shows everything gathered so far, which can include laser lines from tracks that
            // passed before this one.
            ShowError(ui, report.c_str(), 0);
            return false;
        }
    }
    // Happens when each track is off, is a ratio track or cannot be had, even though the recording
    // does have tracks.
    if (checked == 0) {
        ShowError(ui, kNoActiveTracksText, 0);
        return false;
    }
    TakeLaserStates(root, recording);
    if (!report.empty())
        ShowTimedMessage(ui, report, root->GetDialogDisplayTime());
    return ReportPinholeAdjustment(*root);
}

// Only informs: both ways out return true, so pinholes that are not adjusted do not hold up the
// scan.
bool ReportPinholeAdjustment(IKyrRoot& root) {
    CMavikScancontrol scan;
    if (!scan.Attach(root.GetHardware()))
        return true;
    // Starts at 1, and the conversion below falls back to 1 as well, so a call that leaves the
    // value untouched or sets one that cannot be converted shows no message. Only an explicit 0
    // does.
    platform::Variant adjusted(std::int16_t{1});
    const std::string text = scan.Device<mavik::IScanController::ArePinholesAdjusted>(
        platform::Variant::byRef(adjusted));
    if (adjusted.toI2().valueOr(1) == 0)
        ShowTimedMessage(root.GetUi(), text, root.GetDialogDisplayTime());
    return true;
}

} // namespace kyr7vba
