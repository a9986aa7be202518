// Step 2's rules: tracks, channels, pinhole, integration time, scan field, objectives, scans.
#include <user-interface/guided/image_setup_model.h>

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/step_actions.h>
#include <user-interface/scan/blende.h>
#include <user-interface/scan/mavik_aom_model.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Tools;
using kyr7vba::IMavikObjectiveRevolver;
using kyr7vba::IMavikPinholes;
using kyr7vba::IMavikScancontrol;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;

constexpr std::int32_t kTransmissionChannel = 6; // "PmtD"
constexpr std::int32_t kMonitorChannel = 5;      // "PmtM"
constexpr std::int32_t kFirstTrack = 0;          // speed and averaging are the first track's
constexpr std::int32_t kAutoBcWaitSeconds = 8;
constexpr std::int32_t kObjectiveInPathChanged = 1;
constexpr std::int32_t kObjectiveListChanged = 2;
constexpr const char* kPinholeDiameterProperty = "PinholeDiameter";
constexpr const char* kCheckRevolver = "Make sure that the objective revolver is in position";
constexpr std::int32_t kFrameAveraging = 2;
constexpr std::int32_t kLineAveraging = 1;
constexpr std::int32_t kMean = 1;

// An object-by-index call with its success flag after the other arguments: the object, or null.
template <const platform::MemberInfo& Row, class... A>
Object Found(const Object& owner, A&&... args) {
    // False until the server sets it, so a call that leaves the flag alone counts as "not found".
    V found(std::int16_t{0});
    Object object = Call<Row>(owner, std::forward<A>(args)..., V::byRef(found));
    return found.toBool().valueOr(false) ? object : Object();
}

std::string Fixed(double value, const char* pattern) {
    return platform::vb::Format(value, pattern);
}

double Clamped(double value, const std::optional<std::pair<double, double>>& range) {
    // Written as a negated comparison so that NaN bounds are caught together with reversed ones.
    // std::clamp needs low <= high, so in these cases the value passes through unchanged.
    if (!range || !(range->first <= range->second))
        return value;
    return std::clamp(value, range->first, range->second);
}

// A hardware part's member by name through the hardware tree ("pPhotoDetectors", "pItem", ...).
std::optional<std::pair<double, double>> PartRange(const Object& hardware, const char* family,
                                                   const std::string& name, const char* low,
                                                   const char* high) {
    std::optional<std::pair<double, double>> range;
    // A failure at one of the late-bound calls leaves the range empty, which callers take as "no
    // limits known".
    EndsSilently([&] {
        const Object parts = CallByName(hardware, family).toDispatch().valueOr(nullptr);
        const Object part = CallByName(parts, "pItem", name).toDispatch().valueOr(nullptr);
        if (!part)
            return;
        const double min = CallByName(part, low).toR8().valueOr(0);
        const double max = CallByName(part, high).toR8().valueOr(0);
        // A limit that does not convert to a number reads as 0. Two such limits give 0 and 0,
        // which fails min < max and so does not pin the value to zero.
        if (std::isfinite(min) && std::isfinite(max) && min < max)
            range = std::pair(min, max);
    });
    return range;
}

} // namespace

// Mirrors the slider: its low end is the highest speed. With bounds of 1 and 10, position 3 would
// be speed 8, and SliderValueOfSpeed turns 8 back into 3.
int SpeedOfSliderValue(int value) {
    return kSpeedSliderMax + kSpeedSliderMin - value;
}

int SliderValueOfSpeed(int speed) {
    return kSpeedSliderMax + kSpeedSliderMin - speed;
}

// "Plan 10x/0.3" becomes "10x/0.3"; a text without a blank comes back whole. Objective names must
// pass through here on both sides of a comparison, see MatchObjectiveRadios.
std::string StripFirstWord(const std::string& text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

// Cases 1 and 2 are the values that DisplayAverageMode knows as kLineAveraging and
// kFrameAveraging.
std::string SamplingModeText(std::int32_t mode) {
    switch (mode) {
    case 0:
        return "Sample";
    case 1:
        return "Line";
    case 2:
        return "Frame";
    case 3:
        return "Integration";
    default:
        return "Error";
    }
}

std::string SamplingMethodText(std::int32_t method) {
    switch (method) {
    case 1:
        return "Mean";
    case 2:
        return "Sum";
    case 3:
        return "Max";
    case 4:
        return "Min";
    case 5:
        return "Median";
    default:
        return "Error";
    }
}

// Blanks around the number are dropped, and the rest must be one number within min and max, both
// included. Empty text, trailing letters and a value out of range give no result.
std::optional<double> ParsePinholeDiameter(const std::string& text, double min, double max) {
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    double value = 0;
    // std::from_chars ignores the locale: "1.5" is read, while "1,5" stops at the comma and is
    // refused because `stop` falls short of `last`. It also reads "inf" and "nan", hence the
    // isfinite test.
    const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || stop != last || !std::isfinite(value) || value < min || value > max)
        return std::nullopt;
    return value;
}

ImageQualModel::ImageQualModel(ShellState& state, GuideState& guide, Tools& tools, ScanFkt& scan,
                               Blende& blende, ILaserLinePanel& laserLines)
    : m_state(state), m_guide(guide), m_tools(tools), m_scan(scan), m_blende(blende),
      m_laserLines(laserLines) {}

std::string ImageQualModel::ModeName(std::int32_t mode) {
    return m_scan.ModeName(mode);
}

bool ImageQualModel::MethodIsLineLike() {
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    return kyr710::MethodIsLineLike(m_scan, m_guide.method);
}

// Prepares the recording for a single section before anything is shown, since the track, speed and
// averaging displays read it back. The scan mode replaced here is put back from the applied method
// by BeforeLeaving and Unload.
void ImageQualModel::Load() {
    const Object& recording = m_state.recording;
    // One section: a stack is scanned as its frame, a z-scan as its line.
    if (Call<IOstraRecording::ScanMode>(recording) == ModeName(scan_mode::kStack))
        Put<IOstraRecording::ScanMode>(recording, ModeName(scan_mode::kFrame));
    if (Call<IOstraRecording::ScanMode>(recording) == ModeName(scan_mode::kZScan))
        Put<IOstraRecording::ScanMode>(recording, ModeName(scan_mode::kLine));
    Put<IOstraRecording::SpecialScanMode>(recording,
                                          m_scan.SpecialModeName(scan_mode::kNoSpecialMode));
    Put<IOstraRecording::TimeSeries>(recording, false);

    // ChooseListedTrack ignores an index that is chosen already. Without this reset, reopening the
    // step would not show the channels of entry 0 again.
    m_view.trackIndex = -1;
    LoadTrackList();
    m_laserLines.SetVisible(true);
    // A newly applied method starts with the plain scan field. The flag is cleared afterwards, so
    // that coming back to this step shows the zoom, rotation and offsets the user has set instead
    // of resetting them.
    if (m_guide.method.newMethod) {
        Reset();
        m_guide.method.newMethod = false;
    } else {
        m_view.zoom = Fixed(Call<IOstraRecording::ZoomX>(recording), "0.0");
        m_view.rotation = Fixed(Call<IOstraRecording::Rotation>(recording), "0");
        m_view.offsetX = Fixed(Call<IOstraRecording::Sample0X>(recording), "0.00");
        m_view.offsetY = Fixed(Call<IOstraRecording::Sample0Y>(recording), "0.00");
    }
    ShowObjectives();
    m_view.scanType = StepScanType(m_scan, m_guide);
}

void ImageQualModel::LoadTrackList() {
    OrdinaryTracks tracks = ListOrdinaryTracks(m_state.recording);
    m_view.tracks = std::move(tracks.entries);
    // A fallback for a recording without ordinary tracks; otherwise ChooseTrack(0) below replaces
    // it with the first listed track.
    if (tracks.lastExamined)
        m_track = tracks.lastExamined;
    // A single entry leaves nothing to choose.
    m_view.tracksEnabled = m_view.tracks.size() != 1;
    if (!m_view.tracks.empty())
        ChooseTrack(0);
}

void ImageQualModel::ChooseTrack(int index) {
    // Null covers an unchanged index, one out of range and a track that the server does not
    // deliver. In these cases the current track and its channel buttons stay as they are.
    const Object track =
        ChooseListedTrack(m_state.recording, m_view.tracks, m_view.trackIndex, index);
    if (!track)
        return;
    m_track = track;
    ShowTrackChannels();
}

void ImageQualModel::ShowTrackChannels() {
    const auto clear = [this](int from) {
        for (int k = from; k < kChannelButtonCount; ++k)
            m_view.channels[static_cast<std::size_t>(k)] = {"", std::nullopt, false, true};
    };
    m_view.channelsNote.clear();
    // A track that is not acquired gets blank buttons, and the method ends before a channel is
    // chosen; the laser line panel and the speed display are not refreshed either.
    if (!Call<IOstraTrack::Acquire>(m_track)) {
        clear(0);
        return;
    }
    const std::optional<ActiveChannels> active = ReadActiveChannels(m_track, kChannelButtonCount);
    // The number of active channels is unknown, so the buttons keep what they show.
    if (!active)
        return;
    const int shown = std::clamp(active->count, 0, kChannelButtonCount);
    if (active->count > kChannelButtonCount)
        m_view.channelsNote = std::to_string(kChannelButtonCount) + " of " +
                              std::to_string(active->count) + " channels shown";
    for (const ActiveChannel& channel : active->shown) {
        // The button is picked by the channel's position, not by its index in `shown`, because
        // positions may skip. ChooseChannel relies on this: it passes the button number to the
        // server as the activated index.
        ChannelButtonView& button = m_view.channels[static_cast<std::size_t>(channel.position)];
        button.enabled = channel.acquired;
        button.back = channel.colour;
        button.caption = channel.name;
        button.visible = true;
    }
    // Blanks the buttons beyond the active channels, which may still show those of the track
    // chosen before.
    clear(shown);
    ChooseChannel(0);
    m_laserLines.Init(m_track);
    ShowScanSpeed();
}

void ImageQualModel::ChooseChannel(int button) {
    // Replaced before the test, so an undelivered channel leaves m_channel null. The contrast,
    // brightness and typed pinhole handlers then do nothing until another channel is chosen.
    m_channel =
        Found<IOstraTrack::DetectionChannelObjectOfActivatedIndex>(m_track, std::int32_t{button});
    if (!m_channel)
        return;
    m_view.chosenChannel = button;
    m_view.contrast = Call<IOstraDetectionChannel::DetectorGain>(m_channel);
    m_view.brightness = Call<IOstraDetectionChannel::AmplifierOffset>(m_channel);
    // The slider holds the diameter within its range, and that value goes to the pinhole.
    m_view.pinhole = std::clamp(Call<IOstraDetectionChannel::PinholeDiameter>(m_channel),
                                std::min(m_view.pinholeMin, m_view.pinholeMax),
                                std::max(m_view.pinholeMin, m_view.pinholeMax));
    m_view.pinholeText = platform::vb::CStr(m_view.pinhole);
    // Needs m_view.pinhole from above. It ends in EnterPinhole, which also renews the pinhole
    // range, the Airy value and the optical slice for the new channel.
    ApplyChannelPinhole();
    const std::string detector = Call<IOstraDetectionChannel::PointDetector>(m_channel);
    // The detector is recognised by comparing its name with the one the server makes for a channel
    // number. Transmission loses the pinhole controls; the monitor loses the pinhole and the
    // contrast controls.
    const bool transmission =
        detector == Call<IKyr7Tools::MakePmtName>(m_state.kyr7Tools, kTransmissionChannel);
    const bool monitor =
        detector == Call<IKyr7Tools::MakePmtName>(m_state.kyr7Tools, kMonitorChannel);
    m_view.pinholeVisible = !transmission && !monitor;
    m_view.contrastVisible = !monitor;
}

void ImageQualModel::ContrastChanged(double value) {
    if (!m_channel)
        return;
    // The limited value goes to the channel and back to the view, so both agree: with a detector
    // range of 0 to 1000, an input of 1200 is stored and shown as 1000. If the range cannot be
    // read, the input is used as it is.
    const double gain = Clamped(value, DetectorRange());
    Put<IOstraDetectionChannel::DetectorGain>(m_channel, gain);
    m_view.contrast = gain;
}

void ImageQualModel::BrightnessChanged(double value) {
    if (!m_channel)
        return;
    // Limited like the contrast, by the range of the channel's amplifier instead of its detector.
    const double offset = Clamped(value, AmplifierRange());
    Put<IOstraDetectionChannel::AmplifierOffset>(m_channel, offset);
    m_view.brightness = offset;
}

// Changes the text alone while the slider moves; the channel receives the value through
// PinholeChanged.
void ImageQualModel::PinholeDragged(double value) {
    m_view.pinholeText = platform::vb::CStr(value);
}

// Writes to the recording's channel without selecting or moving the pinhole itself, which
// EnterPinhole does.
void ImageQualModel::PinholeChanged(double value) {
    if (m_channel) {
        Put<IOstraDetectionChannel::PinholeDiameter>(m_channel, value);
        m_view.pinhole = value;
    }
    m_view.pinholeText = platform::vb::CStr(value);
}

// Answers false just for text that was refused with a message. No channel, a pinhole that cannot
// be selected and a failed server call all count as accepted, so the user is not held at the field
// for something that typing cannot mend.
bool ImageQualModel::EnterPinhole(const std::string& text) {
    if (!m_channel)
        return true;
    bool accepted = true;
    EndsSilently([&] {
        const Object& pinholes = m_state.proxy(HardwareProxy::Pinholes);
        // Selected before the limits are read, so that they belong to this channel's pinhole.
        if (SelectChannelPinhole()) {
            const double min = Call<IMavikPinholes::MinDiameter>(pinholes);
            const double max = Call<IMavikPinholes::MaxDiameter>(pinholes);
            const std::optional<double> typed = ParsePinholeDiameter(text, min, max);
            if (!typed) {
                accepted = false;
                m_tools.ShowInfoMessage(kPinholeRefusedTitle, "Enter a value from " +
                                                                  platform::vb::CStr(min) + " to " +
                                                                  platform::vb::CStr(max) + " µm.");
                return;
            }
            Put<IMavikPinholes::Diameter>(pinholes, *typed);
            // Read back because the pinhole may settle on another diameter than the one typed. The
            // recording and the view then take the value it reports.
            const double taken = Call<IMavikPinholes::Diameter>(pinholes);
            Put<IOstraDetectionChannel::PinholeDiameter>(m_channel, taken);
            m_view.pinhole = taken;
            m_view.pinholeText = platform::vb::CStr(taken);
        }
    });
    // Runs in a block of its own, so a failure while refreshing the range does not change the
    // answer. After a refusal the refresh is skipped, as the diameter has not changed.
    if (accepted)
        EndsSilently([&] { ShowPinholeRange(); });
    return accepted;
}

void ImageQualModel::ApplyChannelPinhole() {
    // The slider's value, not typed text: brought into the pinhole's own range rather than
    // refused, so that choosing a channel never asks the user anything.
    EndsSilently([&] {
        if (!SelectChannelPinhole())
            return;
        const Object& pinholes = m_state.proxy(HardwareProxy::Pinholes);
        const double min = Call<IMavikPinholes::MinDiameter>(pinholes);
        const double max = Call<IMavikPinholes::MaxDiameter>(pinholes);
        // For a range of 20 to 800, a kept diameter of 900 becomes the text "800", which
        // EnterPinhole then parses and accepts. Reversed limits leave the text alone, since
        // std::clamp could not take them.
        if (min <= max)
            m_view.pinholeText = platform::vb::CStr(std::clamp(m_view.pinhole, min, max));
    });
    (void)EnterPinhole(m_view.pinholeText);
}

// Does not test m_channel; callers must have made sure that there is one.
bool ImageQualModel::SelectChannelPinhole() {
    return Call<IMavikPinholes::Select>(m_state.proxy(HardwareProxy::Pinholes),
                                        V(Call<IOstraDetectionChannel::Pinhole>(m_channel)));
}

void ImageQualModel::ShowPinholeRange() {
    if (!m_channel)
        return;
    if (SelectChannelPinhole()) {
        const Object& pinholes = m_state.proxy(HardwareProxy::Pinholes);
        // The limits are renewed before the diameter, which is clamped against them. The other
        // order would measure it against the range of the pinhole shown before.
        m_view.pinholeMax = Call<IMavikPinholes::MaxDiameter>(pinholes);
        m_view.pinholeMin = Call<IMavikPinholes::MinDiameter>(pinholes);
        m_view.pinhole = std::clamp(Call<IOstraDetectionChannel::PinholeDiameter>(m_channel),
                                    std::min(m_view.pinholeMin, m_view.pinholeMax),
                                    std::max(m_view.pinholeMin, m_view.pinholeMax));
        m_view.pinholeText = platform::vb::CStr(m_view.pinhole);
    }
    ShowAiryAndSlice();
}

void ImageQualModel::ShowAiryAndSlice() {
    if (!SelectChannelPinhole())
        return;
    const double airy = Call<IOstraDetectionChannel::CalculateAiryUnits>(m_channel, m_track);
    m_view.airy = Fixed(airy, "Standard");
    const double slice = Call<IOstraDetectionChannel::CalculateZResolution>(m_channel, m_track);
    // One decimal for this window and the "Standard" format for the text kept for the save step:
    // 1.234 gives "1.2" here and "1.23" there.
    m_view.slice = Fixed(slice, "0.0");
    m_guide.opticalSliceText = Fixed(slice, "Standard");
}

// Reads the speed back after setting it, so the slider ends where the recording stands and not
// necessarily where it was dropped.
void ImageQualModel::SpeedSliderChanged(int value) {
    m_scan.SetScanSpeed(SpeedOfSliderValue(value));
    ShowScanSpeed();
}

// The recording holds a pixel time, not a speed, so the scan control converts the first track's
// time into the speed number. The average mode and the scan time are refreshed from here too,
// which makes this the one call needed after a change of speed.
void ImageQualModel::ShowScanSpeed() {
    EndsSilently([&] {
        const Object first = TrackOfOrder(m_state.recording, kFirstTrack);
        if (!first)
            return;
        const double pixelTime = Call<IOstraTrack::SampleObservationTime>(first);
        const std::int32_t speed = Call<IMavikScancontrol::ScanSpeed>(
            m_state.proxy(HardwareProxy::Scancontrol), pixelTime, kFirstTrack);
        m_view.speedText = std::to_string(speed);
        // The text gives the speed as it is; the slider stops at its nearest end when the speed
        // lies outside its bounds.
        m_view.speedValue = std::clamp(SliderValueOfSpeed(speed), kSpeedSliderMin, kSpeedSliderMax);
        // Seconds to microseconds: 0.00000256 is shown as "2.56".
        m_view.intTime = Fixed(pixelTime * 1e6, "###0.##");
        // This call and the next end silently by themselves, so a failure in the averaging does
        // not keep the scan time from being shown.
        DisplayAverageMode();
        ShowScanTime();
    });
}

void ImageQualModel::ShowScanTime() {
    EndsSilently([&] {
        m_view.scanTime = m_scan.FormatDuration(
            Call<IMavikScancontrol::TotalTimePerFrame>(m_state.proxy(HardwareProxy::Scancontrol)));
        // Kept in the shared guide state because the save step shows it later.
        m_guide.scanTimeText = m_view.scanTime;
    });
}

// More than a display: it also corrects averaging settings in the recording that do not suit the
// scan mode. Calling it, also by way of ShowScanSpeed, can therefore change the first track.
void ImageQualModel::DisplayAverageMode() {
    EndsSilently([&] {
        const Object first = TrackOfOrder(m_state.recording, kFirstTrack);
        if (!first)
            return;
        const std::int32_t mode = Call<IOstraTrack::SamplingMode>(first);
        const std::int32_t method = Call<IOstraTrack::SamplingMethod>(first);
        m_view.avMode = SamplingModeText(mode);
        m_view.avMethod = SamplingMethodText(method);
        const std::string scanMode = Call<IOstraRecording::ScanMode>(m_state.recording);
        const bool plane = scanMode == ModeName(scan_mode::kFrame);
        // The number 0 stands for continuous averaging, which is kept for frame scans; in another
        // scan mode it becomes 1.
        if (Call<IOstraTrack::SamplingNumber>(first) == 0 && !plane)
            m_scan.SetSamplingNumber(1);
        const bool pointOrLine = scanMode == ModeName(scan_mode::kPoint) ||
                                 scanMode == ModeName(scan_mode::kLine) ||
                                 scanMode == ModeName(scan_mode::kLineSelect);
        std::int32_t newMode = mode;
        // A point or line scan has no frames to average, so frame averaging turns into line
        // averaging: mode 2 becomes 1.
        if (mode == kFrameAveraging && pointOrLine) {
            Put<IOstraTrack::SamplingMode>(first, kLineAveraging);
            newMode = kLineAveraging;
        } else if (mode != kFrameAveraging && method != kMean) {
            // Outside frame averaging the method goes back to the mean: mode 1 with method 2
            // ("Sum") is stored and shown as "Mean".
            Put<IOstraTrack::SamplingMethod>(first, kMean);
            m_view.avMethod = SamplingMethodText(kMean);
        }
        // Read again because SetSamplingNumber above may have changed it.
        std::int32_t number = Call<IOstraTrack::SamplingNumber>(first);
        // Covers what the first test leaves: a frame scan with number 0 but without frame
        // averaging.
        if (number == 0 && newMode != kFrameAveraging) {
            Put<IOstraTrack::SamplingNumber>(first, std::int32_t{1});
            number = 1;
        }
        m_view.continuousAveraging = number == 0;
        m_view.avNumber = number == 0 ? "Continuous" : std::to_string(number);
    });
}

// Zoom 1, no rotation and no offset. Both zoom axes are written, as CropSelect does, so that they
// stay equal.
void ImageQualModel::Reset() {
    const Object& recording = m_state.recording;
    Put<IOstraRecording::ZoomX>(recording, 1.0);
    Put<IOstraRecording::ZoomY>(recording, 1.0);
    m_view.zoom = "1";
    Put<IOstraRecording::Rotation>(recording, 0.0);
    m_view.rotation = "0";
    Put<IOstraRecording::Sample0X>(recording, 0.0);
    m_view.offsetX = "0";
    Put<IOstraRecording::Sample0Y>(recording, 0.0);
    m_view.offsetY = "0";
}

void ImageQualModel::CropSelect() {
    const Object& recording = m_state.recording;
    const auto setZoom = [&](double zoom) {
        Put<IOstraRecording::ZoomX>(recording, zoom);
        Put<IOstraRecording::ZoomY>(recording, zoom);
    };
    // The limits are tested on X, while setZoom writes both axes and so makes them equal again.
    if (Call<IOstraRecording::ZoomX>(recording) > kMaxZoom)
        setZoom(kMaxZoom);
    if (Call<IOstraRecording::ZoomX>(recording) < kMinZoom)
        setZoom(kMinZoom);
    // Read after the corrections above, so the text shows the zoom in force.
    const double zoomX = Call<IOstraRecording::ZoomX>(recording);
    m_view.zoom = Fixed(zoomX, "0.0");
    m_view.rotation = Fixed(Call<IOstraRecording::Rotation>(recording), "0");
    // A field larger than the one at zoom 1 is not rotated.
    constexpr double kBelowOne = 0.99999;
    // The margin below 1 absorbs rounding: 0.9999999 still counts as zoom 1 and keeps its
    // rotation, while 0.7 has it cleared.
    if (zoomX < kBelowOne || Call<IOstraRecording::ZoomY>(recording) < kBelowOne) {
        Put<IOstraRecording::Rotation>(recording, 0.0);
        m_view.rotation = "0";
    }
    m_view.offsetX = Fixed(Call<IOstraRecording::Sample0X>(recording), "0.00");
    m_view.offsetY = Fixed(Call<IOstraRecording::Sample0Y>(recording), "0.00");
    RequantiseScanSpeed();
}

// Turns the pixel time into a speed number and writes back the time calculated for that speed, so
// the recording holds a time that belongs to a speed step after the scan field has changed.
void ImageQualModel::RequantiseScanSpeed() {
    const Object first = TrackOfOrder(m_state.recording, kFirstTrack);
    if (!first)
        return;
    const std::int32_t speed = Call<IMavikScancontrol::ScanSpeed>(
        m_state.proxy(HardwareProxy::Scancontrol), Call<IOstraTrack::SampleObservationTime>(first),
        kFirstTrack);
    Put<IOstraTrack::SampleObservationTime>(
        first, m_scan.CalculateSampleObservationTime(speed, kFirstTrack));
    ShowScanSpeed();
}

void ImageQualModel::ShowObjectives() {
    m_view.fixedStage = Call<IKyr7Info::IsFS>(m_state.kyr7Info);
    // Without a fixed stage the objective in the beam path is shown as text and the radio buttons
    // are hidden. The argument false makes this a display that leaves the recording alone.
    if (!m_view.fixedStage) {
        for (ObjectiveRadioView& radio : m_view.objectives)
            radio.visible = false;
        ShowObjectiveInPath(false);
        return;
    }
    m_view.objective.clear();
    const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
    for (std::int32_t i = 0; i < 2; ++i) {
        ObjectiveRadioView& radio = m_view.objectives[static_cast<std::size_t>(i)];
        // The revolver counts its positions from 1 and the buttons from 0, so button 0 carries the
        // name of position 1.
        radio.caption = StripFirstWord(Call<IMavikObjectiveRevolver::Name>(revolver, i + 1));
        radio.longCaption = radio.caption.size() >= kLongObjectiveCaption;
        radio.visible = true;
    }
    MatchObjectiveRadios();
}

void ImageQualModel::MatchObjectiveRadios() {
    const std::string inPath = Call<IMavikObjectiveRevolver::RevolverPositionName>(
        m_state.proxy(HardwareProxy::ObjectiveRevolver));
    for (ObjectiveRadioView& radio : m_view.objectives) {
        // A button already chosen is passed over, so the recording is written just when the
        // objective has changed. Captions lack the first word of the name, hence the same
        // stripping here; the recording gets the full name.
        if (!radio.chosen && radio.caption == StripFirstWord(inPath)) {
            for (ObjectiveRadioView& other : m_view.objectives)
                other.chosen = false;
            radio.chosen = true;
            Put<IOstraRecording::Objective>(m_state.recording, inPath);
        }
    }
}

// `writeRecording` is true when an event reports a change in the beam path, and false when the
// window just shows the present state.
void ImageQualModel::ShowObjectiveInPath(bool writeRecording) {
    m_view.objective = ObjectiveInBeamPath(m_state);
    if (writeRecording)
        Put<IOstraRecording::Objective>(m_state.recording, m_view.objective);
}

void ImageQualModel::ChooseObjective(int button) {
    const std::string name = Call<IMavikObjectiveRevolver::Name>(
        m_state.proxy(HardwareProxy::ObjectiveRevolver), std::int32_t{button + 1});
    // The full name goes into the recording, not the shortened caption of the button.
    Put<IOstraRecording::Objective>(m_state.recording, name);
    for (std::size_t i = 0; i < m_view.objectives.size(); ++i)
        m_view.objectives[i].chosen = static_cast<int>(i) == button;
    // With a fixed stage the user is asked to check the revolver; the objective's name is the
    // message text.
    if (m_view.fixedStage)
        m_tools.ShowInfoMessage(kCheckRevolver, name);
}

// Called before a scan starts, because the recording may have been left in another mode than the
// line mode that these methods need.
void ImageQualModel::ForceLineModeForLineMethods() {
    if (MethodIsLineLike())
        Put<IOstraRecording::ScanMode>(m_state.recording, ModeName(scan_mode::kLine));
}

void ImageQualModel::SingleScan() {
    ForceLineModeForLineMethods();
    const Object& recording = m_state.recording;
    // Read after the line mode has been forced, so a line-like method does not count as stack-like
    // below.
    const std::string mode = Call<IOstraRecording::ScanMode>(recording);
    const bool stackLike =
        mode == ModeName(scan_mode::kZScan) || mode == ModeName(scan_mode::kStack);
    double keptY = 0;
    // A z-scan or stack takes its section at the offsets stored with the method. The recording's
    // own Y offset is kept aside for this and written back once the scan call returns.
    if (stackLike) {
        keptY = Call<IOstraRecording::Sample0Y>(recording);
        Put<IOstraRecording::Sample0Y>(recording, m_guide.method.sample0Y);
        Put<IOstraRecording::Sample0X>(recording, m_guide.method.sample0X);
    }
    m_blende.DoSingleScan();
    if (stackLike)
        Put<IOstraRecording::Sample0Y>(recording, keptY);
}

void ImageQualModel::ContinuousScan() {
    ForceLineModeForLineMethods();
    (void)m_scan.StartContinuousScan();
}

void ImageQualModel::StopScan() {
    (void)m_scan.StopScan();
}

void ImageQualModel::FastXY() {
    Put<IOstraRecording::TimeSeries>(m_state.recording, false);
    (void)m_blende.StartFastXYScan();
    // Refreshed after the start, so that the view shows the speed the recording holds by then.
    ShowScanSpeed();
}

// Starts the automatic brightness and contrast search on the current track. FinishAutoBC and
// AfterAutoBC complete it when the server reports its end through Update. Without a track it beeps
// and changes nothing.
void ImageQualModel::Find() {
    if (!m_track) {
        m_tools.BeepIfEnabled();
        return;
    }
    (void)m_scan.StopScan();
    m_guide.autoBcRunning = true;
    // Must come before SetScanSpeed, because FinishAutoBC restores this value. The slider position
    // is mirrored into a speed first.
    m_speedBeforeAutoBc = SpeedOfSliderValue(m_view.speedValue);
    // A speed number and not a slider position, so it is not mirrored: the search runs at the
    // highest speed of the slider's range.
    m_scan.SetScanSpeed(kSpeedSliderMax);
    const std::int32_t order = Call<IOstraTrack::MultiplexOrder>(m_track);
    // Held apart from m_track, so that the end of the search works on the searched track even if
    // the user has chosen another one meanwhile.
    m_autoBcTrack = TrackOfOrder(m_state.recording, order);
    (void)m_scan.StartAutoBC(order);
}

void ImageQualModel::FinishAutoBC() {
    // An end event without a search started by Find, or a second one after the first was handled,
    // changes nothing here.
    if (!m_guide.autoBcRunning)
        return;
    // Waits for the scan to end, for at most kAutoBcWaitSeconds, before it touches the gains and
    // the speed. The first failure skips the remaining steps.
    EndsSilently([&] {
        (void)Call<IKyr7Tools::WaitForScanEnd>(m_state.kyr7Tools, platform::VARIANT_FALSE,
                                               kAutoBcWaitSeconds);
        m_guide.autoBcRunning = false;
        const Object tools = Call<IKyr7::Tools>(m_state.kyr7);
        if (Call<IKyr7Tools::FastTrackSwitch>(tools) != 0 && m_autoBcTrack) {
            const std::int32_t count = Call<IOstraTrack::DetectionChannelCount>(m_autoBcTrack);
            for (std::int32_t i = 0; i < count; ++i) {
                const Object channel =
                    Found<IOstraTrack::DetectionChannelObjectByIndex>(m_autoBcTrack, i);
                // Writes the gain just read back to the same channel. The value stays the same, so
                // what counts is the act of setting it.
                if (channel && Call<IOstraDetectionChannel::Acquire>(channel))
                    Put<IOstraDetectionChannel::DetectorGain>(
                        channel, Call<IOstraDetectionChannel::DetectorGain>(channel));
            }
        }
        m_autoBcTrack = Object();
        m_scan.SetScanSpeed(m_speedBeforeAutoBc);
        ShowScanSpeed();
    });
}

void ImageQualModel::AfterAutoBC() {
    // Repeats the restore from FinishAutoBC, which ends silently at its first failure and may not
    // have got that far.
    m_scan.SetScanSpeed(m_speedBeforeAutoBc);
    // Reads the first channel again, so that the view shows the gain and offset the search has
    // left.
    if (m_track)
        ChooseChannel(0);
    // Takes a new image with the values found: one line in line mode, one frame in frame mode.
    // Other modes start no scan.
    const std::string mode = Call<IOstraRecording::ScanMode>(m_state.recording);
    if (mode == ModeName(scan_mode::kLine))
        (void)m_blende.StartSingleLineScan();
    else if (mode == ModeName(scan_mode::kFrame))
        (void)m_blende.StartSingleXYScan();
}

// The laser line panel sees each event first. The end of a search is handled in two parts:
// FinishAutoBC restores gains and speed, then AfterAutoBC refreshes the channel and scans again.
void ImageQualModel::Update(const FullEvent& event) {
    m_laserLines.Update(event);
    const bool searchEnded = event.code == kyr7vba::enumPropertyEvent::ePropertyEventEndOfAutoBC &&
                             event.propertyCode != 0;
    if (searchEnded)
        FinishAutoBC();
    if (event.code == kyr7vba::enumPropertyEvent::ePropertyEventObjectives) {
        // A new objective in the path moves the radio choice on a fixed stage, or renews the text
        // and the recording on other stands. A changed objective list rebuilds the whole display
        // instead, because the captions may differ.
        if (event.propertyCode == kObjectiveInPathChanged) {
            if (m_view.fixedStage)
                MatchObjectiveRadios();
            else
                ShowObjectiveInPath(true);
        } else if (event.propertyCode == kObjectiveListChanged) {
            ShowObjectives();
        }
    }
    if (searchEnded)
        AfterAutoBC();
    // Follows a diameter changed outside this step's own controls, so that the slider, the Airy
    // value and the slice stay true.
    if (event.code == kyr7vba::enumPropertyEvent::ePropertyEventKyr7Vba &&
        event.objectName == kPinholeDiameterProperty)
        ShowPinholeRange();
}

void ImageQualModel::NewImage() {
    OpenNewImageWindow(m_state);
}

void ImageQualModel::StageDialog() {
    // Without a login the request is dropped without a message.
    if (Call<IKyr7::IsLoggedIn>(m_state.kyr7))
        ShowStageDialog(m_state, true);
}

void ImageQualModel::LaserDialog() {
    const Object root = Call<kyr7vba::IKyr7Application::Kyr7>(m_state.kyr7App);
    (void)Call<IKyr7::ShowLaserDialog>(root);
    // The Airy units and the optical slice depend on the laser wavelength, so they are calculated
    // again once the dialog call returns.
    if (m_channel)
        ShowPinholeRange();
}

// Going forward hides the stage dialog; going back leaves it as it is. Either way the method's
// scan mode returns to the recording: a stack method that Load had switched to frame is a stack
// again for the step that follows.
void ImageQualModel::BeforeLeaving(bool next) {
    if (next)
        ShowStageDialog(m_state, false);
    Put<IOstraRecording::ScanMode>(m_state.recording, m_guide.method.scanMode);
}

void ImageQualModel::Unload() {
    // The stack size kept for a stack method (step 3 may have changed it); a method without a
    // stack gets its own value back, never one kept from an earlier stack method.
    const AppliedMethod& method = m_guide.method;
    // With an own value of 20 and a kept one of 35, the recording gets 35. With an own value of 1
    // it gets 1, whatever size is kept.
    Put<IOstraRecording::FramesPerStack>(m_state.recording, method.ownFramesPerStack >= 2
                                                                ? method.framesPerStack
                                                                : method.ownFramesPerStack);
    // The same value that BeforeLeaving writes, so the order of the two does not matter.
    Put<IOstraRecording::ScanMode>(m_state.recording, m_guide.method.scanMode);
}

// The limits come from the hardware tree, looked up by the name of the channel's detector. An
// unreadable name gives no range, and Clamped then lets the value through.
std::optional<std::pair<double, double>> ImageQualModel::DetectorRange() {
    std::string detector;
    if (!EndsSilently([&] { detector = Call<IOstraDetectionChannel::PointDetector>(m_channel); }))
        return std::nullopt;
    return PartRange(m_state.hardwareObjects, "pPhotoDetectors", detector, "dMinVoltage",
                     "dMaxVoltage");
}

std::optional<std::pair<double, double>> ImageQualModel::AmplifierRange() {
    std::string amplifier;
    if (!EndsSilently([&] { amplifier = Call<IOstraDetectionChannel::Amplifier>(m_channel); }))
        return std::nullopt;
    // The same lookup among the amplifiers, with their offset limits in place of the detector's
    // voltage limits.
    return PartRange(m_state.hardwareObjects, "pAmplifiers", amplifier, "dMinOffset", "dMaxOffset");
}

} // namespace kyr710
