/*
 * Carries the beam path and method settings between the server and the instrumentation page.
 * Choosing a beam path runs LoadBeamPath, which reads the path, then the pinholes and laser
 * powers, and finally lets Apply write the result into the measurement parameters. ReadBeamPath
 * derives m_boxEnabled and m_mask, which later decide what is shown and enabled and which pinholes
 * Apply writes. Three flags steer the flow: m_loading keeps the setters from writing back,
 * m_inEvent skips the laser check, and m_initialised tells whether laser names come from the page
 * or from the stored method.
 */
#include <correlation-module/develop_conf.h>

#include <correlation-module/beam_path_definition.h>
#include <correlation-module/develop_evaluate.h>
#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/laser_check.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace fluctor {

namespace {

using Ostra = ostra::IOstra;
using Parameters = ostra::IOleFcsMeasureParameters;
using BeamPath = ostra::IOleFcsBeamPath;
using Database = ostra::IOleFcsMethodDatabase;
using Device = ostra::IOleFcsDevice;

constexpr std::int16_t kDevelopConfTrue = 1;
constexpr std::int16_t kDevelopConfFalse = 0;
constexpr std::size_t kMaxUserName = 256;
// Bounds the loop in FillBeamPaths should the database accept every index.
constexpr int kMostBeamPaths = 100000;

// The controls a one-channel device has no use for.
constexpr std::initializer_list<int> kSecondChannelControls = {1018,
                                                               1020,
                                                               1044,
                                                               1064,
                                                               1047,
                                                               1149,
                                                               1129,
                                                               kConfChannel2Box,
                                                               kConfCrossBox,
                                                               kConfPinhole2Label,
                                                               kConfPinhole2Slider};

// Sets a flag for the length of a scope and puts the earlier value back, also when a server call
// throws. Restoring instead of clearing lets scopes on the same flag nest without the inner one
// ending the outer.
class DevelopConfFlagScope {
public:
    explicit DevelopConfFlagScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~DevelopConfFlagScope() { m_flag = m_was; }
    DevelopConfFlagScope(const DevelopConfFlagScope&) = delete;
    DevelopConfFlagScope& operator=(const DevelopConfFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// Looks up the effective user. The name lies in the local buffer, so it is copied into the
// returned string before the buffer goes. A failed lookup gives an empty name, which
// MethodUserName replaces.
std::string LoginName() {
    char buffer[1024];
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    return {};
}

// Takes metres and cuts the fraction off: 632.8e-9 gives "632 nm". The limit keeps the conversion
// to int in range. An empty result matters to the callers, because IsShown hides that laser's
// controls and SetLaserControls passes over it.
std::string LaserText(double wavelength) {
    const double nm = wavelength * 1e9;
    if (!std::isfinite(nm) || std::fabs(nm) >= 1e6)
        return {};
    return std::to_string(static_cast<int>(nm)) + " nm";
}

} // namespace

CDevelopConf::CDevelopConf(CFcsDataServer& server, IDevelopHost& host, DateText dateText)
    : CDevelopPage(kInstrumentationPage, server, host), m_dateText(std::move(dateText)) {}

// A login of one character is replaced just like an empty one.
std::string CDevelopConf::MethodUserName(const std::string& login) {
    if (login.size() < 2)
        return "(noname)";
    return login.substr(0, kMaxUserName);
}

// ---- opening ------------------------------------------------------------------------------------

void CDevelopConf::Init(const std::string& methodBeamPath) {
    m_methodBeamPath = methodBeamPath;
    LoadMethodTexts();
    FillBeamPaths();
    // The match ignores case but takes the list's spelling. When nothing matches the name stays
    // empty, and LoadBeamPath then clears the page's parts.
    values.beamPath.clear();
    for (const std::string& name : m_beamPaths)
        if (EqualsIgnoringCase(name, methodBeamPath))
            values.beamPath = name;
    LoadBeamPath();
    // Set only after the first load. Until then MethodLasers takes the names from the loaded
    // method, CheckLasers passes the method's laser powers to the device, and the result page's
    // titles are not refreshed.
    m_initialised = true;
    Changed();
}

void CDevelopConf::LoadMethodTexts() {
    const auto parameters = m_server.MeasureParameters().Driver();
    values.methodName = parameters.Call<Parameters::MethodName>().substr(0, kMaxMethodNameLength);
    values.category = parameters.Call<Parameters::MethodCategory>();
    values.comment = parameters.Call<Parameters::MethodComment>();
    m_host.SetCaptionSuffix(values.methodName);
    Changed();
}

// Walks the database by index until a move fails. This leaves the database on another beam path,
// so code that needs a certain one must move to it by name again, as ReadBeamPath and Apply do.
void CDevelopConf::FillBeamPaths() {
    m_beamPaths.clear();
    const auto database = m_server.MethodDatabase().Driver();
    for (std::int32_t i = 0; i < kMostBeamPaths; ++i) {
        if (!database.Call<Database::BeamPathMoveIndex>(i))
            break;
        m_beamPaths.push_back(database.Call<Database::BeamPathName>());
    }
}

void CDevelopConf::SelectBeamPath(const std::string& name) {
    values.beamPath = name;
    LoadBeamPath();
}

// Keeps the light disabled from before the path is read until Apply has written it. Apply's result
// is ignored here, since the page must show the chosen path even when it cannot be applied.
void CDevelopConf::LoadBeamPath() {
    const auto& ostra = m_server.Ostra();
    (void)ostra.Call<Ostra::FcsDisableLight>(kDevelopConfTrue);
    {
        // The order inside matters: the pinholes and lasers are set from what ReadBeamPath found.
        // The scope ends before Apply, which has to write.
        DevelopConfFlagScope loading(m_loading);
        ReadBeamPath();
        SetPinholeSliders();
        SetLaserControls();
    }
    (void)Apply(kApplyAfterChange);
    if (m_initialised)
        if (CDevelopEvaluate* result = m_host.ResultHandling())
            result->RefreshTitles();
    // A mask of 0 is left at 0; any other is replaced by the channels the new path can use.
    if (m_server.GetCountRateDisplayMask() != 0)
        m_server.SetCountRateDisplayMask(m_mask, false);
    (void)ostra.Call<Ostra::FcsDisableLight>(kDevelopConfFalse);
    Changed();
}

void CDevelopConf::ReadBeamPath() {
    // Everything is cleared first, so an empty or unknown path shows nothing of the previous one
    // and ends with a mask of 0.
    m_parts = {};
    m_laserName = {};
    m_wavelength = {};
    values.correlation = {};
    m_boxEnabled = {};
    m_loaded = false;
    m_mask = 0;
    if (values.beamPath.empty())
        return;
    if (m_server.MethodDatabase().Driver().Call<Database::BeamPathMoveSilent>(values.beamPath)) {
        const auto path = m_server.MethodDatabase().BeamPath().Driver();
        const platform::OleDate adjusted = path.Call<BeamPath::PinholeAdjustment>();
        // A date value of 0 means no adjustment is stored, and the text then stays empty.
        if (adjusted.value != 0 && m_dateText)
            m_parts.adjustment = m_dateText(adjusted);
        const auto device = m_server.Device().Driver();
        // Here and below, no more entries are taken than the device has channels, which bounds the
        // indexes into the per-channel arrays.
        const std::int32_t lasers = std::min(m_channels, path.Call<BeamPath::AttenuatorCount>());
        for (std::int32_t i = 0; i < lasers; ++i) {
            m_wavelength[At(i)] = path.Call<BeamPath::AttenuatorWavelength>(i);
            m_parts.laserText[At(i)] = LaserText(m_wavelength[At(i)]);
            m_laserName[At(i)] =
                device.Call<Device::GetLaserNameForWavelength>(m_wavelength[At(i)]);
        }
        const std::int32_t splitters =
            std::min(m_channels, path.Call<BeamPath::BeamSplitterCount>());
        // The first splitter is the main one and the second the dichroic, so a one-channel device
        // leaves the dichroic empty.
        for (std::int32_t i = 0; i < splitters; ++i)
            (i == 0 ? m_parts.mainSplitter : m_parts.dichroic) =
                WithoutTrailingBlanks(path.Call<BeamPath::BeamSplitterFilterName>(i));
        const std::int32_t detectors = std::min(m_channels, path.Call<BeamPath::DetectorCount>());
        for (std::int32_t i = 0; i < detectors; ++i) {
            (i == 0 ? m_parts.filter1 : m_parts.filter2) =
                WithoutTrailingBlanks(path.Call<BeamPath::DetectorFilterName>(i));
            (i == 0 ? m_parts.channel1 : m_parts.channel2) =
                WithoutTrailingBlanks(path.Call<BeamPath::DetectorName>(i));
        }
        m_loaded = true;
    }

    // Another beam path than the method's measures every correlation it can; the method's own
    // keeps the method's choice.
    std::array<bool, 3> defaults{true, true, true};
    const auto parameters = m_server.MeasureParameters().Driver();
    const std::int32_t correlations = parameters.Call<Parameters::CorrelationCount>();
    if (EqualsIgnoringCase(values.beamPath, m_methodBeamPath) && correlations != 0) {
        // Channels count from 1 and B = 0 means a channel by itself, so the three flags stand for
        // channel 1, channel 2 and the cross pair. Entries (1,0), (0,0), (1,2) give true, false,
        // true; the (0,0) that Apply writes for an unticked box matches nothing.
        defaults = {};
        for (std::int32_t i = 0; i < correlations; ++i) {
            const std::int32_t a = parameters.Call<Parameters::CorrelationChannelA>(i);
            const std::int32_t b = parameters.Call<Parameters::CorrelationChannelB>(i);
            defaults[0] = defaults[0] || (a == 1 && b == 0);
            defaults[1] = defaults[1] || (a == 2 && b == 0);
            defaults[2] = defaults[2] || (a == 1 && b == 2);
        }
    }
    // A mirror rules out the first channel and a transparent dichroic the second, and the cross
    // correlation needs both. On a one-channel device the other two boxes stay off from the
    // clearing above.
    const DichroicKind dichroic = KindOfDichroic(m_parts.dichroic);
    m_boxEnabled[0] = m_loaded && dichroic != DichroicKind::Mirror;
    if (m_channels == 2) {
        m_boxEnabled[1] = m_loaded && dichroic != DichroicKind::Transparent;
        m_boxEnabled[2] = m_boxEnabled[0] && m_boxEnabled[1];
    }
    for (std::size_t i = 0; i < 3; ++i)
        values.correlation[i] = m_boxEnabled[i] && defaults[i];
    // Bit 0 is the first channel and bit 1 the second: both give 3, and a mirror on a two-channel
    // device gives 2.
    m_mask = (m_boxEnabled[0] ? 1 : 0) | (m_boxEnabled[1] ? 2 : 0);
}

// A pinhole starts at its channel's default diameter, which a method entry with the pinhole's name
// replaces. The server's metres become micrometres.
void CDevelopConf::SetPinholeSliders() {
    const auto device = m_server.Device().Driver();
    const auto parameters = m_server.MeasureParameters().Driver();
    const std::array<double, 2> start{kChannel1PinholeDiameter, kChannel2PinholeDiameter};
    const std::int32_t entries = parameters.Call<Parameters::PinholeDiametersCount>();
    for (std::int32_t c = 0; c < m_channels; ++c) {
        const double minimum = device.Call<Device::GetPinholeMinimumDiameter>(c);
        const double maximum = device.Call<Device::GetPinholeMaximumDiameter>(c);
        m_pinholeMin[At(c)] = std::isfinite(minimum) ? minimum * 1e6 : 0.0;
        // The slider ends at 200 µm even if the device allows more: a maximum of 0.001 m is cut to
        // 0.0002 m. A value that is not finite becomes 0 before the comparison, so it cannot get
        // through it.
        m_pinholeMax[At(c)] = std::min(std::isfinite(maximum) ? maximum : 0.0, 0.0002) * 1e6;
        double diameter = start[At(c)];
        const std::string name = device.Call<Device::GetPinholeName>(c);
        for (std::int32_t i = 0; i < entries; ++i)
            if (parameters.Call<Parameters::PinholeDiametersName>(i) == name)
                diameter = parameters.Call<Parameters::PinholeDiametersDiameter>(i);
        values.pinhole[At(c)] = diameter * 1e6;
    }
}

void CDevelopConf::SetLaserControls() {
    values.acquire = {};
    if (!m_loaded)
        return;
    auto& parameters = m_server.MeasureParameters();
    for (int k = 0; k < 2; ++k) {
        if (m_parts.laserText[At(k)].empty())
            continue;
        // Entries are found by wavelength, not by position. Without an entry the laser gets the
        // default power and stays unticked.
        const std::int32_t entry =
            CFcsDataServer::FindAttenuatorPower(parameters, m_wavelength[At(k)]);
        if (entry < 0) {
            values.power[At(k)] = kStoredAttenuatorPower;
            continue;
        }
        values.power[At(k)] = parameters.Driver().Call<Parameters::AttenuatorPowersPower>(entry);
        values.acquire[At(k)] =
            parameters.Driver().Call<Parameters::AttenuatorPowersAcquire>(entry);
    }
}

// ---- immediate writes ---------------------------------------------------------------------------

void CDevelopConf::SetPinhole(int channel, double micrometres) {
    values.pinhole[At(channel)] = micrometres;
    // While a path is being loaded the value is only kept here, so that filling the sliders does
    // not write to the server.
    if (m_loading)
        return;
    const double metres = micrometres * 1e-6;
    auto& parameters = m_server.MeasureParameters();
    parameters.BeamPath().Driver().Put<BeamPath::DetectorPinholeDiameter>(std::int32_t{channel},
                                                                          metres);
    // The entry the sliders were read from: the one named after the channel's pinhole, so that
    // a list in another order is not written crosswise; by position when none has the name.
    const auto driver = parameters.Driver();
    const std::string name = m_server.Device().Driver().Call<Device::GetPinholeName>(channel);
    const std::int32_t entries = driver.Call<Parameters::PinholeDiametersCount>();
    // Starts with the entry at the channel's own position, or -1 when the list is too short. With
    // one entry, channel 1 and no matching name, only the beam path is written.
    std::int32_t entry = channel < entries ? channel : -1;
    for (std::int32_t i = 0; i < entries; ++i)
        if (driver.Call<Parameters::PinholeDiametersName>(i) == name) {
            entry = i;
            break;
        }
    if (entry >= 0)
        driver.Put<Parameters::PinholeDiametersDiameter>(entry, metres);
}

void CDevelopConf::SetPower(int laser, double relativePower) {
    values.power[At(laser)] = relativePower;
    if (m_loading)
        return;
    auto& parameters = m_server.MeasureParameters();
    // The power is kept in two places: the beam path addresses it by laser index, the method's
    // list by wavelength. Both are written, because SetLaserControls reads the list back.
    parameters.BeamPath().Driver().Put<BeamPath::AttenuatorRelativePower>(std::int32_t{laser},
                                                                          relativePower);
    const std::int32_t entry =
        CFcsDataServer::FindAttenuatorPower(parameters, m_wavelength[At(laser)]);
    if (entry >= 0)
        parameters.Driver().Put<Parameters::AttenuatorPowersPower>(entry, relativePower);
}

void CDevelopConf::SetAcquire(int laser, bool on) {
    values.acquire[At(laser)] = on;
    if (m_loading)
        return;
    // Written twice for the same reason as the power.
    auto& parameters = m_server.MeasureParameters();
    parameters.BeamPath().Driver().Put<BeamPath::AttenuatorAcquire>(std::int32_t{laser}, on);
    const std::int32_t entry =
        CFcsDataServer::FindAttenuatorPower(parameters, m_wavelength[At(laser)]);
    if (entry >= 0)
        parameters.Driver().Put<Parameters::AttenuatorPowersAcquire>(entry, on);
}

// ---- Apply --------------------------------------------------------------------------------------

bool CDevelopConf::Apply(int mode) {
    auto& parameters = m_server.MeasureParameters();
    const auto database = m_server.MethodDatabase().Driver();
    // Having no path is normal after a change, for instance once the last one was deleted, so that
    // mode only sets the correlation count to 0. Other modes tell the user.
    if (values.beamPath.empty()) {
        m_methodBeamPath.clear();
        if (mode == kApplyAfterChange)
            parameters.Driver().Put<Parameters::CorrelationCount>(std::int32_t{0});
        else
            Message(FcsString(IDS_NO_BEAM_PATH_NAME));
        return false;
    }
    // Besides testing that the path exists, this makes it the database's current one, which the
    // adjustment check below looks at.
    if (!database.Call<Database::BeamPathMoveSilent>(values.beamPath)) {
        Message(FcsString(IDS_BEAM_PATH_NOT_FOUND));
        return false;
    }
    // A missing adjustment is asked about before an outdated collimator. Whatever the answer, this
    // measurement is refused: agreeing only opens the pinhole adjustment.
    if (mode == kApplyBeforeMeasure) {
        const bool adjusted = m_server.IsBeamPathAdjusted(m_server.MethodDatabase().BeamPath());
        if (!adjusted || !m_server.IsCollimatorCurrent()) {
            if (Ask(FcsString(adjusted ? IDS_OLD_COLLIMATOR : IDS_ADJUST_BEAM_PATH)))
                m_host.OpenPinhole();
            return false;
        }
    }
    if (!values.correlation[0] && !values.correlation[1] && !values.correlation[2]) {
        Message(FcsString(IDS_NO_CORRELATION));
        return false;
    }
    // The method's texts and settings are written only from here on, so the refusals above leave
    // them as they were.
    const auto driver = parameters.Driver();
    driver.Put<Parameters::MethodName>(values.methodName.substr(0, kMaxMethodNameLength));
    driver.Put<Parameters::MethodCategory>(values.category);
    driver.Put<Parameters::MethodComment>(values.comment);
    driver.Put<Parameters::MethodUser>(MethodUserName(LoginName()));
    // Comes before parameters.BeamPath() is fetched below, so that the pinhole and attenuator
    // values are written after the selection and not before it.
    if (!m_server.SelectBeamPath(values.beamPath))
        return false;
    // Three entries are written whatever is ticked, and an unticked one becomes (0,0). With
    // channel 1 and the cross box ticked they are (1,0), (0,0), (1,2), the form ReadBeamPath turns
    // back into ticks.
    driver.Put<Parameters::CorrelationCount>(std::int32_t{3});
    driver.Put<Parameters::CorrelationChannelA>(std::int32_t{0},
                                                std::int32_t{values.correlation[0] ? 1 : 0});
    driver.Put<Parameters::CorrelationChannelB>(std::int32_t{0}, std::int32_t{0});
    driver.Put<Parameters::CorrelationChannelA>(std::int32_t{1},
                                                std::int32_t{values.correlation[1] ? 2 : 0});
    driver.Put<Parameters::CorrelationChannelB>(std::int32_t{1}, std::int32_t{0});
    driver.Put<Parameters::CorrelationChannelA>(std::int32_t{2},
                                                std::int32_t{values.correlation[2] ? 1 : 0});
    driver.Put<Parameters::CorrelationChannelB>(std::int32_t{2},
                                                std::int32_t{values.correlation[2] ? 2 : 0});
    const auto copy = parameters.BeamPath().Driver();
    // Channels whose bit is clear keep their pinhole: a mask of 2 writes only index 1. Micrometres
    // go back to metres.
    for (std::int32_t c = 0; c < m_channels; ++c)
        if ((m_mask & (1 << c)) != 0)
            copy.Put<BeamPath::DetectorPinholeDiameter>(c, values.pinhole[At(c)] * 1e-6);
    // The check runs in every mode, but a refusal stops only a measurement. After a mere change
    // the message appears and the writing goes on.
    if (!CheckLasers(mode) && mode == kApplyBeforeMeasure)
        return false;
    for (std::int32_t k = 0; k < 2; ++k)
        if (k == 0 || !m_parts.laserText[At(k)].empty()) {
            copy.Put<BeamPath::AttenuatorRelativePower>(k, values.power[At(k)]);
            copy.Put<BeamPath::AttenuatorAcquire>(k, values.acquire[At(k)]);
        }
    const auto device = m_server.Device().Driver();
    // Two lines of the same laser make one entry, so the laser count may be 1 with two attenuators
    // in use. The first name is kept even when it is empty.
    std::vector<std::string> lasers{m_laserName[0]};
    if (!m_laserName[1].empty() && m_laserName[1] != m_laserName[0])
        lasers.push_back(m_laserName[1]);
    driver.Put<Parameters::LaserCount>(static_cast<std::int32_t>(lasers.size()));
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(lasers.size()); ++i) {
        const std::string& name = lasers[At(i)];
        driver.Put<Parameters::LaserName>(i, name);
        driver.Put<Parameters::LaserAcquire>(i, true);
        driver.Put<Parameters::LaserPower>(i, device.Call<Device::GetMaximumLaserPower>(name));
        driver.Put<Parameters::LaserRelativePower>(
            i, device.Call<Device::GetRelativeLaserPower>(name));
    }
    // From now on this path counts as the method's own, so loading it again keeps the chosen
    // correlations instead of ticking all that are possible.
    m_methodBeamPath = values.beamPath;
    return true;
}

// Before the page is initialised the names come from the loaded method, afterwards from the beam
// path shown. Without either the list is empty.
std::vector<std::string> CDevelopConf::MethodLasers() const {
    std::vector<std::string> names;
    if (m_initialised) {
        names.push_back(m_laserName[0]);
        if (!m_laserName[1].empty() && m_laserName[1] != m_laserName[0])
            names.push_back(m_laserName[1]);
        return names;
    }
    if (!m_methodLoaded)
        return names;
    const auto parameters = m_server.MeasureParameters().Driver();
    const std::int32_t count = std::min(parameters.Call<Parameters::LaserCount>(), 2);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name = parameters.Call<Parameters::LaserName>(i);
        // The first name is taken even when empty, which gives the second something to be compared
        // with. With two entries at most, a name's index in the result equals its index in the
        // method, and CheckLasers relies on that to look up the power.
        if (i == 0 || (!name.empty() && name != names[0]))
            names.push_back(std::move(name));
    }
    return names;
}

// During a page event it agrees at once, so a reload caused by another dialog raises no laser
// messages. Otherwise it shows the refusal, if there is one, and returns false.
bool CDevelopConf::CheckLasers(int mode) {
    if (m_inEvent)
        return true;
    const std::vector<std::string> names = MethodLasers();
    // Powers are set only while the names come from the method, because the index passed below is
    // then an index into the method's lasers.
    const bool setPowers = !m_initialised && m_methodLoaded;
    const auto device = m_server.Device().Driver();
    const auto parameters = m_server.MeasureParameters().Driver();
    const auto refusal = CheckLaserNames(
        device, names,
        [&](std::size_t i) {
            if (setPowers)
                (void)device.Call<Device::SetRelativeLaserPower>(
                    names[i],
                    parameters.Call<Parameters::LaserRelativePower>(static_cast<std::int32_t>(i)));
        },
        mode == kApplyBeforeMeasure);
    if (refusal) {
        Message(*refusal);
        return false;
    }
    return true;
}

// ---- what the other pages and the frame ask -----------------------------------------------------

bool CDevelopConf::GetCorrelationFlag(int i) const {
    // An index outside 0 to 2 gives false and never reaches the array.
    return i >= 0 && i < 3 && values.correlation[At(i)];
}

std::string CDevelopConf::GetChannelName(int c) const {
    return c == 0 ? m_parts.channel1 : c == 1 ? m_parts.channel2 : std::string();
}

void CDevelopConf::ReloadMethodName() {
    const auto parameters = m_server.MeasureParameters().Driver();
    const auto database = m_server.MethodDatabase().Driver();
    // When the database finds the method, its own form of the name replaces the one in the
    // parameters. Otherwise the name stays.
    if (database.Call<Database::MethodMoveSilent>(parameters.Call<Parameters::MethodName>()))
        parameters.Put<Parameters::MethodName>(database.Call<Database::MethodName>());
    LoadMethodTexts();
}

// On a one-channel device the second channel's controls are hidden before anything else is asked.
// Laser controls then follow the laser texts and pinhole controls the mask bits, while a control
// not listed is shown.
bool CDevelopConf::IsShown(int controlId) const {
    if (m_channels == 1 && std::find(kSecondChannelControls.begin(), kSecondChannelControls.end(),
                                     controlId) != kSecondChannelControls.end())
        return false;
    switch (controlId) {
    case kConfLaser1Box:
    case kConfPower1Slider:
    case kConfPower1Text:
        return !m_parts.laserText[0].empty();
    case kConfLaser2Box:
    case kConfPower2Slider:
    case kConfPower2Text:
        return !m_parts.laserText[1].empty();
    case kConfPinhole1Label:
    case kConfPinhole1Slider:
    case 1211:
        return (m_mask & 1) != 0;
    case kConfPinhole2Label:
    case kConfPinhole2Slider:
    case 1212:
        return (m_mask & 2) != 0;
    default:
        return true;
    }
}

// Only the three correlation boxes can be disabled, by the flags ReadBeamPath worked out.
bool CDevelopConf::IsEnabled(int controlId) const {
    switch (controlId) {
    case kConfChannel1Box:
        return m_boxEnabled[0];
    case kConfChannel2Box:
        return m_boxEnabled[1];
    case kConfCrossBox:
        return m_boxEnabled[2];
    default:
        return true;
    }
}

// ---- events -------------------------------------------------------------------------------------

void CDevelopConf::OnPageEvent(std::int32_t code, const platform::Variant* value) {
    const std::string name = EventText(value);
    // Holds for the whole event, including the Apply that LoadBeamPath runs, so CheckLasers passes
    // without asking the device.
    DevelopConfFlagScope inEvent(m_inEvent);
    switch (code) {
    case 500: { // a beam path deleted
        const auto it = std::find(m_beamPaths.begin(), m_beamPaths.end(), name);
        if (it == m_beamPaths.end())
            break;
        m_beamPaths.erase(it);
        if (EqualsIgnoringCase(values.beamPath, name)) {
            // The first remaining path takes the place of the deleted one. With none left the name
            // is empty and the page is cleared.
            values.beamPath = m_beamPaths.empty() ? std::string() : m_beamPaths.front();
            LoadBeamPath();
        }
        break;
    }
    case 501: // a beam path changed
        if (EqualsIgnoringCase(values.beamPath, name)) {
            // Forgetting the method's path first makes ReadBeamPath tick every correlation the
            // changed path allows, because the old choice may no longer fit.
            m_methodBeamPath.clear();
            LoadBeamPath();
        }
        break;
    case 502: // a beam path added
        m_beamPaths.push_back(name);
        // The first path of a list that was empty is selected at once; later ones are only added.
        if (m_beamPaths.size() == 1) {
            values.beamPath = name;
            LoadBeamPath();
        }
        break;
    case 509: // the Pinhole Adjustment dialog closed
        LoadBeamPath();
        break;
    case 510: { // an adjustment stored
        const platform::OleDate adjusted =
            m_server.MethodDatabase().BeamPath().Driver().Call<BeamPath::PinholeAdjustment>();
        // Only the text is renewed, from the database's current beam path; the path itself is not
        // loaded again.
        m_parts.adjustment = adjusted.value != 0 && m_dateText ? m_dateText(adjusted) : "";
        Changed();
        break;
    }
    case 511: { // another method selected
        // Keeps LoadBeamPath from refreshing the result page's titles in the middle of the change.
        m_initialised = false;
        LoadMethodTexts();
        // Must be set before LoadBeamPath, so that ReadBeamPath recognises the new method's path
        // and keeps the correlations stored with it.
        m_methodBeamPath = m_host.DocumentBeamPath();
        for (const std::string& entry : m_beamPaths)
            if (EqualsIgnoringCase(entry, m_methodBeamPath))
                values.beamPath = entry;
        LoadBeamPath();
        m_initialised = true;
        break;
    }
    default:
        break;
    }
}

} // namespace fluctor
