// One confocal pinhole.
#include <hardware-control/devices/pinhole/pinhole.h>

#include <hardware-control/devices/pinhole/pinhole_optics.h>
#include <hardware-control/devices/pinhole/pinhole_position_file.h>
#include <hardware-control/devices/servo/servo_coll.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>

#include <platform/base/paths.h>
#include <platform/base/strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace mavik {

namespace {
constexpr const char* kControlSize = "Control Size";
constexpr const char* kControlX = "Control X";
constexpr const char* kControlY = "Control Y";
constexpr const char* kControlZ = "Control Z";
constexpr const char* kControlHT = "Control HT";
constexpr const char* kControlNT1 = "Control NT1";
constexpr const char* kControlNT2 = "Control NT2";
constexpr const char* kControlEF = "Control EF";
constexpr const char* kControlChan = "Control Chan";
constexpr const char* kFocalLengthPinhole = "f PH";
constexpr const char* kFocalLengthScan = "f SC";
constexpr const char* kMinimumSize = "Minimum Size";
constexpr const char* kMinimumSizeShort = "Minimum Size Short";
constexpr const char* kSizeTableDescription = "Size Table Description";

// On a Veltan system all pinholes use the stored positions of this one, and only this one is
// checked for being adjusted.
constexpr const char* kVeltanPinholeName = "PH1";
// A pinhole whose name contains this anywhere is a correlation pinhole.
constexpr const char* kCorrelationMark = "FCS";
// Highest index into the size table; a servo with a larger range is cut to it.
constexpr std::int32_t kLastTableEntry = PinholeSizeTable::kEntries - 1;
// Size values of a table without size servo.
constexpr std::int32_t kTableWithoutServo = 255;
// A diameter closer to zero than this means "not given", and the current one is used.
constexpr double kNoDiameter = 1e-6;
// Filter kinds by the first two characters of a filter's name, and how far from the edge of a
// long or short pass the emission is taken.
constexpr std::int32_t kEdgeDistance = 20;
// Laser lines with a lower attenuation value are left out of the mean wavelength.
constexpr double kLeastAttenuation = 0.01;

} // namespace

CPinhole::CPinhole(std::int32_t hardwareType) : CPinholeOle("CPinhole") {
    m_hardwareType = hardwareType;
    m_veltan = IsVeltanSystem();
    ReadFieldsData();
}

void CPinhole::ReadFieldsData() {
    ReadStringField(m_name, column::kIdAvailable);
    m_name = std::string(platform::trim(m_name));
    // A record without a name is left unread, and Init refuses such a pinhole.
    if (m_name.empty())
        return;
    ReadStringField(m_statusText, column::kStatus);
    CheckDummyStatus();
    ReadStringField(m_summary, column::kSummary);
    ReadStringField(m_sizeServo, kControlSize);
    ReadStringField(m_xServo, kControlX);
    ReadStringField(m_yServo, kControlY);
    ReadStringField(m_zServo, kControlZ);
    ReadStringField(m_mainSplitter, kControlHT);
    ReadStringField(m_secondSplitter1, kControlNT1);
    ReadStringField(m_secondSplitter2, kControlNT2);
    ReadStringField(m_emissionFilterSet, kControlEF);
    ReadLongField(m_channel, kControlChan);
    ReadDoubleField(m_pinholeLensFocalLength, kFocalLengthPinhole);
    ReadDoubleField(m_scanLensFocalLength, kFocalLengthScan);
    ReadDoubleField(m_minimumSize, kMinimumSize);
    ReadStringField(m_nextOpticalDevice, column::kNextOpticalDevice);
    ReadDoubleField(m_minimumSizeShort, kMinimumSizeShort);
    std::string description;
    ReadStringField(description, kSizeTableDescription);
    // Any text in the description switches to table mode, where servo values are indices into the
    // size table. Without it a diameter is the servo's value plus the offset.
    m_scale.tableMode = !description.empty();
    // Table entries count from the short minimum size, so the offset is added on reading and
    // subtracted on writing. With sizes of 30 and 10 the offset is 20, and an entry of 15 stands
    // for a diameter of 35.
    m_scale.offset = m_minimumSize - m_minimumSizeShort;
    if (!m_scale.tableMode)
        return;
    std::int32_t last = kTableWithoutServo;
    // Needs the servo name read above. The table is parsed only as far as the servo can go;
    // without a servo the fallback length stays and the loss is reported.
    if (auto size = AxisServo(Axis::Size))
        last = std::min(size->ReadMaxValue(), kLastTableEntry);
    else
        ReportError("Servo " + m_sizeServo + " for diameter not available");
    // An entry that cannot be parsed is reported through the callback with its text.
    m_scale.table =
        ParseSizeTable(description, last, m_minimumSizeShort, [this](std::string_view entry) {
            ReportError("Syntax?: " + std::string(entry));
        });
}

bool CPinhole::IsCorrelationPinhole() const {
    return m_name.find(kCorrelationMark) != std::string::npos;
}

// ---- servos ----

const std::string& CPinhole::servoName(Axis axis) const {
    switch (axis) {
    case Axis::Size:
        return m_sizeServo;
    case Axis::X:
        return m_xServo;
    case Axis::Y:
        return m_yServo;
    case Axis::Z:
        return m_zServo;
    }
    // Reached only for a value outside the enumeration.
    return m_sizeServo;
}

// Looks the servo up anew on each call and keeps no pointer. The result is null for an empty name,
// an unknown device or one that is not a servo, so each caller has to test it.
platform::ComPtr<CServoColl> CPinhole::AxisServo(Axis axis) const {
    const std::string& name = servoName(axis);
    if (name.empty())
        return nullptr;
    return platform::ComPtr<CServoColl>(
        dynamic_cast<CServoColl*>(FindDevice(TableOf(BootSlot::Servos), name)));
}

// For callers that need no success flag: an axis without a servo gives kNoAxisValue.
std::int32_t CPinhole::axisValue(Axis axis) {
    std::int32_t value = kNoAxisValue;
    (void)readAxisValue(axis, value);
    return value;
}

bool CPinhole::readAxisValue(Axis axis, std::int32_t& value) {
    auto servo = AxisServo(axis);
    if (!servo) {
        value = kNoAxisValue;
        return false;
    }
    // This is where the servo was sent, not where it is now; during a move the two can differ.
    return servo->ReadTargetValue(value);
}

bool CPinhole::ReadValue(std::int32_t& value) {
    if (!readAxisValue(Axis::Size, value))
        return false;
    return true;
}

bool CPinhole::writeAxisValue(Axis axis, std::int32_t value) {
    auto servo = AxisServo(axis);
    return servo && servo->WriteValue(value);
}

std::int32_t CPinhole::axisLimit(Axis axis, bool largest) {
    auto servo = AxisServo(axis);
    if (!servo)
        return kNoAxisValue;
    return largest ? servo->ReadMaxValue() : servo->ReadMinValue();
}

double CPinhole::axisPositionLimit(Axis axis, bool largest) {
    auto servo = AxisServo(axis);
    if (!servo)
        return kNoAxisValue;
    return largest ? servo->ReadMaxPosition() : servo->ReadMinPosition();
}

bool CPinhole::writeAxisPosition(Axis axis, double position) {
    auto servo = AxisServo(axis);
    return servo && servo->WritePosition(position);
}

bool CPinhole::readAxisPosition(Axis axis, double& position) {
    auto servo = AxisServo(axis);
    if (!servo) {
        position = kNoAxisValue;
        return false;
    }
    return servo->ReadPosition(position);
}

double CPinhole::servoPosition(Axis axis) {
    double position = kNoAxisValue;
    (void)readAxisPosition(axis, position);
    return position;
}

// A servo with a pending error counts as idle, so it cannot keep a caller waiting for the end of a
// move.
bool CPinhole::axisIsBusy(Axis axis) {
    auto servo = AxisServo(axis);
    return servo && servo->GetLastErrorCode() == 0 && servo->IsBusy();
}

bool CPinhole::IsBusy() {
    if (IsDummy())
        return false;
    bool busy = false;
    // The servo is asked before the || is evaluated, so all four are polled even when an earlier
    // one is already busy.
    for (Axis axis : {Axis::Size, Axis::X, Axis::Y, Axis::Z})
        busy = axisIsBusy(axis) || busy;
    return busy;
}

bool CPinhole::IsDiameterBusy() {
    return !IsDummy() && axisIsBusy(Axis::Size);
}

// ---- diameters ----

double CPinhole::diameterAtLimit(bool largest) {
    auto size = AxisServo(Axis::Size);
    if (!size)
        return 0.0;
    const std::int32_t value = largest ? size->ReadMaxValue() : size->ReadMinValue();
    return m_scale.tableMode ? m_scale.offset + m_scale.table.at(value) : value + m_scale.offset;
}

double CPinhole::ReadCurrentDiameter() {
    auto size = AxisServo(Axis::Size);
    if (!size)
        return 0.0;
    // Based on the target value, so during a move it already gives the diameter being approached.
    // ReadDiameter asks the servo for its value or position instead.
    const std::int32_t value = axisValue(Axis::Size);
    return m_scale.tableMode ? m_scale.offset + m_scale.table.at(value) : value + m_scale.offset;
}

bool CPinhole::WriteDiameter(double diameter) {
    auto size = AxisServo(Axis::Size);
    if (!size)
        return false;
    if (!m_scale.tableMode)
        return size->WritePosition(diameter);
    // Keeps the search inside both the servo's range and the table.
    const std::int32_t last = std::min(size->ReadMaxValue(), kLastTableEntry);
    // Takes the first entry that is at least as large, not the nearest. With an offset of 20 and
    // entries 10, 15, 22 a request of 33 looks for 13 and selects index 1, a diameter of 35. A
    // request above the last entry is reported and moves nothing.
    for (std::int32_t i = 0; i <= last; ++i)
        if (m_scale.table.entry[static_cast<std::size_t>(i)] >= diameter - m_scale.offset)
            return size->WriteValue(i);
    ReportError("Diameter not possible!");
    return false;
}

bool CPinhole::ReadDiameter(double& diameter) {
    diameter = 0.0;
    auto size = AxisServo(Axis::Size);
    if (!size)
        return false;
    std::int32_t value = 0;
    double position = 0.0;
    // Only the reading that fits the mode is taken and the other stays 0. On failure the caller
    // gets a diameter of 0.
    if (m_scale.tableMode ? !size->ReadValue(value) : !size->ReadPosition(position))
        return false;
    diameter = m_scale.Diameter(value, position);
    return true;
}

// ---- filter sets and stored positions ----

DeviceHandle<IFilterSetRole> CPinhole::filterSet(const std::string& name) const {
    if (name.empty())
        return nullptr;
    return FindRole<IFilterSetRole>(BootSlot::FilterSets, name);
}

// Covers the three beam splitters that make up the filter code; the emission filter set is not
// part of it.
bool CPinhole::filtersComplete() const {
    return filterSet(m_mainSplitter) && filterSet(m_secondSplitter1) &&
           filterSet(m_secondSplitter2);
}

// Packs the splitter positions into one number, the key of the stored positions: the main splitter
// in the ones, the first secondary in the tens, the second in the hundreds. Positions 3, 2 and 1
// give 123. A missing secondary adds nothing, a missing main splitter gives -1.
std::int32_t CPinhole::CurrentFilterCode() {
    auto positionOf = [](const DeviceHandle<IFilterSetRole>& set) {
        std::int32_t position = 0;
        (void)set->ReadLogPosition(position);
        return position;
    };
    auto main = filterSet(m_mainSplitter);
    if (!main)
        return -1;
    // One position stands for all three digits here, so position 4 gives 444.
    if (m_veltan)
        return 111 * positionOf(main);
    std::int32_t code = positionOf(main);
    if (auto first = filterSet(m_secondSplitter1))
        code += 10 * positionOf(first);
    if (auto second = filterSet(m_secondSplitter2))
        code += 100 * positionOf(second);
    return code;
}

std::string CPinhole::storedPositionOwner() const {
    return m_veltan ? kVeltanPinholeName : m_name;
}

std::filesystem::path CPinhole::StoredPositionPath() const {
    return std::filesystem::path("bin") / (storedPositionOwner() + ".pos");
}

bool CPinhole::readStoredPosition(std::int32_t code, StoredPinholePosition& position) {
    // The owner's name becomes part of a path, so it is checked before the file is touched.
    if (!platform::checkPlainName(storedPositionOwner()))
        return false;
    auto found =
        PinholePositionFile(platform::readableFileLocation(StoredPositionPath())).Find(code);
    // Two separate cases: the file could not be searched, or it holds no entry for this code.
    if (!found || !found.value())
        return false;
    position = *found.value();
    return true;
}

// Records the axis targets under the current filter code, for MoveToStoredPosition to find again.
// A correlation pinhole needs all three splitters present first.
bool CPinhole::StoreCurrentPosition() {
    if (IsCorrelationPinhole() && !filtersComplete())
        return false;
    StoredPinholePosition position;
    position.code = CurrentFilterCode();
    // An axis without a servo is stored as kNoAxisValue.
    position.x = axisValue(Axis::X);
    position.y = axisValue(Axis::Y);
    position.z = axisValue(Axis::Z);
    // The name becomes a file name: one that could reach outside the folder is refused.
    if (!platform::checkPlainName(storedPositionOwner()) ||
        !PinholePositionFile(platform::writableFileLocation(StoredPositionPath()))
             .Store(position)) {
        ReportError("Can't open pinhole file");
        return false;
    }
    return true;
}

bool CPinhole::MoveToStoredPosition() {
    // Counts as success without any move.
    if (IsCorrelationPinhole())
        return true;
    StoredPinholePosition position;
    if (!readStoredPosition(CurrentFilterCode(), position))
        return false;
    if (!WriteXValue(position.x) || !WriteYValue(position.y))
        return false;
    // Z is optional: without a Z servo reaching X and Y is enough.
    return !AxisServo(Axis::Z) || WriteZValue(position.z);
}

// Tells whether a position is stored for a planned filter setting. Each pair names a filter set
// and the filter it will hold; from these the code is built digit by digit as in
// CurrentFilterCode, without moving or reading the wheels' current positions.
bool CPinhole::IsPinholeAdjusted(const std::string& r1, const std::string& f1,
                                 const std::string& r2, const std::string& f2,
                                 const std::string& r3, const std::string& f3,
                                 const std::string& r4, const std::string& f4) {
    if (IsDummy() || IsCorrelationPinhole())
        return true;
    // The others use the positions of this pinhole and have none of their own to check.
    if (m_veltan && m_name != kVeltanPinholeName)
        return true;
    auto main = filterSet(m_mainSplitter);
    auto first = filterSet(m_secondSplitter1);
    auto second = filterSet(m_secondSplitter2);
    if (!main || !first || !second)
        return false;

    const std::array<std::pair<const std::string*, const std::string*>, 4> pairs{
        {{&r1, &f1}, {&r2, &f2}, {&r3, &f3}, {&r4, &f4}}};
    // One filter set can serve as several splitters. The chain below enters just one branch per
    // pair, so a shared set has to add its position to each digit it stands for: position 3 as
    // main and first splitter gives 33, and as all three 333.
    const bool mainIsFirst = m_mainSplitter == m_secondSplitter1;
    const bool mainIsSecond = m_mainSplitter == m_secondSplitter2;
    // With two channels and one set for both secondaries, position 1 fills the tens and the
    // hundreds, 110, and no further pair is needed.
    const bool secondaryShared =
        CurrentChannelCount() == 2 && m_secondSplitter1 == m_secondSplitter2;
    std::int32_t code = 0;
    for (const auto& [set, filterName] : pairs) {
        FilterOptics filter;
        if (*set == m_mainSplitter) {
            if (!main->FindFilter(*filterName, filter))
                return false;
            code += filter.logicalPosition;
            if (mainIsFirst)
                code += 10 * filter.logicalPosition;
            if (mainIsSecond) {
                code += 100 * filter.logicalPosition;
                if (mainIsFirst)
                    break;
            }
        } else if (*set == m_secondSplitter1) {
            if (!first->FindFilter(*filterName, filter))
                return false;
            code += 10 * filter.logicalPosition;
            if (secondaryShared) {
                code += 100 * filter.logicalPosition;
                break;
            }
        } else if (*set == m_secondSplitter2) {
            if (!second->FindFilter(*filterName, filter))
                return false;
            code += 100 * filter.logicalPosition;
        }
    }
    // No pair contributed a position, so there is nothing to look up.
    if (code == 0)
        return false;
    StoredPinholePosition position;
    return readStoredPosition(code, position);
}

// ---- start-up and reboot ----

bool CPinhole::Init() {
    // Set first, so each early or failed return leaves this status; only the success at the end
    // replaces it.
    SetStatusText("inaccessible");
    if (m_name.empty())
        return false;
    const bool complete = filtersComplete();
    // A missing revolver is reported but does not stop the start-up, as only the optical
    // calculations need it.
    if (!FindDevice(TableOf(BootSlot::ObjectiveRevolvers), CObjRevColl::kRevolverName))
        ReportError("No Objective data: Can't calculate neither ZResolution nor Airy Units");
    // Tells a servo that does not exist from one that exists but fails to answer.
    struct AxisReport {
        Axis axis;
        const char* missing;
        const char* silent;
    };
    for (const AxisReport& report : {AxisReport{Axis::Size, "Servo for diameter not available",
                                                "Servo for diameter not responds"},
                                     AxisReport{Axis::X, "Servo for x position not available",
                                                "Servo for x position not responds"},
                                     AxisReport{Axis::Y, "Servo for y position not available",
                                                "Servo for y position not responds"}}) {
        std::int32_t value = 0;
        if (!AxisServo(report.axis))
            ReportError(report.missing);
        else if (!readAxisValue(report.axis, value))
            ReportError(report.silent);
    }
    if (auto z = AxisServo(Axis::Z)) {
        std::int32_t value = 0;
        if (!z->ReadTargetValue(value))
            ReportError("Servo for z position not responds");
    } else if (m_channel == 1 || IsCorrelationPinhole()) {
        // The Z servo is expected only for channel 1 and for correlation pinholes; elsewhere its
        // absence goes unreported.
        ReportError("Servo for z position not available");
    }

    if (complete && !m_firstInit)
        (void)MoveToStoredPosition();

    // Opens the pinhole to the largest size its servo allows.
    if (auto size = AxisServo(Axis::Size))
        (void)size->WriteValue(size->ReadMaxValue());
    // For a servo that runs from 0 to 255 the value written is 255 / 2 + 1 = 128.
    for (Axis axis : {Axis::X, Axis::Y})
        if (auto servo = AxisServo(axis))
            (void)servo->WriteValue((servo->ReadMaxValue() - servo->ReadMinValue()) / 2 + 1);
    // Z is sent to the target it already has, so it is not centred like X and Y.
    if (auto z = AxisServo(Axis::Z)) {
        std::int32_t value = 0;
        (void)z->ReadTargetValue(value);
        (void)z->WriteValue(value);
    }
    m_firstInit = false;
    // Presence decides here: a servo that exists but did not answer was reported above and does
    // not prevent "connected".
    if (AxisServo(Axis::Size) && AxisServo(Axis::X) && AxisServo(Axis::Y)) {
        SetStatusText("connected");
        return true;
    }
    ReportError(GetStatusText());
    return false;
}

bool CPinhole::Reboot() {
    if (IsDummy())
        return true;
    bool rebooted = true;
    // Reboot is called before the && is evaluated, so a failing servo does not keep the later ones
    // from being rebooted. Init follows only when all of them succeeded.
    for (Axis axis : {Axis::Size, Axis::X, Axis::Y, Axis::Z})
        if (auto servo = AxisServo(axis))
            rebooted = servo->Reboot() && rebooted;
    return rebooted && Init();
}

// ---- Airy units and section thickness ----

bool CPinhole::currentOptics(PinholeOptics& optics, const char* missing) {
    ObjectiveOptics objective;
    auto revolver = FindObjectiveRevolver();
    // The caller supplies the message, so the report names the calculation that could not be done.
    if (!revolver || !revolver->CurrentObjective(objective)) {
        ReportError(missing);
        return false;
    }
    optics.magnification = objective.magnification;
    optics.aperture = objective.aperture;
    optics.immersionRefraction = objective.immersionRefraction;
    optics.pinholeLensFocalLength = m_pinholeLensFocalLength;
    optics.scanLensFocalLength = m_scanLensFocalLength;
    return true;
}

std::int32_t CPinhole::MeanLaserWavelength() {
    if (!CurrentRoot())
        return 0;
    auto lines = FindLaserLines();
    if (!lines)
        return 0;
    std::vector<std::int32_t> active;
    const std::int32_t count = lines->GetLineCount();
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t wavelength = 0;
        double attenuation = 0.0;
        bool on = false;
        // A line counts only when it is switched on, its attenuation value reaches the minimum and
        // its laser is running.
        if (lines->GetLineInfo(i, wavelength, attenuation, on) && on &&
            attenuation >= kLeastAttenuation && lines->IsLaserOn(wavelength))
            active.push_back(wavelength);
    }
    return MeanWavelength(active);
}

std::int32_t CPinhole::EmissionWavelength() {
    auto emission = filterSet(m_emissionFilterSet);
    FilterOptics filter;
    // Without an emission filter to go by, the mean of the active laser lines stands in.
    if (!emission || !emission->CurrentFilter(filter))
        return MeanLaserWavelength();
    // The 0 returned here makes AiryUnits give 0 as well.
    if (filter.name.empty()) {
        ReportError("Unknown Filter Kind (" + filter.name + ") : can't calculate airy units");
        return 0;
    }
    // A long pass starting at 505 gives 525, a band pass its centre, and a short pass ending at
    // 685 gives 665. Other names fall back to the laser lines.
    const std::string kind = filter.name.substr(0, 2);
    if (kind == "LP")
        return filter.lowerWavelength + kEdgeDistance;
    if (kind == "BP")
        return filter.centerWavelength;
    if (kind == "KP")
        return filter.upperWavelength - kEdgeDistance;
    return MeanLaserWavelength();
}

double CPinhole::AiryUnits(std::int32_t wavelength, double diameter) {
    PinholeOptics optics;
    if (!currentOptics(optics, "No pointer to objective data : Can't calculate airy units"))
        return 0.0;
    // A wavelength below 1 asks for the current emission wavelength. The second test catches the
    // case that none could be found.
    if (wavelength < 1)
        wavelength = EmissionWavelength();
    if (wavelength < 1)
        return 0.0;
    if (std::fabs(diameter) < kNoDiameter)
        diameter = ReadCurrentDiameter();
    return AiryUnitsOf(optics, diameter, wavelength);
}

// Both wavelengths are used as given; unlike AiryUnits it looks up no replacement, only the
// diameter has a default.
double CPinhole::ZResolution(std::int32_t excitation, std::int32_t emission, double diameter) {
    PinholeOptics optics;
    if (!currentOptics(optics, "No Objective Pointer : Can't calculate ZResolution"))
        return 0.0;
    if (std::fabs(diameter) < kNoDiameter)
        diameter = ReadCurrentDiameter();
    return SectionThicknessOf(optics, diameter, excitation, emission);
}

} // namespace mavik
