// The correlation device object: its snapshot of the correlation unit, the answers from it, and
// the laser and collimator members that ask the hardware control program at every call.
#include <data-server/correlation/model/fcs_device.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_element_array.h>

#include <hardware-control/interface/mavik_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/variant.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace ostra {

using platform::Variant;

namespace {

using H = mavik::IHardware;

// Joins the box style and the text number in the one word that the error classes take.
constexpr ErrorCodeWord Box(std::uint32_t id) {
    return ErrorCode::kBoxOk | id;
}

// A call the hardware control program did not answer: reported as low memory by the catcher,
// like every failure that has no message of its own.
struct FailedCall : std::exception {
    const char* what() const noexcept override {
        return "the hardware control program failed a call";
    }
};

// Turns a failed call into an exception, so that reading code can use answers directly inside an
// expression. Callers must run under a handler that ends in a report, as EnsureSnapshot and the
// laser members do.
template <class T>
T Answer(platform::Expected<T> answer) {
    if (!answer)
        throw FailedCall();
    return std::move(*answer);
}

// Units of the hardware program to the model's: the nearest double to the value in metres (a
// division, so that 458 nm becomes exactly 458e-9, as a client writes it), watts and fractions.
constexpr double kNanometresPerMetre = 1e9;
// A diameter of 50 micrometres becomes 50 / 1e6 = 5e-5 m.
constexpr double kMicrometresPerMetre = 1e6;
constexpr double kMilliwattsPerWatt = 1000.0;
// Used in both directions: 25 percent is read as 0.25, and 0.25 is written as 25.
constexpr double kPercent = 100.0;

std::string TextOf(const CSafeString& text) {
    return std::string(text.View());
}

// A missing text becomes an empty one, so the result can go straight into an error message or a
// string without a null test.
const char* LabelText(std::uint32_t id) {
    const char* text = FindResourceText(id);
    return text ? text : "";
}

// Fills one row of a name table from the filter wheel `setName`: the filter at each position.
// The wheel's filters are counted by its position count, asked again before every step.
void FillRow(const CMavikFiltersetsDriver& filterSets, const char* setName, std::uint32_t labelId,
             CFcsFilterNameTable& table, std::int32_t row) {
    // Fetched ahead of the checks because the messages below name the wheel by this label, not by
    // its hardware name.
    const char* label = LabelText(labelId);
    if (!filterSets)
        throw CInternalError(Box(StringId::kInternalProgramError));
    // Asking for existence before stepping to the set keeps two cases apart for the user: a wheel
    // that is not configured, and one that is configured but cannot be reached.
    if (Answer(filterSets.Call<IFiltersets::bExists>(std::string(setName))) == 0)
        throw CSystemResourcesError(Box(StringId::kFilterSetNotConfigured), label);
    const auto set = filterSets.Step<MavikFiltersetsFace, IFiltersets::pItem>(Variant(setName));
    if (!set)
        throw CSystemResourcesError(Box(StringId::kNoAccessToFilterSet), label);
    // The limit is tested before the count, so no further call is made once the row is full.
    // Filters beyond kFcsMaxElementCount are left out without an error.
    for (std::int32_t i = 0;
         i < kFcsMaxElementCount && i < Answer(set.Call<IFiltersets::lPositionCount>()); ++i) {
        // Positions in the wheel count from 1 and table columns from 0: the filter at position 1
        // lands in column 0, and the one at position 3 in column 2.
        const auto filter =
            set.Step<MavikFilterFace, IFiltersets::pFilterByPosition>(std::int32_t{i + 1});
        if (!filter)
            throw CSystemResourcesError(Box(StringId::kNoAccessToFilterInRevolver),
                                        static_cast<long>(i + 1), label);
        if (!table.SetName(row, i, Answer(filter.Call<IFilter::strName>())))
            throw CLowOnMemoryError();
    }
}

// Diameters are converted from micrometres to metres, while the position limits stay the integers
// the hardware program gives. A single failed call abandons the whole pinhole, since Answer
// throws.
FcsPinholeLimits ReadPinhole(const CMavikPinholeDriver& pinholes, const char* name) {
    const auto pinhole = pinholes.Step<MavikPinholeFace, IPinhole::pItem>(Variant(name));
    if (!pinhole)
        throw CSystemResourcesError(Box(StringId::kNoAccessToPinhole), name);
    FcsPinholeLimits limits;
    limits.minDiameter = Answer(pinhole.Call<IPinhole::dMinDiameter>()) / kMicrometresPerMetre;
    limits.maxDiameter = Answer(pinhole.Call<IPinhole::dMaxDiameter>()) / kMicrometresPerMetre;
    limits.minPositionX = Answer(pinhole.Call<IPinhole::lMinXPosition>());
    limits.maxPositionX = Answer(pinhole.Call<IPinhole::lMaxXPosition>());
    limits.minPositionY = Answer(pinhole.Call<IPinhole::lMinYPosition>());
    limits.maxPositionY = Answer(pinhole.Call<IPinhole::lMaxYPosition>());
    limits.minPositionZ = Answer(pinhole.Call<IPinhole::lMinZPosition>());
    limits.maxPositionZ = Answer(pinhole.Call<IPinhole::lMaxZPosition>());
    return limits;
}

// An absent collimator is no error.
FcsCollimatorLimits ReadCollimator(const CMavikCollimDriver& collimators, const char* name) {
    const auto collimator = collimators.Step<MavikCollimFace, ICollim::pItem>(Variant(name));
    // Returns default limits instead of throwing, so a unit without this collimator still gets a
    // complete snapshot. CollimatorOf later tells the two cases apart by the present flag.
    if (!collimator)
        return {};
    // The values are matched to the fields by order: present flag, minimum, maximum. Reordering
    // the struct's fields would silently break this line.
    return {true, Answer(collimator.Call<ICollim::lMinValue>()),
            Answer(collimator.Call<ICollim::lMaxValue>())};
}

std::vector<FcsLaserLine> ReadLaserLines(const CMavikLaserLinesDriver& lines) {
    std::vector<FcsLaserLine> read;
    // Asked once and capped, unlike the wheel's count in FillRow. A zero or negative count gives
    // an empty list and no error.
    const std::int32_t count =
        std::min(Answer(lines.Call<ILaserLines::lCount>()), kFcsMaxElementCount);
    for (std::int32_t i = 0; i < count; ++i) {
        // The out-arguments are created afresh for each line, with their types already set, so
        // nothing carries over from the line before. Attenuation and the on state have to be
        // passed for the call but are not kept in the snapshot.
        Variant wavelength{std::int32_t{0}};
        Variant attenuation{0.0};
        Variant on{std::int16_t{0}};
        Variant laser{std::string()};
        const auto answered = lines.Call<ILaserLines::bLineInfo>(
            i, Variant::byRef(wavelength), Variant::byRef(attenuation), Variant::byRef(on),
            Variant::byRef(laser));
        if (!answered || *answered == 0)
            throw CSystemResourcesError(Box(StringId::kNoAccessToLaserLine),
                                        static_cast<long>(i + 1));
        FcsLaserLine line;
        // GetLaserNameForWavelength compares this value exactly, so the division must stay: 488 /
        // 1e9 gives the same double as the literal 488e-9, whereas multiplying by 1e-9 may miss it
        // by a rounding step.
        line.wavelength = Answer(wavelength.toI4()) / kNanometresPerMetre;
        if (!line.laserName.Assign(Answer(laser.toString())))
            throw CLowOnMemoryError();
        read.push_back(std::move(line));
    }
    return read;
}

} // namespace

CFcsDevice::CFcsDevice(MavikDocumentFactory createDocument)
    : m_createDocument(std::move(createDocument)) {
    // A factory handed in takes precedence. The default creates the document by its program
    // identifier, and not before the first connection, so constructing the object contacts no
    // hardware.
    if (!m_createDocument)
        m_createDocument = [] { return platform::createObject(mavik::kMavikDocumentProgId); };
}

CFcsDevice::~CFcsDevice() = default;

// ---- connections -----------------------------------------------------------------------------

CFcsDevice::Reached<CMavikHardwareDriver> CFcsDevice::Connect() const {
    // Every call makes its own connection and nothing is cached, so callers that need several
    // branches of the tree should reuse one result, as TakeSnapshot does.
    auto document = m_createDocument();
    // Two failures are covered: creation that gave an error, and creation that succeeded but
    // delivered a null object.
    if (!document || !*document)
        throw CSystemResourcesError(Box(StringId::kCannotConnectHardware));
    // The document travels together with the object reached through it, so it stays held for as
    // long as the caller uses that object.
    Reached<CMavikHardwareDriver> reached{CMavikDriver(std::move(*document)), {}};
    reached.object = reached.document.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    if (!reached)
        throw CSystemResourcesError(Box(StringId::kNoAccessToFcsHardware));
    return reached;
}

// Any failure gives an empty result, which callers must test before using the object. The quiet
// flag suppresses the report and nothing else.
CFcsDevice::Reached<CMavikLaserDriver> CFcsDevice::ReachLaser(std::string_view laserName,
                                                              bool quiet) const {
    try {
        const auto hardware = Connect();
        const auto lasers = hardware.object.Step<MavikLaserFace, H::pLasers>();
        if (!lasers)
            throw CSystemResourcesError(Box(StringId::kNoAccessToLasers));
        // A string_view need not end in a null character, and the message below needs a C string,
        // so the name is copied.
        const std::string name(laserName);
        // The local connection ends with this function, so its document is handed on to the result
        // to keep it held while the laser is in use.
        Reached<CMavikLaserDriver> laser{hardware.document,
                                         lasers.Step<MavikLaserFace, ILaser::pItem>(Variant(name))};
        if (!laser)
            throw CSystemResourcesError(Box(StringId::kNoAccessToLaser), name.c_str());
        return laser;
    } catch (...) {
        if (!quiet)
            (void)ReportCaughtException();
        return {};
    }
}

// ---- the snapshot ----------------------------------------------------------------------------

void CFcsDevice::TakeSnapshot(Snapshot& snapshot) const {
    // Throws at the first branch or value that is missing. All branches are reached before any
    // filter is read, so an incomplete hardware tree fails early, with a message for the missing
    // branch.
    const auto hardware = Connect();
    const CMavikHardwareDriver& tree = hardware.object;
    const auto filterSets = tree.Step<MavikFiltersetsFace, H::pFilterSets>();
    if (!filterSets)
        throw CSystemResourcesError(Box(StringId::kNoAccessToFilterSets));
    // Checked for presence but not kept, because the laser members connect anew through ReachLaser
    // at every call.
    if (!tree.Step<MavikLaserFace, H::pLasers>())
        throw CSystemResourcesError(Box(StringId::kNoAccessToLasers));
    const auto laserLines = tree.Step<MavikLaserLinesFace, H::pLaserLines>();
    if (!laserLines)
        throw CSystemResourcesError(Box(StringId::kNoAccessToLaserLines));
    const auto pinholes = tree.Step<MavikPinholeFace, H::pPinholes>();
    if (!pinholes)
        throw CSystemResourcesError(Box(StringId::kNoAccessToPinholes));
    const auto collimators = tree.Step<MavikCollimFace, H::pCollimators>();
    if (!collimators)
        throw CSystemResourcesError(Box(StringId::kNoAccessToCollimators));

    // Rows carry meaning: in the beam splitter table row 0 is the main splitter and row 1 the
    // dichroic one, and in the emission table the row is the channel.
    FillRow(filterSets, kMainBeamSplitter, StringId::kFcsMainBeamSplitterLabel,
            snapshot.beamSplitters, 0);
    FillRow(filterSets, kEmissionFilter1, StringId::kFcsEmissionFilter1Label,
            snapshot.emissionFilters, 0);
    // The position in the vector is the channel number, so pinhole 1 has to be added before
    // pinhole 2.
    snapshot.pinholes.push_back(ReadPinhole(pinholes, kPinhole1));
    snapshot.channels = 1;
    // The dichroic splitter decides whether there is a second channel. Without it the unit has one
    // channel and no error is raised; with it, the second emission filter and second pinhole
    // become mandatory, and lacking either fails the whole snapshot.
    if (filterSets.Step<MavikFiltersetsFace, IFiltersets::pItem>(Variant(kDichroicSplitter))) {
        FillRow(filterSets, kDichroicSplitter, StringId::kFcsDichroicSplitterLabel,
                snapshot.beamSplitters, 1);
        FillRow(filterSets, kEmissionFilter2, StringId::kFcsEmissionFilter2Label,
                snapshot.emissionFilters, 1);
        snapshot.pinholes.push_back(ReadPinhole(pinholes, kPinhole2));
        snapshot.channels = 2;
    }
    snapshot.collimatorVis = ReadCollimator(collimators, kCollimatorVis);
    snapshot.collimatorUv = ReadCollimator(collimators, kCollimatorUv);
    snapshot.laserLines = ReadLaserLines(laserLines);
}

// A failure is reported where it happens, once; the object stays not initialised.
bool CFcsDevice::EnsureSnapshot() {
    // After one success the hardware is not asked again, so later changes to filters, pinholes or
    // lines do not show in this object.
    if (m_initialised)
        return true;
    // Starts from an empty snapshot. After a failure the flag stays false, so the next question
    // tries again and may report again.
    m_snapshot = Snapshot();
    try {
        // Filled in a local and moved over when complete, so a failure halfway never leaves a
        // partly read unit in the member.
        Snapshot taken;
        TakeSnapshot(taken);
        m_snapshot = std::move(taken);
        m_initialised = true;
        return true;
    } catch (...) {
        return ReportCaughtException();
    }
}

// Gives null for a failed snapshot as well as for a channel the unit lacks, such as channel 1 on a
// one-channel unit. The pointer refers into the snapshot, so it should be used at once and not
// stored.
const FcsPinholeLimits* CFcsDevice::PinholeOf(std::int32_t channel) {
    if (!EnsureSnapshot() || channel < 0 || channel >= m_snapshot.channels ||
        static_cast<std::size_t>(channel) >= m_snapshot.pinholes.size())
        return nullptr;
    return &m_snapshot.pinholes[static_cast<std::size_t>(channel)];
}

// One body serves all the limit getters: the caller names the field by a pointer to member, and a
// missing pinhole yields zero of that field's type.
template <class T>
T CFcsDevice::PinholeField(std::int32_t channel, T FcsPinholeLimits::*field) {
    const FcsPinholeLimits* limits = PinholeOf(channel);
    return limits ? limits->*field : T{};
}

// Null means either that no snapshot could be taken or that the unit has no such collimator.
// Callers cannot tell the two apart from the result.
const FcsCollimatorLimits* CFcsDevice::CollimatorOf(bool ultraviolet) {
    if (!EnsureSnapshot())
        return nullptr;
    const FcsCollimatorLimits& limits =
        ultraviolet ? m_snapshot.collimatorUv : m_snapshot.collimatorVis;
    return limits.present ? &limits : nullptr;
}

// An attenuator is addressed by the index of its laser line, in the order in which ReadLaserLines
// read them.
const FcsLaserLine* CFcsDevice::LineOf(std::int32_t attenuator) {
    if (!EnsureSnapshot() || attenuator < 0 ||
        static_cast<std::size_t>(attenuator) >= m_snapshot.laserLines.size())
        return nullptr;
    return &m_snapshot.laserLines[static_cast<std::size_t>(attenuator)];
}

// ---- answers from the snapshot ---------------------------------------------------------------

std::int32_t CFcsDevice::GetNumberChannels() {
    return EnsureSnapshot() ? m_snapshot.channels : 0;
}

std::int32_t CFcsDevice::GetNumberEmissionFilters(std::int32_t channel) {
    return EnsureSnapshot() ? m_snapshot.emissionFilters.GetCount(channel) : 0;
}

bool CFcsDevice::GetEmissionFiltersetName(std::int32_t channel, CSafeString& name) {
    // Cleared ahead of the checks, so a caller that ignores FALSE sees an empty name and not a
    // stale one.
    name.Empty();
    if (!EnsureSnapshot() || channel < 0 || channel >= m_snapshot.channels)
        return false;
    // Channel 1 passes the check above just when the dichroic splitter was found, so two names are
    // enough here.
    return name.Assign(channel == 0 ? kEmissionFilter1 : kEmissionFilter2);
}

// Drops the status of the other overload: a wrong channel, a failed snapshot and lack of memory
// all give an empty text.
std::string CFcsDevice::GetEmissionFiltersetName(std::int32_t channel) {
    CSafeString name;
    (void)GetEmissionFiltersetName(channel, name);
    return TextOf(name);
}

std::string CFcsDevice::GetEmissionFilterName(std::int32_t channel, std::int32_t index) {
    CSafeString name;
    if (EnsureSnapshot())
        (void)m_snapshot.emissionFilters.GetName(channel, index, name);
    return TextOf(name);
}

// The argument is the table row: 0 for the main beam splitter, 1 for the dichroic one.
std::int32_t CFcsDevice::GetNumberBeamSplitters(std::int32_t beamSplitter) {
    return EnsureSnapshot() ? m_snapshot.beamSplitters.GetCount(beamSplitter) : 0;
}

// The name is a constant, but it is given out just when the unit could be read, so an empty text
// signals a failed snapshot.
std::string CFcsDevice::GetPrimaryBeamSplitterName() {
    return EnsureSnapshot() ? kMainBeamSplitter : "";
}

// Also answers for a unit with one channel, so the name is no proof that the splitter is fitted;
// GetNumberChannels tells that.
std::string CFcsDevice::GetSecondaryBeamSplitterName() {
    return EnsureSnapshot() ? kDichroicSplitter : "";
}

std::string CFcsDevice::GetBeamSplitterFilterName(std::int32_t beamSplitter, std::int32_t index) {
    CSafeString name;
    if (EnsureSnapshot())
        (void)m_snapshot.beamSplitters.GetName(beamSplitter, index, name);
    return TextOf(name);
}

std::int32_t CFcsDevice::GetNumberAttenuators() {
    // The narrowing cast cannot overflow, since ReadLaserLines stops at kFcsMaxElementCount lines.
    return EnsureSnapshot() ? static_cast<std::int32_t>(m_snapshot.laserLines.size()) : 0;
}

double CFcsDevice::GetAttenuatorWavelength(std::int32_t attenuator) {
    const FcsLaserLine* line = LineOf(attenuator);
    // Zero stands for an unknown attenuator and for a failed snapshot.
    return line ? line->wavelength : 0.0;
}

std::string CFcsDevice::GetLaserNameForAttenuator(std::int32_t attenuator) {
    const FcsLaserLine* line = LineOf(attenuator);
    return line ? TextOf(line->laserName) : std::string();
}

std::string CFcsDevice::GetLaserNameForWavelength(double wavelength) {
    if (!EnsureSnapshot())
        return {};
    // The match is exact, without tolerance, so the caller must pass metres as a literal such as
    // 488e-9 or a value from GetAttenuatorWavelength. If two lines share a wavelength, the first
    // one read wins.
    for (const FcsLaserLine& line : m_snapshot.laserLines)
        if (line.wavelength == wavelength)
            return TextOf(line.laserName);
    return {};
}

// Follows the same pattern as the emission filter name: cleared first, then filled for a channel
// the unit has.
bool CFcsDevice::GetPinholeName(std::int32_t channel, CSafeString& name) {
    name.Empty();
    if (!EnsureSnapshot() || channel < 0 || channel >= m_snapshot.channels)
        return false;
    return name.Assign(channel == 0 ? kPinhole1 : kPinhole2);
}

std::string CFcsDevice::GetPinholeName(std::int32_t channel) {
    CSafeString name;
    (void)GetPinholeName(channel, name);
    return TextOf(name);
}

// In metres, as converted by ReadPinhole; zero when the channel has no pinhole or the snapshot
// failed.
double CFcsDevice::GetPinholeMinimumDiameter(std::int32_t channel) {
    return PinholeField(channel, &FcsPinholeLimits::minDiameter);
}

double CFcsDevice::GetPinholeMaximumDiameter(std::int32_t channel) {
    return PinholeField(channel, &FcsPinholeLimits::maxDiameter);
}

// In the hardware program's own position units. Zero can be a genuine limit as well as the answer
// for a missing pinhole.
std::int32_t CFcsDevice::GetPinholeMinimumPositionX(std::int32_t channel) {
    return PinholeField(channel, &FcsPinholeLimits::minPositionX);
}

std::int32_t CFcsDevice::GetPinholeMaximumPositionX(std::int32_t channel) {
    return PinholeField(channel, &FcsPinholeLimits::maxPositionX);
}

std::int32_t CFcsDevice::GetPinholeMinimumPositionY(std::int32_t channel) {
    return PinholeField(channel, &FcsPinholeLimits::minPositionY);
}

std::int32_t CFcsDevice::GetPinholeMaximumPositionY(std::int32_t channel) {
    return PinholeField(channel, &FcsPinholeLimits::maxPositionY);
}

std::int32_t CFcsDevice::GetPinholeMinimumPositionZ(std::int32_t channel) {
    return PinholeField(channel, &FcsPinholeLimits::minPositionZ);
}

std::int32_t CFcsDevice::GetPinholeMaximumPositionZ(std::int32_t channel) {
    return PinholeField(channel, &FcsPinholeLimits::maxPositionZ);
}

bool CFcsDevice::IsCollimatorVis() {
    // The first question of this kind may take the snapshot, so even this test can connect to the
    // hardware and report a failure.
    return CollimatorOf(false) != nullptr;
}

bool CFcsDevice::IsCollimatorUv() {
    return CollimatorOf(true) != nullptr;
}

bool CFcsDevice::GetCollimatorNameVis(CSafeString& name) {
    name.Empty();
    // An absent collimator, or a failed snapshot, counts as success with an empty name. FALSE is
    // left for a name that could not be assigned.
    return !CollimatorOf(false) || name.Assign(kCollimatorVis);
}

bool CFcsDevice::GetCollimatorNameUv(CSafeString& name) {
    name.Empty();
    return !CollimatorOf(true) || name.Assign(kCollimatorUv);
}

bool CFcsDevice::GetCollimatorLabelVis(CSafeString& label) {
    label.Empty();
    // The label comes from the string resources, unlike the fixed hardware name above. If that
    // text is missing, the label is empty and the call still succeeds.
    return !CollimatorOf(false) || label.Assign(LabelText(StringId::kFcsCollimatorVisLabel));
}

bool CFcsDevice::GetCollimatorLabelUv(CSafeString& label) {
    label.Empty();
    return !CollimatorOf(true) || label.Assign(LabelText(StringId::kFcsCollimatorUvLabel));
}

std::string CFcsDevice::GetCollimatorNameVis() {
    CSafeString name;
    (void)GetCollimatorNameVis(name);
    return TextOf(name);
}

std::string CFcsDevice::GetCollimatorNameUv() {
    CSafeString name;
    (void)GetCollimatorNameUv(name);
    return TextOf(name);
}

std::int32_t CFcsDevice::GetCollimatorMinimumPositionVis() {
    const FcsCollimatorLimits* limits = CollimatorOf(false);
    // Zero may be a real limit, so ask IsCollimatorVis first when the difference matters.
    return limits ? limits->minPosition : 0;
}

std::int32_t CFcsDevice::GetCollimatorMaximumPositionVis() {
    const FcsCollimatorLimits* limits = CollimatorOf(false);
    return limits ? limits->maxPosition : 0;
}

std::int32_t CFcsDevice::GetCollimatorMinimumPositionUv() {
    const FcsCollimatorLimits* limits = CollimatorOf(true);
    // The same holds here, with IsCollimatorUv as the test for presence.
    return limits ? limits->minPosition : 0;
}

std::int32_t CFcsDevice::GetCollimatorMaximumPositionUv() {
    const FcsCollimatorLimits* limits = CollimatorOf(true);
    return limits ? limits->maxPosition : 0;
}

// ---- lasers and collimator defaults, asked at every call ------------------------------------

double CFcsDevice::GetMaximumLaserPower(std::string_view laserName) {
    // ReachLaser has already reported its own failure, so the empty result is answered without a
    // second report.
    const auto laser = ReachLaser(laserName, false);
    if (!laser)
        return 0.0;
    try {
        // The hardware answers in milliwatts: 30 becomes 30 / 1000 = 0.03 W. The try is needed
        // because Answer throws outside ReachLaser's handler.
        return Answer(laser.object.Call<ILaser::dMaximumPower>()) / kMilliwattsPerWatt;
    } catch (...) {
        (void)ReportCaughtException();
        return 0.0;
    }
}

double CFcsDevice::GetRelativeLaserPower(std::string_view laserName) {
    const auto laser = ReachLaser(laserName, false);
    if (!laser)
        return 0.0;
    try {
        // Converted from percent to a fraction, the inverse of what SetRelativeLaserPower writes:
        // 40 is returned as 0.4.
        return Answer(laser.object.Call<ILaser::dTotalPowerPerc>()) / kPercent;
    } catch (...) {
        (void)ReportCaughtException();
        return 0.0;
    }
}

bool CFcsDevice::SetRelativeLaserPower(std::string_view laserName, double relativePower) {
    // Tested before connecting, so a value that is not a finite number never reaches the laser.
    if (RefuseNonFinite(relativePower))
        return false;
    const auto laser = ReachLaser(laserName, false);
    if (!laser)
        return false;
    // The fraction goes out as percent: 0.25 is written as 25.
    if (laser.object.Put<ILaser::dTotalPowerPerc>(relativePower * kPercent))
        return true;
    return ReportLowMemory(); // a failed call, reported as the other failures without a text
}

bool CFcsDevice::IsLaserOn(std::string_view laserName) {
    const auto laser = ReachLaser(laserName, false);
    if (!laser)
        return false;
    try {
        const std::int32_t state = Answer(laser.object.Call<ILaser::lState>());
        // States 1 and 2 both count as on; every other state counts as off.
        return state == 1 || state == 2;
    } catch (...) {
        // The failure is reported, and the caller gets the same answer as for a laser that is off.
        return ReportCaughtException();
    }
}

bool CFcsDevice::IsLaserAvailable(std::string_view laserName) {
    // Tests whether the named laser can be reached, not whether it is switched on. The quiet flag
    // makes absence an ordinary answer without a message.
    return static_cast<bool>(ReachLaser(laserName, true));
}

std::int32_t CFcsDevice::CollimatorDefaultPosition(const char* collimator) const {
    try {
        const auto hardware = Connect();
        const auto controller = hardware.object.Step<MavikFcsControllerFace, H::pFcsController>();
        // A call without an answer gives -1 here, and a failed connection gives the same value in
        // the handler below. Neither is reported, so callers must test for -1 before using the
        // position.
        return controller
            .Call<IFcsController::GetCollimatorDefaultPosition>(std::string(collimator))
            .valueOr(-1);
    } catch (...) {
        return -1; // quiet: the controller could not be reached
    }
}

// Asks the controller at every call and does not look at the snapshot, so it also works before a
// snapshot has been taken.
std::int32_t CFcsDevice::GetCollimatorDefaultPositionVis() {
    return CollimatorDefaultPosition(kCollimatorVis);
}

std::int32_t CFcsDevice::GetCollimatorDefaultPositionUv() {
    return CollimatorDefaultPosition(kCollimatorUv);
}

} // namespace ostra
