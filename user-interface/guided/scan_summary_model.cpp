// Step 5's summary and output buttons.
#include <user-interface/guided/scan_summary_model.h>

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/step_actions.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraIlluminationChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;

// The bounds 0 and 10000 themselves count as known. LaserLineText and FillLaserList both test
// against this limit, so the text and the chip agree on which wavelengths are usable.
constexpr double kLongestWavelength = 10000;
constexpr const char* kNotAvailable = "n.a.";
constexpr int kPowerPlaces = 7;

// Red goes into the lowest byte and blue into the third. Nothing is masked, so each part must
// already lie in 0..255 or it spills into its neighbour.
ChannelColour Rgb(int r, int g, int b) {
    return static_cast<ChannelColour>(r) | static_cast<ChannelColour>(g) << 8 |
           static_cast<ChannelColour>(b) << 16;
}

// Module1.Round2: two decimals, halves to the even neighbour, as text.
std::string Round2Text(double value) {
    // The halves rule rests on the default floating-point rounding mode: 0.125 gives 12.5, then
    // 12, then 0.12, while 0.375 gives 37.5, then 38, then 0.38.
    return platform::vb::CStr(std::nearbyint(value * 100) / 100);
}

bool Finite(const std::optional<double>& value) {
    return value && std::isfinite(*value);
}

std::optional<double> Number(const platform::Expected<double>& value) {
    return value.ok() ? std::optional<double>(*value) : std::nullopt;
}

// The whole text as a number, or nothing.
std::optional<double> Numeric(const std::string& text) {
    // Only spaces are trimmed; a tab at either end makes the text count as no number.
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    const std::size_t end = text.find_last_not_of(' ') + 1;
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // Parsing must consume everything up to the last non-space, so "1.5 x" is refused. from_chars
    // ignores the locale, so "1,5" stops at the comma and is refused too.
    if (error != std::errc() || stop != text.data() + end)
        return std::nullopt;
    return value;
}

} // namespace

// Both ends belong to the band, so x has kSpectrumWidth + 1 valid values. The ramps meet at their
// limits (at 490 nm green and blue are both full), so the band has no colour jumps.
ChannelColour SpectrumColourAt(int x) {
    if (x < 0 || x > kSpectrumWidth)
        return 0;
    const double nm = kSpectrumFirstNm + x * (kSpectrumLastNm - kSpectrumFirstNm) / kSpectrumWidth;
    double r = 0;
    double g = 0;
    double b = 0;
    if (nm < 440) {
        r = (440 - nm) / (440 - 350) * 0.6;
        b = 1;
    } else if (nm < 490) {
        g = (nm - 440) / 50;
        b = 1;
    } else if (nm < 510) {
        g = 1;
        b = (510 - nm) / 20;
    } else if (nm < 580) {
        r = (nm - 510) / 70;
        g = 1;
    } else if (nm < 645) {
        r = 1;
        g = (645 - nm) / 65;
    } else {
        r = 1;
    }
    // Dimmer towards both ends of what the eye sees.
    const double fade = nm < 420   ? 0.45 + 0.55 * (nm - 350) / 70
                        : nm > 680 ? 0.45 + 0.55 * (kSpectrumLastNm - nm) / 40
                                   : 1.0;
    // Every c and the fade lie in 0..1, which keeps the result within the byte Rgb expects. For x
    // = 138, 488 nm, green is 0.96, blue 1 and the fade 1, giving RGB 0, 245, 255.
    const auto level = [fade](double c) { return static_cast<int>(std::lround(255 * c * fade)); };
    return Rgb(level(r), level(g), level(b));
}

// A NaN argument is how a caller passes a missing value; it is printed as "n.a." instead of a
// number.
std::string LaserLineText(double wavelength, double power, bool on) {
    const bool wavelengthKnown =
        std::isfinite(wavelength) && wavelength >= 0 && wavelength <= kLongestWavelength;
    std::string powerText =
        std::isfinite(power) ? platform::vb::Format(power, "##0.0") : kNotAvailable;
    // A power of 5 becomes "5.0" and gets four leading spaces. Longer text is left whole, never
    // cut.
    if (powerText.size() < kPowerPlaces)
        powerText.insert(0, kPowerPlaces - powerText.size(), ' ');
    return "  " + (wavelengthKnown ? platform::vb::CStr(wavelength) : kNotAvailable) +
           " nm :" + powerText + " % " + (on ? "    On" : "   Off");
}

// The three references are kept, so the state, guide and scan objects must outlive the model.
ScanSummaryModel::ScanSummaryModel(ShellState& state, GuideState& guide, ScanFkt& scan)
    : m_state(state), m_guide(guide), m_scan(scan) {}

void ScanSummaryModel::Load() {
    m_view.methodCaption = std::string(kMethodCaption) + " " + m_guide.method.name;
    m_view.trackIndex = -1;
    const OrdinaryTracks tracks = ListOrdinaryTracks(m_state.recording);
    m_view.tracks = tracks.entries;
    if (!m_view.tracks.empty()) {
        ChooseTrack(0);
        ShowTrack();
        m_view.totalScanTime = m_guide.scanTimeText;
    }
    m_view.tracksEnabled = m_view.tracks.size() != 1;
    // Loading the summary writes to the recording: its time series is switched off here, whether
    // or not a track was listed.
    Put<IOstraRecording::TimeSeries>(m_state.recording, false);
    m_view.scanType = StepScanType(m_scan, m_guide);
}

void ScanSummaryModel::ChooseTrack(int index) {
    const Object track =
        ChooseListedTrack(m_state.recording, m_view.tracks, m_view.trackIndex, index);
    // Without a track the earlier m_track and everything shown for it stay as they are.
    if (!track)
        return;
    // Must be stored before ShowTrack, which reads the channels and laser lines through m_track.
    m_track = track;
    ShowTrack();
}

void ScanSummaryModel::ShowTrack() {
    const auto clear = [this](std::size_t from) {
        for (std::size_t k = from; k < m_view.channels.size(); ++k)
            m_view.channels[k] = {};
    };
    // A track that is not acquired empties the channel boxes and ends here; zoom, objective and
    // laser list are not read for it.
    if (!Call<IOstraTrack::Acquire>(m_track)) {
        clear(0);
        return;
    }
    const std::optional<ActiveChannels> active = ReadActiveChannels(m_track, kSummaryChannelCount);
    if (!active)
        return;
    for (const ActiveChannel& channel : active->shown)
        m_view.channels[static_cast<std::size_t>(channel.position)] = {channel.name,
                                                                       channel.colour};
    // The count may exceed the boxes or be negative, and a negative value cast to size_t would be
    // huge and clear nothing. With a count of 2, boxes 2 and 3 are cleared of the previous track's
    // channels.
    clear(static_cast<std::size_t>(std::clamp(active->count, 0, kSummaryChannelCount)));
    m_view.zoom = Round2Text(Call<IOstraRecording::ZoomX>(m_state.recording));
    m_view.objective = Call<IOstraRecording::Objective>(m_state.recording);
    FillLaserList();
}

void ScanSummaryModel::FillLaserList() {
    m_lines.clear();
    const std::int32_t count = Call<IOstraTrack::IlluminationChannelCount>(m_track);
    for (std::int32_t i = 0; i < count; ++i) {
        // Made anew on each pass, so one channel's answer cannot carry over to the next index.
        V found(std::int16_t{0});
        const Object light =
            Call<IOstraTrack::IlluminationObjectByIndex>(m_track, i, V::byRef(found));
        if (!found.toBool().valueOr(false) || !light)
            continue;
        // Read as they come, so that a value that is no number is seen as such.
        const std::optional<double> wavelength =
            Number(CallMember(light, IOstraIlluminationChannel::Wavelength, {}).toR8());
        const std::optional<double> power =
            Number(CallMember(light, IOstraIlluminationChannel::Power, {}).toR8());
        const bool on = Call<IOstraIlluminationChannel::Acquire>(light);
        const double w = Finite(wavelength) ? *wavelength : NAN;
        LaserLine line{LaserLineText(w, Finite(power) ? *power : NAN, on), std::nullopt, on};
        // The line gets a wavelength for its chip only if the power is finite as well. With an
        // unknown power the text still shows the wavelength, but the chip stays grey.
        if (Finite(wavelength) && *wavelength >= 0 && *wavelength <= kLongestWavelength &&
            Finite(power))
            line.wavelength = *wavelength;
        m_lines.push_back(std::move(line));
    }
    // Sorted before the texts are copied and the chips coloured, because both follow the position
    // in m_lines. The order is textual: 1064 comes before 488.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const LaserLine& a, const LaserLine& b) { return a.text < b.text; });
    m_view.laserLines.clear();
    for (const LaserLine& line : m_lines)
        m_view.laserLines.push_back(line.text);
    if (!m_lines.empty())
        Activate();
}

void ScanSummaryModel::Activate() {
    const std::string& mode = m_guide.method.scanMode;
    if (mode == m_scan.ModeName(scan_mode::kZScan) || mode == m_scan.ModeName(scan_mode::kStack)) {
        const double spacing = Call<IOstraRecording::FrameSpacing>(m_state.recording);
        const std::int32_t frames = Call<IOstraRecording::FramesPerStack>(m_state.recording);
        m_view.stackShown = true;
        // One spacing is counted per frame: 0.5 with 20 frames gives 10 µm.
        m_view.stackRange = Round2Text(spacing * frames) + " µm";
        m_view.slicesInRange = std::to_string(frames);
        m_view.sliceInterval = Round2Text(spacing) + " µm";
        // The slice text may not be a number; then it is shown unrounded, as it stands.
        const std::optional<double> slice = Numeric(m_guide.opticalSliceText);
        m_view.sliceThickness = (slice ? Round2Text(*slice) : m_guide.opticalSliceText) + " µm";
    }
    ColourChips();
    m_guide.stepActive[kGuideStepCount - 1] = true;
}

void ScanSummaryModel::ColourChips() {
    m_view.chips.fill({});
    // Lines beyond the last chip appear in the list without one.
    for (std::size_t i = 0; i < m_lines.size() && i < m_view.chips.size(); ++i) {
        const LaserLine& line = m_lines[i];
        if (!line.wavelength)
            continue; // "n.a.": the grey chip
        if (!line.on) {
            m_view.chips[i] = {kLineOffColour, true};
            continue;
        }
        const double scale =
            static_cast<double>(kSpectrumWidth) / (kSpectrumLastNm - kSpectrumFirstNm);
        // Kept as a double until the range test, since wavelengths up to 10000 nm arrive here. 488
        // nm gives 138; 1064 nm gives 714, outside the band.
        const double x = std::nearbyint((*line.wavelength - kSpectrumFirstNm) * scale);
        const ChannelColour colour =
            x >= 0 && x <= kSpectrumWidth ? SpectrumColourAt(static_cast<int>(x)) : 0;
        // Zero stands for outside the band, so such a line keeps the grey chip without border.
        // Every colour inside the band is far above this limit.
        if (colour >= 2)
            m_view.chips[i] = {colour, true};
    }
}

void ScanSummaryModel::Update(const FullEvent& event) {
    if (event.code != kyr7vba::enumPropertyEvent::ePropertyEventObjectives)
        return;
    m_view.objective = ObjectiveInBeamPath(m_state);
    // The new objective is written to the recording too, so a later ShowTrack, which reads it from
    // there, shows the same one.
    Put<IOstraRecording::Objective>(m_state.recording, m_view.objective);
}

// The enum value indexes kMembers, so the table must keep the order of SummaryOutput.
bool ScanSummaryModel::Output(SummaryOutput output) {
    const Object& root = m_state.kyr7;
    if (!Call<IKyr7::IsLoggedIn>(root))
        return false;
    // The server shows its own dialogs and reports its own failures; the answer is not used.
    static constexpr const platform::MemberInfo* kMembers[] = {
        &IKyr7::SaveRecording, &IKyr7::SaveRecordingAs, &IKyr7::MultiImagePrintWindow,
        &IKyr7::ExportRecording};
    (void)CallMember(root, *kMembers[static_cast<std::size_t>(output)], {});
    // True says only that the call was made, not that it succeeded.
    return true;
}

} // namespace kyr710
