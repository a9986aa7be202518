// The laser-line panel's rows: read from the track's illumination channels, written back by a
// person's tick or slider.
#include <user-interface/scan/mavik_aom_model.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_light_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace kyr710 {
namespace {

using kyr7vba::IOstraIlluminationChannel;
using kyr7vba::IOstraTrack;

// Keeps the panel's rows as a copy of what the bound track holds. Init binds the track and reads
// its wavelengths once, sorted; from then on a row number is an index into that list, and the
// channel behind it is looked up afresh by wavelength for each read or write. Events and a
// person's actions both end in DisplayAll, which refills the rows. Automation failures are
// swallowed by EndsSilently, so each method must leave usable state when its block is cut short.
constexpr std::int32_t kLaserEvent = 7;
constexpr std::int32_t kServerPropertyEvent = 33;
// More lines than any instrument has: a count beyond it is not read line by line.
constexpr std::int32_t kMostLinesRead = 64;

// The lookup reports success through its last, by-reference argument, and the returned object
// counts only when that is true. Callers therefore need to test just for null.
template <const platform::MemberInfo& Row, class... A>
Object Found(const Object& owner, A&&... args) {
    platform::Variant found(std::int16_t{0});
    Object object = Call<Row>(owner, std::forward<A>(args)..., platform::Variant::byRef(found));
    return found.toBool().valueOr(false) ? object : Object();
}

bool InRows(int row) {
    return row >= 0 && row < kLaserLineRows;
}

} // namespace

bool MavikAomModel::IsVeltanLaserModule() {
    // Stays false when the question fails, so the panel then behaves as without that module.
    bool veltan = false;
    (void)EndsSilently(
        [&] { veltan = Call<kyr7vba::IKyr7Info::IsVeltanLaserModule>(m_state.kyr7Info); });
    return veltan;
}

void MavikAomModel::FetchLaserLines() {
    // Dropped first, so that a failed fetch leaves null rather than the previous object;
    // DisplayAll then does not ask for laser states.
    m_laserLines.reset();
    (void)EndsSilently([&] {
        const Object hardware = Call<kyr7vba::IKyr7::Hardware>(m_state.kyr7);
        m_laserLines = Call<kyr7vba::IKyr7Hardware::MavikLaserLines>(hardware);
    });
}

void MavikAomModel::Init(const Object& track) {
    if (IsVeltanLaserModule())
        m_pictureColumn = false;
    // The panel goes deaf before the track changes; the host has to call SetVisible(true) after
    // Init for events to refresh it again.
    m_panelVisible = false;
    FetchLaserLines();
    m_lineTrack = track;
    // Zeroed ahead of the read: if the count cannot be fetched, DisplayAll shows no line and
    // clears all rows.
    m_lineCount = 0;
    if (!m_lineTrack)
        return;
    (void)EndsSilently([&] {
        // A negative count is taken as none, since it is used as a size below.
        m_lineCount = std::max(0, Call<IOstraTrack::IlluminationChannelCount>(m_lineTrack));
        ReadWaveLengths();
    });
    DisplayAll();
}

void MavikAomModel::ReadWaveLengths() {
    // Only the reading is capped; m_lineCount keeps the full count, which MoreLinesThanShown
    // compares.
    const std::int32_t count = std::min(m_lineCount, kMostLinesRead);
    m_waveLengths.resize(static_cast<std::size_t>(count), 0);
    for (std::int32_t i = 0; i < count; ++i)
        if (const Object line = Found<IOstraTrack::IlluminationObjectByIndex>(m_lineTrack, i))
            m_waveLengths[static_cast<std::size_t>(i)] =
                Call<IOstraIlluminationChannel::Wavelength>(line);
    // Equal wavelengths keep their order.
    std::stable_sort(m_waveLengths.begin(), m_waveLengths.end());
}

Object MavikAomModel::ChannelOfRow(int row) {
    // Rows past the last wavelength read have no channel, so a tick or slider there writes
    // nothing.
    if (!InRows(row) || row >= static_cast<int>(m_waveLengths.size()) || !m_lineTrack)
        return {};
    // A channel's name is its wavelength in plain digits: a row holding 488 looks up "488".
    return Found<IOstraTrack::IlluminationObjectByName>(
        m_lineTrack, std::to_string(m_waveLengths[static_cast<std::size_t>(row)]));
}

void MavikAomModel::DisplayAll() {
    // The smallest of the three bounds keeps both arrays in range: four lines show 4 rows, nine
    // lines show 6.
    const int shown = std::min<int>(
        {kLaserLineRows, static_cast<int>(m_lineCount), static_cast<int>(m_waveLengths.size())});
    (void)EndsSilently([&] {
        const bool askLasers = !IsVeltanLaserModule() && m_laserLines;
        for (int i = 0; i < shown; ++i) {
            const Object line = ChannelOfRow(i);
            // The row is left as it was; one line that is not found does not stop the others.
            if (!line)
                continue;
            LaserLineRow& row = m_rows[static_cast<std::size_t>(i)];
            row.visible = true;
            row.enabled = true;
            const std::int32_t wavelength = Call<IOstraIlluminationChannel::Wavelength>(line);
            row.caption = std::to_string(wavelength) + " nm";
            row.ticked = Call<IOstraIlluminationChannel::Acquire>(line);
            row.power = Call<IOstraIlluminationChannel::Power>(line);
            if (askLasers)
                row.picture = Call<kyr7vba::IMavikLaserLines::IsLaserOn>(m_laserLines, wavelength)
                                  ? LaserPicture::On
                                  : LaserPicture::Off;
        }
    });
    // Outside the silent block, so surplus rows are emptied and hidden even when reading the lines
    // above failed part way.
    for (int i = shown; i < kLaserLineRows; ++i)
        m_rows[static_cast<std::size_t>(i)] = LaserLineRow{};
}

bool MavikAomModel::Refreshes(const FullEvent& event) const {
    if (!m_panelVisible)
        return false;
    const bool lineEvent = event.code == kServerPropertyEvent &&
                           (event.objectName == "AotfPower" || event.objectName == "AotfAcquire");
    // A laser event counts whatever object it names; a server property event needs one of the two
    // names.
    return event.code == kLaserEvent || lineEvent;
}

void MavikAomModel::Update(const FullEvent& event) {
    if (Refreshes(event))
        DisplayAll();
}

// The rows are read again after every write, written or not: a window whose events do not
// include the line's own (the hardware administration window's) shows what the track holds.
template <class Write>
void MavikAomModel::WriteRow(int row, const Write& write) {
    (void)EndsSilently([&] {
        // Looked up at the moment of writing; without a channel nothing is written and the rows
        // are just read again.
        if (const Object line = ChannelOfRow(row))
            write(line);
    });
    DisplayAll();
}

void MavikAomModel::TickLine(int row, bool ticked) {
    WriteRow(row,
             [&](const Object& line) { Put<IOstraIlluminationChannel::Acquire>(line, ticked); });
}

void MavikAomModel::SetPower(int row, double percent) {
    // Must come before the clamp: a NaN would pass through it unchanged, and an infinity would
    // turn into full or zero power. A finite 140 is written as 100.
    if (!std::isfinite(percent))
        return;
    const double power = std::clamp(percent, kMinTransmission, kMaxTransmission);
    WriteRow(row, [&](const Object& line) { Put<IOstraIlluminationChannel::Power>(line, power); });
}

} // namespace kyr710
