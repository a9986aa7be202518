/*
 * Keeps one detection channel's pinhole values in step in three places: the stored beam path, the
 * measurement parameters' beam path and the values on screen. Open takes the device's limits and
 * must come before LoadBeamPath, which checks the stored values against them. Loading fills the
 * channel records, derives the shown values from them and selects the beam path into the
 * measurement parameters. Step and AutoAdjust change the shown values and end in Store, which
 * writes to the database. The signed positions in the records tell adjusted from unadjusted
 * pinholes, while the shown positions hold their sizes, so the two may differ until TakeValues
 * copies one over the other.
 */
#include <correlation-module/pinhole_adjust_model.h>

#include <correlation-module/beam_path_definition.h>
#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_hardware_call.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/laser_check.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace fluctor {
namespace {

using Ostra = ostra::IOstra;
using BeamPath = ostra::IOleFcsBeamPath;
using Carrier = ostra::IOleFcsSampleCarrier;
using Database = ostra::IOleFcsMethodDatabase;
using Device = ostra::IOleFcsDevice;
using platform::Variant;

constexpr std::int16_t kPinholeAdjustModelTrue = 1;
constexpr std::int16_t kPinholeAdjustModelFalse = 0;
// Indexed by channel. SaneDiameter clamps an entry before using it, so a device with narrower
// limits still gets a diameter it can set.
constexpr std::array<double, kMaxPinholeChannels> kDefaultDiameter{kChannel1PinholeDiameter,
                                                                   kChannel2PinholeDiameter};

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// The switch covers the three axes; the 0 behind it counts as not adjusted, like a position that
// SanePosition refuses.
double ReadPosition(const COleFcsBeamPathDriver& path, std::int32_t channel, PinholeAxis axis) {
    switch (axis) {
    case PinholeAxis::X:
        return path.Call<BeamPath::DetectorPinholePositionX>(channel);
    case PinholeAxis::Y:
        return path.Call<BeamPath::DetectorPinholePositionY>(channel);
    case PinholeAxis::Z:
        return path.Call<BeamPath::DetectorPinholePositionZ>(channel);
    }
    return 0;
}

void WritePosition(const COleFcsBeamPathDriver& path, std::int32_t channel, PinholeAxis axis,
                   std::int32_t value) {
    // The property takes a double. Each 32-bit integer is exact in a double, so truncation in
    // SanePosition gives back the number written here.
    const double position = value;
    switch (axis) {
    case PinholeAxis::X:
        path.Put<BeamPath::DetectorPinholePositionX>(channel, position);
        return;
    case PinholeAxis::Y:
        path.Put<BeamPath::DetectorPinholePositionY>(channel, position);
        return;
    case PinholeAxis::Z:
        path.Put<BeamPath::DetectorPinholePositionZ>(channel, position);
        return;
    }
}

// The enumerators' values 0, 1 and 2 are also the indices into the position, minimum and maximum
// arrays, so a loop over this list can use an axis as an index.
constexpr std::array<PinholeAxis, 3> kAxes{PinholeAxis::X, PinholeAxis::Y, PinholeAxis::Z};

// A diameter the device can set; the channel's usual one (within the device's limits) for a
// value that is not.
double SaneDiameter(double stored, const PinholeChannel& channel, int index) {
    // The extra test against 0 matters because Open may leave minDiameter at 0, and a stored 0
    // would then pass the range test.
    if (std::isfinite(stored) && stored >= channel.minDiameter && stored <= channel.maxDiameter &&
        stored > 0)
        return stored;
    // std::clamp needs its lower bound not above its upper one; the inner std::max guarantees that
    // for any record passed in.
    return std::clamp(kDefaultDiameter[At(index)], channel.minDiameter,
                      std::max(channel.minDiameter, channel.maxDiameter));
}

// Resets `flag` when the scope ends, also by an exception.
class PinholeAdjustModelFlagScope {
public:
    explicit PinholeAdjustModelFlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    // Sets false and not the earlier value, so scopes on the same flag must not be nested: the
    // inner one would end the outer one's protection.
    ~PinholeAdjustModelFlagScope() { m_flag = false; }
    // A copy would clear the flag at its own end, while the original scope is still running.
    PinholeAdjustModelFlagScope(const PinholeAdjustModelFlagScope&) = delete;
    PinholeAdjustModelFlagScope& operator=(const PinholeAdjustModelFlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

std::int32_t SanePosition(double stored, std::int32_t minimum, std::int32_t maximum) {
    if (!std::isfinite(stored))
        return 0;
    const double size = std::trunc(std::fabs(stored));
    if (size < minimum || size > maximum)
        return 0;
    // The range test has to come before this cast, since converting a double that does not fit the
    // integer type is undefined. After it the size is between 0 and maximum, so the negation below
    // cannot overflow either.
    const auto whole = static_cast<std::int32_t>(size);
    return stored < 0 ? -whole : whole;
}

std::int32_t ShownPosition(std::int32_t stored, std::int32_t minimum, std::int32_t maximum) {
    // 64 bits: the size of the smallest integer and a device's widest range do not fit in 32.
    std::int64_t shown = stored < 0 ? -std::int64_t{stored} : std::int64_t{stored};
    // For limits 1 to 250 half is 250 / 2 = 125, which is shown as it is. For limits 100 to 200
    // half is 101 / 2 = 50, below the minimum, so 100 + 50 = 150 is shown.
    if (stored == 0) {
        // Half the range's width is its middle for a range from 0 or 1; a range that starts
        // further up gets its middle from its start, so that the text stays within the limits.
        const std::int64_t half = (std::int64_t{maximum} - minimum + 1) / 2;
        shown = half < minimum ? minimum + half : half;
    }
    // The size of the smallest 32-bit integer is 2147483648, one more than the type holds; it
    // comes out as 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        shown, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Two channels give 3 with an ordinary dichroic, 2 with a mirror and 1 with a transparent one. One
// channel with a mirror gives 0: no channel is in use, so Step and AutoAdjust refuse and Store
// writes no date.
int PinholeChannelMask(std::int32_t channels, const std::string& dichroic) {
    const DichroicKind kind = KindOfDichroic(dichroic);
    int mask = kind == DichroicKind::Mirror ? 0 : 1;
    if (channels > 1 && kind != DichroicKind::Transparent)
        mask |= 2;
    return mask;
}

// Keeps a reference to the server, which must therefore outlive the model. Calling an empty
// std::function throws, so each missing hook is replaced here and the other methods call hooks
// without testing them.
CPinholeAdjustModel::CPinholeAdjustModel(CFcsDataServer& server, Hooks hooks)
    : m_server(server), m_hooks(std::move(hooks)) {
    if (!m_hooks.showMessage)
        m_hooks.showMessage = [](std::string_view) {};
    if (!m_hooks.stored)
        m_hooks.stored = [](const std::string&) {};
    if (!m_hooks.dateText)
        m_hooks.dateText = [](platform::OleDate) { return std::string(); };
    if (!m_hooks.now)
        m_hooks.now = [] { return platform::OleDate{platform::oleDateNowLocal()}; };
}

// Replaces the records completely, so positions and diameters of an earlier beam path are gone
// until LoadBeamPath reads one again.
void CPinholeAdjustModel::Open(const std::string& documentBeamPath) {
    const auto device = m_server.Device().Driver();
    // m_channels bounds the loops over m_records and the two-element laser arrays, so it may not
    // exceed kMaxPinholeChannels. At least 1 keeps channel 0 selectable.
    m_channels = std::clamp(device.Call<Device::GetNumberChannels>(), std::int32_t{1},
                            std::int32_t{kMaxPinholeChannels});
    // Has to be read before LoadBeamPath or ShowCountRate change the displays, because Close
    // restores this mask.
    m_countRateAtOpening = m_server.GetCountRateDisplayMask();
    m_documentBeamPath = documentBeamPath;
    for (std::int32_t c = 0; c < m_channels; ++c) {
        PinholeChannel& record = m_records[At(c)];
        record = {};
        record.name = device.Call<Device::GetPinholeName>(c);
        // Limits the device cannot mean (not a number, below 0, beyond the largest pinhole)
        // are brought into 0 ... kMaxPinholeDiameter, the minimum never above the maximum.
        const double minimum = device.Call<Device::GetPinholeMinimumDiameter>(c);
        const double maximum = device.Call<Device::GetPinholeMaximumDiameter>(c);
        // The minimum is settled first because it is the lower bound for the maximum. Limits of
        // 0.00001 and 1 become 0.00001 and 0.0002; a maximum that is not a number becomes the
        // minimum, leaving a single possible diameter.
        record.minDiameter =
            std::isfinite(minimum) ? std::clamp(minimum, 0.0, kMaxPinholeDiameter) : 0.0;
        record.maxDiameter = std::isfinite(maximum)
                                 ? std::clamp(maximum, record.minDiameter, kMaxPinholeDiameter)
                                 : record.minDiameter;
        // Position limits are kept as the device gives them. If a minimum lay above its maximum,
        // SanePosition would turn each stored position into 0.
        record.minimum = {device.Call<Device::GetPinholeMinimumPositionX>(c),
                          device.Call<Device::GetPinholeMinimumPositionY>(c),
                          device.Call<Device::GetPinholeMinimumPositionZ>(c)};
        record.maximum = {device.Call<Device::GetPinholeMaximumPositionX>(c),
                          device.Call<Device::GetPinholeMaximumPositionY>(c),
                          device.Call<Device::GetPinholeMaximumPositionZ>(c)};
    }
    CollimatorState& visible = m_collimators[0];
    visible = {};
    visible.exists = device.Call<Device::IsCollimatorVis>();
    // Name and default position are asked for only when the collimator exists; otherwise they keep
    // the reset values from the assignment above.
    if (visible.exists) {
        visible.name = device.Call<Device::GetCollimatorNameVis>();
        visible.defaultPosition = device.Call<Device::GetCollimatorDefaultPositionVis>();
    }
    CollimatorState& ultraviolet = m_collimators[1];
    ultraviolet = {};
    ultraviolet.exists = device.Call<Device::IsCollimatorUv>();
    if (ultraviolet.exists) {
        ultraviolet.name = device.Call<Device::GetCollimatorNameUv>();
        ultraviolet.defaultPosition = device.Call<Device::GetCollimatorDefaultPositionUv>();
    }
}

// The light is disabled before the beam path changes and enabled again after the new values have
// been sent. The loading flag covers just the reading, so it is already off when
// SelectIntoParameters writes.
void CPinholeAdjustModel::LoadBeamPath(const std::string& name) {
    m_name = name;
    (void)HardwareSays(
        [&] { return m_server.Ostra().Call<Ostra::FcsDisableLight>(kPinholeAdjustModelTrue); });
    {
        PinholeAdjustModelFlagScope loading(m_loading);
        ReadBeamPath();
        SetChannelControls();
    }
    // A beam path that was not found leaves the measurement parameters on their previous one.
    if (m_loaded)
        SelectIntoParameters();
    // Before MarkInitialised, or while no count-rate display is shown, the displays are left
    // alone. Otherwise they follow the channels of the new beam path.
    if (m_initialised && m_server.GetCountRateDisplayMask() != 0)
        m_server.SetCountRateDisplayMask(m_mask, false);
    (void)HardwareSays(
        [&] { return m_server.Ostra().Call<Ostra::FcsDisableLight>(kPinholeAdjustModelFalse); });
}

// Texts, mask and loaded flag are reset before the lookup, so a name that is not in the database
// leaves an empty view with its actions disabled instead of the previous beam path's texts.
void CPinholeAdjustModel::ReadBeamPath() {
    m_lastAdjustment.clear();
    m_laserText = {};
    m_mainSplitter.clear(), m_dichroic.clear(), m_filter1.clear(), m_filter2.clear();
    m_channel1.clear(), m_channel2.clear();
    m_collimatorNote.clear();
    m_wavelength = {};
    m_acquire = {};
    m_loaded = false;
    m_mask = 0;
    // This also makes the beam path the database's current entry, which the BeamPath() calls
    // below, in RefreshCollimators and in ResetAdjustment work on.
    if (m_server.MethodDatabase().Driver().Call<Database::BeamPathMoveSilent>(m_name) == 0)
        return;
    const auto path = m_server.MethodDatabase().BeamPath().Driver();
    const platform::OleDate adjusted = path.Call<BeamPath::PinholeAdjustment>();
    // A date of 0 stands for no adjustment; ResetAdjustment writes it.
    if (adjusted.value != 0)
        m_lastAdjustment = m_hooks.dateText(adjusted);
    // Bounded by both counts: the beam path's list must not be read past its end, nor the
    // two-element arrays written past theirs. A device with one channel therefore takes just the
    // first laser.
    const std::int32_t lasers = std::min(m_channels, path.Call<BeamPath::AttenuatorCount>());
    for (std::int32_t i = 0; i < lasers; ++i) {
        m_wavelength[At(i)] = path.Call<BeamPath::AttenuatorWavelength>(i);
        m_power[At(i)] = path.Call<BeamPath::AttenuatorRelativePower>(i);
        m_acquire[At(i)] = path.Call<BeamPath::AttenuatorAcquire>(i);
        // Wavelengths are in metres: 632.8e-9 becomes "632 nm", the fraction being cut off. The
        // bound on the size keeps the conversion to int defined; a wavelength beyond it leaves the
        // text empty.
        const double nm = m_wavelength[At(i)] * 1e9;
        if (std::isfinite(nm) && std::fabs(nm) < 1e6)
            m_laserText[At(i)] = std::to_string(static_cast<int>(nm)) + " nm";
    }
    const std::int32_t splitters = std::min(m_channels, path.Call<BeamPath::BeamSplitterCount>());
    for (std::int32_t i = 0; i < splitters; ++i)
        (i == 0 ? m_mainSplitter : m_dichroic) =
            WithoutTrailingBlanks(path.Call<BeamPath::BeamSplitterFilterName>(i));
    const std::int32_t detectors = std::min(m_channels, path.Call<BeamPath::DetectorCount>());
    for (std::int32_t i = 0; i < detectors; ++i) {
        (i == 0 ? m_filter1 : m_filter2) =
            WithoutTrailingBlanks(path.Call<BeamPath::DetectorFilterName>(i));
        (i == 0 ? m_channel1 : m_channel2) =
            WithoutTrailingBlanks(path.Call<BeamPath::DetectorName>(i));
    }
    m_loaded = true;
    m_mask = PinholeChannelMask(m_channels, m_dichroic);
    // A channel the beam path has no detector for reads as not adjusted: asking the beam path
    // for it would be an index outside its list.
    for (std::int32_t c = 0; c < m_channels; ++c) {
        PinholeChannel& record = m_records[At(c)];
        record.position = {};
        if (c >= detectors) {
            // NAN can never pass the test in SaneDiameter, so this picks the channel's usual
            // diameter within the device's limits.
            record.diameter = SaneDiameter(NAN, record, c);
            continue;
        }
        record.diameter = SaneDiameter(path.Call<BeamPath::DetectorPinholeDiameter>(c), record, c);
        for (const PinholeAxis axis : kAxes) {
            const auto a = At(static_cast<int>(axis));
            record.position[a] =
                SanePosition(ReadPosition(path, c, axis), record.minimum[a], record.maximum[a]);
        }
    }
    RefreshCollimators();
}

// Works on the database's current beam path. Store calls it after writing the defaults, so that
// the note and the stored positions follow what was written.
void CPinholeAdjustModel::RefreshCollimators() {
    m_collimatorNote.clear();
    const auto path = m_server.MethodDatabase().BeamPath().Driver();
    const std::int32_t count = path.Call<BeamPath::CollimatorCount>();
    CollimatorState& visible = m_collimators[0];
    // Entry 0 of the beam path's list belongs to the visible collimator and entry 1 to the
    // ultraviolet one. Without an entry the collimator is not compared with its default at all.
    visible.storedKnown = count > 0 && visible.exists;
    if (visible.storedKnown) {
        visible.stored = path.Call<BeamPath::CollimatorPosition>(std::int32_t{0});
        if (visible.stored != visible.defaultPosition) {
            char note[96];
            std::snprintf(note, sizeof note, "Collimator - Old: %ld,  New: %ld",
                          static_cast<long>(visible.stored),
                          static_cast<long>(visible.defaultPosition));
            m_collimatorNote = note;
        }
    }
    CollimatorState& ultraviolet = m_collimators[1];
    ultraviolet.storedKnown = count > 1 && ultraviolet.exists;
    if (ultraviolet.storedKnown)
        ultraviolet.stored = path.Call<BeamPath::CollimatorPosition>(std::int32_t{1});
}

// Turns the selected channel's record into slider and text values. A position of -120 is shown as
// 120 and 0 as the middle of the range, while the record keeps the signed value. Without a loaded
// beam path the previous values stay.
void CPinholeAdjustModel::SetChannelControls() {
    if (!m_loaded)
        return;
    const PinholeChannel& record = Record();
    m_diameter = record.diameter * 1e6;
    for (std::size_t a = 0; a < 3; ++a)
        m_text[a] = ShownPosition(record.position[a], record.minimum[a], record.maximum[a]);
}

void CPinholeAdjustModel::SelectIntoParameters() {
    if (m_server.MethodDatabase().Driver().Call<Database::BeamPathMoveSilent>(m_name) == 0) {
        m_hooks.showMessage(FcsString(IDS_BEAM_PATH_NOT_FOUND));
        return;
    }
    // Counted in the stored beam path before it is selected, and used below so that only lasers it
    // has are written.
    const std::int32_t attenuators =
        m_server.MethodDatabase().BeamPath().Driver().Call<BeamPath::AttenuatorCount>();
    (void)m_server.SelectBeamPath(m_name);
    const auto parameters = m_server.MeasureParameters().BeamPath().Driver();
    if (attenuators > 0) {
        parameters.Put<BeamPath::AttenuatorRelativePower>(std::int32_t{0}, m_power[0]);
        parameters.Put<BeamPath::AttenuatorAcquire>(std::int32_t{0}, m_acquire[0]);
    }
    if (attenuators > 1) {
        parameters.Put<BeamPath::AttenuatorRelativePower>(std::int32_t{1}, m_power[1]);
        parameters.Put<BeamPath::AttenuatorAcquire>(std::int32_t{1}, m_acquire[1]);
    }
    // A channel outside the mask is not used by this beam path, so its pinhole is not sent.
    if (m_loaded && MaskHas(m_channel))
        WriteSelectedChannel();
    // Only the entries the beam path has: another index is outside its list.
    const std::int32_t collimators = parameters.Call<BeamPath::CollimatorCount>();
    // The device's default position is sent, not the stored one. The stored one stays in the
    // database until Store, which lets Step and AutoAdjust still notice the difference.
    if (m_collimators[0].exists && collimators > 0)
        parameters.Put<BeamPath::CollimatorPosition>(std::int32_t{0},
                                                     m_collimators[0].defaultPosition);
    if (m_collimators[1].exists && collimators > 1)
        parameters.Put<BeamPath::CollimatorPosition>(std::int32_t{1},
                                                     m_collimators[1].defaultPosition);
}

// Sends the shown positions, so the hardware gets a usable place for an unadjusted pinhole too: a
// record of -120 is sent as 120. The record's position is left alone, so sending it does not make
// the channel count as adjusted.
void CPinholeAdjustModel::WriteSelectedChannel() {
    const auto parameters = m_server.MeasureParameters().BeamPath().Driver();
    const std::int32_t c = m_channel;
    Record().diameter = m_diameter * 1e-6;
    // The record's diameter is already updated at this point; only the writes need a detector
    // entry.
    if (c >= parameters.Call<BeamPath::DetectorCount>())
        return;
    parameters.Put<BeamPath::DetectorPinholeDiameter>(c, Record().diameter);
    for (const PinholeAxis axis : kAxes)
        WritePosition(parameters, c, axis, m_text[At(static_cast<int>(axis))]);
}

// Replaces the signed positions by the shown sizes. With limits 1 to 250, a record of 0, -80, 120
// is shown as 125, 80, 120 and becomes just that, after which Adjusted() is true.
void CPinholeAdjustModel::TakeValues() {
    Record().position = m_text;
    Record().diameter = m_diameter * 1e-6;
}

void CPinholeAdjustModel::SelectChannel(int channel) {
    if (channel < 0 || channel >= m_channels || channel == m_channel)
        return;
    // The new channel must be set first: SetChannelControls and WriteSelectedChannel both reach
    // their record through it.
    m_channel = channel;
    SetChannelControls();
    if (m_loaded && MaskHas(m_channel))
        WriteSelectedChannel();
}

// Changes the model and the measurement parameters; the database gets the value with a later
// Store. Calls during loading are dropped, so slider events cannot overwrite the values being
// read.
void CPinholeAdjustModel::SetPower(int laser, double relativePower) {
    if (m_loading || laser < 0 || laser > 1 || !std::isfinite(relativePower))
        return;
    m_power[At(laser)] = relativePower;
    m_server.MeasureParameters().BeamPath().Driver().Put<BeamPath::AttenuatorRelativePower>(
        std::int32_t{laser}, relativePower);
}

void CPinholeAdjustModel::SetAcquire(int laser, bool acquire) {
    if (m_loading || laser < 0 || laser > 1)
        return;
    m_acquire[At(laser)] = acquire;
    m_server.MeasureParameters().BeamPath().Driver().Put<BeamPath::AttenuatorAcquire>(
        std::int32_t{laser}, acquire);
}

void CPinholeAdjustModel::SetDiameter(double micrometres) {
    if (m_loading || !m_loaded || !std::isfinite(micrometres))
        return;
    const PinholeChannel& record = Record();
    // Open keeps minDiameter at or below maxDiameter, as std::clamp requires. With limits of 10
    // and 200 µm, a request for 250 gives 200, stored as 0.0002 metres.
    m_diameter = std::clamp(micrometres, record.minDiameter * 1e6, record.maxDiameter * 1e6);
    Record().diameter = m_diameter * 1e-6;
    m_server.MeasureParameters().BeamPath().Driver().Put<BeamPath::DetectorPinholeDiameter>(
        std::int32_t{m_channel}, Record().diameter);
}

bool CPinholeAdjustModel::CheckLasers() {
    const auto device = m_server.Device().Driver();
    std::vector<std::string> names{device.Call<Device::GetLaserNameForWavelength>(m_wavelength[0])};
    const std::string second = device.Call<Device::GetLaserNameForWavelength>(m_wavelength[1]);
    // The wavelength is 0 when the beam path has no second laser, and an empty answer is left out.
    // One laser serving both wavelengths is checked once.
    if (!second.empty() && second != names.front())
        names.push_back(second);
    if (const auto refused = CheckLaserNames(device, names)) {
        m_hooks.showMessage(*refused);
        return false;
    }
    return true;
}

// The server leaves its result in the measurement parameters' beam path. It is read back from
// there, checked for each requested axis, and only then taken into the shown values and stored.
bool CPinholeAdjustModel::AutoAdjust(PinholeAdjustKind kind) {
    if (!m_loaded || !MaskHas(m_channel))
        return false;
    TakeValues();
    if (!CheckLasers())
        return false;
    const std::int32_t c = m_channel;
    const std::int16_t coarse = m_coarse ? kPinholeAdjustModelTrue : kPinholeAdjustModelFalse;
    const auto& ostra = m_server.Ostra();
    const bool adjusted = HardwareSays([&]() -> std::int16_t {
        switch (kind) {
        case PinholeAdjustKind::X:
            return ostra.Call<Ostra::FcsStartAutomaticPinholeAdjustX>(c, coarse);
        case PinholeAdjustKind::Y:
            return ostra.Call<Ostra::FcsStartAutomaticPinholeAdjustY>(c, coarse);
        case PinholeAdjustKind::Z:
            // The Z search passes true whatever m_coarse says; the XYZ search takes no such
            // argument.
            return ostra.Call<Ostra::FcsStartAutomaticPinholeAdjustZ>(c, kPinholeAdjustModelTrue);
        case PinholeAdjustKind::XYZ:
            return ostra.Call<Ostra::FcsStartAutomaticPinholeAdjustXYZ>(c);
        }
        return 0;
    });
    if (!adjusted)
        return false;
    std::vector<PinholeAxis> axes;
    switch (kind) {
    case PinholeAdjustKind::X:
        axes = {PinholeAxis::X};
        break;
    case PinholeAdjustKind::Y:
        axes = {PinholeAxis::Y};
        break;
    case PinholeAdjustKind::Z:
        axes = {PinholeAxis::Z};
        break;
    case PinholeAdjustKind::XYZ:
        axes = {kAxes.begin(), kAxes.end()};
        break;
    }
    // The found positions first: one the device cannot take leaves everything as it was.
    const auto parameters = m_server.MeasureParameters().BeamPath().Driver();
    // Starts from the shown positions, so axes that were not searched keep theirs.
    std::array<std::int32_t, 3> found = m_text;
    for (const PinholeAxis axis : axes) {
        const auto a = At(static_cast<int>(axis));
        found[a] = SanePosition(ReadPosition(parameters, c, axis), Record().minimum[a],
                                Record().maximum[a]);
        // SanePosition gives 0 for a result outside the limits and keeps a negative sign, so this
        // one test refuses both.
        if (found[a] <= 0)
            return false;
    }
    // Must come before Store, which writes the default collimator positions and so removes the
    // difference tested here. The reset negates the positions of each channel in use; the lines
    // below make the selected one positive again, and another channel stays marked as not
    // adjusted.
    if (!CollimatorsAtDefaults())
        ResetAdjustment();
    m_text = found;
    Record().position = found;
    (void)Store();
    return true;
}

// Sends the one changed axis to the measurement parameters and then stores the whole channel.
// Where the minimum is 0, a value of 0 is accepted but leaves the pinhole counting as not
// adjusted, so Store writes no new date.
bool CPinholeAdjustModel::Step(PinholeAxis axis, std::int32_t value) {
    const auto a = At(static_cast<int>(axis));
    if (!m_loaded || !MaskHas(m_channel) || value < Record().minimum[a] ||
        value > Record().maximum[a])
        return false;
    if (!CollimatorsAtDefaults())
        ResetAdjustment();
    m_text[a] = value;
    Record().position[a] = value;
    WritePosition(m_server.MeasureParameters().BeamPath().Driver(), m_channel, axis, value);
    (void)Store();
    return true;
}

// A collimator that is absent, or for which the beam path holds no position, counts as being at
// its default, so it cannot cause a reset.
bool CPinholeAdjustModel::CollimatorsAtDefaults() const {
    for (const CollimatorState& collimator : m_collimators)
        if (collimator.exists && collimator.storedKnown &&
            collimator.stored != collimator.defaultPosition)
            return false;
    return true;
}

// Writes to the database's current beam path without looking up m_name, so that entry must still
// be the current one. The shown positions are not touched.
void CPinholeAdjustModel::ResetAdjustment() {
    const auto path = m_server.MethodDatabase().BeamPath().Driver();
    path.Put<BeamPath::PinholeAdjustment>(platform::OleDate{0.0});
    m_lastAdjustment.clear();
    const std::int32_t detectors = path.Call<BeamPath::DetectorCount>();
    for (std::int32_t c = 0; c < m_channels; ++c) {
        if (!MaskHas(c) || c >= detectors)
            continue;
        PinholeChannel& record = m_records[At(c)];
        for (const PinholeAxis axis : kAxes) {
            std::int32_t& position = record.position[At(static_cast<int>(axis))];
            // Only positive positions change sign, so a second reset does not undo the first: 120
            // becomes -120 and stays there.
            if (position > 0)
                position = -position;
            WritePosition(path, c, axis, position);
        }
    }
}

bool CPinholeAdjustModel::Store() {
    TakeValues();
    if (m_server.MethodDatabase().Driver().Call<Database::BeamPathMoveSilent>(m_name) == 0)
        return false;
    const auto path = m_server.MethodDatabase().BeamPath().Driver();
    // With an empty mask the loop tests no channel, so starting from true would date a beam path
    // that has no channel in use.
    bool all = m_mask != 0;
    for (std::int32_t c = 0; c < m_channels; ++c)
        if (MaskHas(c))
            all = all && m_records[At(c)].Adjusted();
    // While a channel in use is still unadjusted, the date already stored is left as it is.
    if (all) {
        const platform::OleDate now = m_hooks.now();
        path.Put<BeamPath::PinholeAdjustment>(now);
        m_lastAdjustment = m_hooks.dateText(now);
    }
    const std::int32_t c = m_channel;
    // The selected channel's number is also the laser's index here, so one Store writes the power
    // and acquire flag of that laser alone.
    if (c < path.Call<BeamPath::AttenuatorCount>()) {
        path.Put<BeamPath::AttenuatorRelativePower>(c, m_power[At(c)]);
        path.Put<BeamPath::AttenuatorAcquire>(c, m_acquire[At(c)]);
    }
    if (c < path.Call<BeamPath::DetectorCount>()) {
        path.Put<BeamPath::DetectorPinholeDiameter>(c, Record().diameter);
        for (const PinholeAxis axis : kAxes)
            WritePosition(path, c, axis, Record().position[At(static_cast<int>(axis))]);
    }
    const std::int32_t collimators = path.Call<BeamPath::CollimatorCount>();
    if (collimators > 0)
        path.Put<BeamPath::CollimatorPosition>(std::int32_t{0}, m_collimators[0].defaultPosition);
    if (collimators > 1)
        path.Put<BeamPath::CollimatorPosition>(std::int32_t{1}, m_collimators[1].defaultPosition);
    // After the writes, so that the stored collimator positions are current and the next Step does
    // not reset the adjustment again.
    RefreshCollimators();
    m_hooks.stored(m_name);
    return true;
}

// The chamber text stays empty unless the carrier is found, is orientated and the stage position
// can be read. Only a carrier that is not orientated brings up a message.
void CPinholeAdjustModel::ShowCarrierAndPosition() {
    m_chamber.clear();
    m_carrier = m_server.MeasureParameters().SampleCarrier().Driver().Call<Carrier::Name>();
    if (m_server.MethodDatabase().Driver().Call<Database::SampleCarrierMoveSilent>(m_carrier) == 0)
        return;
    m_map.Load(m_server);
    if (!m_map.IsOrientated()) {
        m_hooks.showMessage(FcsString(IDS_CARRIER_NOT_ORIENTATED));
        return;
    }
    double x = 0, y = 0;
    if (ReadStagePosition(m_server.Ostra(), x, y))
        m_chamber = m_map.ChamberName(m_map.NearestChamber(x * 1000, y * 1000));
}

void CPinholeAdjustModel::ShowCountRate() {
    m_server.SetCountRateDisplayMask(m_mask, true);
}

// Selects the document's beam path again only if the names differ by more than case. Count-rate
// displays that are hidden by now stay hidden; visible ones get the mask from the opening, or are
// hidden if none was shown then.
void CPinholeAdjustModel::Close() {
    if (!m_documentBeamPath.empty() && !EqualsIgnoringCase(m_documentBeamPath, m_name))
        (void)m_server.SelectBeamPath(m_documentBeamPath);
    if (m_server.GetCountRateDisplayMask() != 0) {
        if (m_countRateAtOpening != 0)
            m_server.SetCountRateDisplayMask(m_countRateAtOpening, false);
        else
            m_server.HideCountRateDisplays();
    }
    // A later LoadBeamPath leaves the count-rate displays alone until MarkInitialised is called
    // again.
    m_initialised = false;
}

// Copies the state into a separate value, so a view does not follow later changes; the window
// needs a new one after each action.
PinholeAdjustView CPinholeAdjustModel::View() const {
    PinholeAdjustView view;
    view.lastAdjustment = m_lastAdjustment;
    view.collimatorNote = m_collimatorNote;
    view.mainSplitter = m_mainSplitter;
    view.dichroic = m_dichroic;
    view.filter1 = m_filter1;
    view.filter2 = m_filter2;
    view.channel1 = m_channel1;
    view.channel2 = m_channel2;
    view.laserText = m_laserText;
    view.acquire = m_acquire;
    view.power = m_power;
    view.channel = m_channel;
    const PinholeChannel& record = m_records[At(m_channel)];
    view.diameterMin = record.minDiameter * 1e6;
    view.diameterMax = record.maxDiameter * 1e6;
    view.diameter = m_diameter;
    view.position = m_text;
    view.minimum = record.minimum;
    view.maximum = record.maximum;
    // The same condition that Step and AutoAdjust test, so the window enables the actions just
    // where they could be carried out.
    view.actionsEnabled = m_loaded && MaskHas(m_channel);
    view.channel1Note = view.actionsEnabled && m_channel == 0;
    view.channel2Note = view.actionsEnabled && m_channel == 1;
    view.mask = m_mask;
    view.coarse = m_coarse;
    view.xLabel = m_coarse ? "X  coarse" : "X  fine";
    view.yLabel = m_coarse ? "Y  coarse" : "Y  fine";
    view.carrier = m_carrier;
    view.chamber = m_chamber;
    return view;
}

} // namespace fluctor
