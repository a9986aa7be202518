// One filter wheel.
#include <hardware-control/devices/filter_set/filter_revolver.h>

#include <hardware-control/devices/objective/table_rows.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/string_table.h>

namespace mavik {

namespace {
// Runs one filter wheel: it reads the wheel's table row, builds the filters, binds the command set
// and turns the wheel. The selections by logical position, name, transmission, wavelength and
// blocking place each work out a physical position and end in SetPhysicalPosition, which sends the
// motor command. That method and the polling in Update store the physical position, derive the
// logical one from the filter list and then notify. The filters must therefore exist before Init
// selects the configured one. Reading a position answers the stored value and does not touch the
// device.
constexpr const char* kBusyQuestion = "Busy Question";

constexpr std::uint32_t kWrongFilterId = 231;
} // namespace

// The recordset must stand on the wheel's row here, as the fields are read at once. A virtual call
// in a constructor runs this class's own ReadFieldsData.
CFilterRevolver::CFilterRevolver() : CFiltersetsOle("CFilterRevolver") {
    ReadFieldsData();
}

// Polling ends before the filters go, because Update searches the filter list.
CFilterRevolver::~CFilterRevolver() {
    LeaveUpdateList();
    m_filters.Clear();
}

void CFilterRevolver::ReadFieldsData() {
    m_configuredPosition = ReadTurretFields();
    ReadMotorizationField(FixedKind::Known);
    std::string text;
    ReadStringField(text, kBusyQuestion);
    // Only the exact text "Cc" selects the move bits; any other text, an empty one included, means
    // busy by position.
    m_busyMode =
        text == "Cc" ? CCmdRevolverStativF::kBusyByMoveBits : CCmdRevolverStativF::kBusyByPosition;
    ReadDoubleField(m_subBusDelay, column::kSubBusDelay);
    ReadStringField(m_nextOpticalDevice, column::kNextOpticalDevice);
    m_hardwareType = hwtype::kFilterwheel;
    // Nothing to talk to: every selection succeeds at once.
    if (m_motorization == CCmdRevolverStativF::kManual ||
        m_motorization == CCmdRevolverStativF::kFixed)
        m_dummy = true;
}

// ---- filters ----

void CFilterRevolver::buildFilters() {
    (void)m_filters.Build(*this, CFilterOle::kTable, column::kIdAvailable, m_positions, "Filter",
                          [](CFilterOle& filter) { return filter.GetPhysicalPosition(); });
}

// Counts filters, not places: a wheel with 8 places and 5 filters answers 5.
std::int32_t CFilterRevolver::ReturnLogicalPositions() {
    return m_filters.Count();
}

// ---- binding ----

bool CFilterRevolver::CreateObjects() {
    // Must come before Init, which looks up the configured position among the filters.
    buildFilters();
    return Init();
}

bool CFilterRevolver::Init() {
    const CanBinding binding = BindCanCommandSet<CCmdRevolverStativF>(
        m_command, m_address, SubBusDelayMilliseconds(), [this](CCmdRevolverStativF& command) {
            command.SetMotorization(m_motorization);
            command.SetBusyMode(m_busyMode);
        });
    // Ends before any position is set or polling starts. Other outcomes go on, but only a
    // connected wheel can give TRUE.
    if (binding == CanBinding::NoLink || binding == CanBinding::NotCan)
        return false;
    bool result = binding == CanBinding::Connected;
    if (result && !IsDummy()) {
        std::int32_t count = 0;
        (void)m_command->ReadPositionCount(count);
        // If the count could not be read, it is still 0 when it is checked here.
        result = AcceptPositionCount(count);
    }
    // A coded wheel is where the user turned it; any other goes to its configured filter.
    if (m_motorization != CCmdRevolverStativF::kCoded || IsDummy())
        (void)SetLogicalPosition(m_configuredPosition);
    // A wheel that can be turned by hand changes its position without a command, so it has to be
    // polled.
    if (m_manual)
        (void)AddToUpdateList();
    return result;
}

void CFilterRevolver::ReleaseCommandSet() {
    m_command = nullptr;
    m_moveIssued = false;
    m_filters.Clear();
}

bool CFilterRevolver::Reboot() {
    // Polling stops first, since Update reports an error when it finds no command set.
    LeaveUpdateList();
    ReleaseCommandSet();
    const std::string name = m_name;
    // If the wheel's row is no longer found, the earlier field values stay and the wheel is
    // rebuilt from them.
    if (OpenObjectRecord(name) > 0)
        ReadFieldsData();
    CloseRecordset();
    return CreateObjects();
}

// ---- positions ----

void CFilterRevolver::deriveLogical() {
    const std::int32_t physical = m_physical.load();
    // When several filters share a physical position, the first in the list wins. A place without
    // a filter gives 0.
    auto filter =
        m_filters.First([&](CFilterOle& f) { return f.GetPhysicalPosition() == physical; });
    m_logical = filter ? filter->GetLogicalPosition() : 0;
}

void CFilterRevolver::filterNotification() {
    NotifyPosition(eEventFilterwheel, m_logical);
}

bool CFilterRevolver::SetPhysicalPosition(std::int32_t position) {
    bool result = false;
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
    } else if (position < 1 || position > m_positions) {
        // With 8 places, 0 and 9 are refused; the stored position stays as it was.
        ReportErrorId(kWrongPositionId);
    } else if (IsDummy() || m_motorization == CCmdRevolverStativF::kCoded ||
               (position == m_lastCommanded.load() && !IsInUpdateList())) {
        // No motor command is needed: the wheel is a dummy, is coded, or was last sent to this
        // very place. The last case does not hold for a polled wheel, which may have been turned
        // by hand since, so it gets the command again.
        m_physical = position;
        result = true;
    } else {
        result = m_command->SelectPosition(position);
        m_lastCommanded = position;
        // From here on IsBusy asks the device.
        m_moveIssued = true;
        // The target is stored as soon as the command is accepted, not when the wheel arrives;
        // IsBusy tells whether it still moves.
        if (result)
            m_physical = position;
    }
    deriveLogical();
    filterNotification();
    return result;
}

bool CFilterRevolver::ReadPhysPosition(std::int32_t& position) {
    // The last commanded or polled place, without a request to the device.
    position = m_physical.load();
    return true;
}

bool CFilterRevolver::SetLogicalPosition(std::int32_t position) {
    auto filter =
        m_filters.First([&](CFilterOle& f) { return f.GetLogicalPosition() == position; });
    if (!filter) {
        ReportErrorId(kWrongPositionId);
        return false;
    }
    // The two numberings differ: a filter with "Position" 2 and "Output Position" 5 sends the
    // wheel to place 5.
    return SetPhysicalPosition(filter->GetPhysicalPosition());
}

bool CFilterRevolver::ReadLogPosition(std::int32_t& position) {
    position = m_logical.load();
    return true;
}

// ---- selections ----

bool CFilterRevolver::SelectFilterfromName(const std::string& name) {
    // An empty name or a single blank means that no filter is asked for: the wheel stays and the
    // call succeeds. Other names must match exactly, including case.
    if (name.empty() || name == " ")
        return true;
    auto filter = m_filters.First([&](CFilterOle& f) { return f.GetName() == name; });
    if (!filter) {
        ReportErrorId(kWrongFilterId);
        return false;
    }
    return SetPhysicalPosition(filter->GetPhysicalPosition());
}

bool CFilterRevolver::SelectFilterfromTransmission(double transmission) {
    // The values are gathered from this one list in its order, so the index found in them also
    // fits the list. With 0.1, 0.5 and 1.0 and a wanted 0.4, index 1 is chosen.
    const auto all = m_filters.All();
    std::vector<double> values;
    for (const auto& filter : all)
        values.push_back(filter->GetAverageTransmission());
    const std::int32_t best = filter_optics::NearestIndex(values, transmission);
    if (best < 0) {
        ReportErrorId(kWrongFilterId);
        return false;
    }
    return SetPhysicalPosition(all[static_cast<std::size_t>(best)]->GetPhysicalPosition());
}

bool CFilterRevolver::SelectFilterfromWavelength(std::int32_t wavelength) {
    const auto all = m_filters.All();
    std::vector<std::int32_t> values;
    for (const auto& filter : all)
        values.push_back(filter->GetCenterWavelength());
    // With centres 525 and 590 and a wanted 560, the differences are 35 and 30, so the second
    // filter is chosen. There is no limit on the difference.
    const std::int32_t best = filter_optics::NearestIndex(values, wavelength);
    if (best < 0) {
        ReportErrorId(kWrongFilterId);
        return false;
    }
    return SetPhysicalPosition(all[static_cast<std::size_t>(best)]->GetPhysicalPosition());
}

bool CFilterRevolver::SelectBlockPosition() {
    platform::ComPtr<CFilterOle> current;
    (void)ReturnCurrentFilter(current);
    std::vector<std::int32_t> places;
    // A place for changing filters is left out and so counts as free; the blocking position may
    // fall on it.
    for (const auto& filter : m_filters.All())
        if (filter->GetName() != kChangePosition)
            places.push_back(filter->GetPhysicalPosition());
    const std::int32_t target =
        filter_optics::BlockPosition(places, m_physical.load(), m_positions);
    // There is no blocking place: the wheel stays and no error is reported.
    if (target == 0)
        return false;
    return SetPhysicalPosition(target);
}

bool CFilterRevolver::ReturnCurrentFilter(platform::ComPtr<CFilterOle>& filter) {
    filter = nullptr;
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // A wheel without filters answers TRUE with a null filter, while a wheel standing where no
    // filter is answers FALSE. Callers must test the pointer as well as the result.
    if (ReturnLogicalPositions() == 0)
        return true;
    const std::int32_t physical = m_physical.load();
    filter = m_filters.First([&](CFilterOle& f) { return f.GetPhysicalPosition() == physical; });
    return filter != nullptr;
}

bool CFilterRevolver::ReturnFilter(platform::ComPtr<CFilterOle>& filter, const std::string& name) {
    // Unlike SelectFilterfromName, a missing name gives only FALSE and no error report.
    filter = m_filters.First([&](CFilterOle& f) { return f.GetName() == name; });
    return filter != nullptr;
}

bool CFilterRevolver::ReturnFilterByPosition(platform::ComPtr<CFilterOle>& filter,
                                             std::int32_t position) {
    filter = m_filters.First([&](CFilterOle& f) { return f.GetLogicalPosition() == position; });
    return filter != nullptr;
}

// ---- busy, polling, optics ----

bool CFilterRevolver::IsBusy() {
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    if (IsDummy())
        return false;
    // Without a move under way a motor wheel is idle, which saves a request to the device. A coded
    // wheel is turned by the user, so it is asked each time.
    if (!m_moveIssued.load() && m_motorization != CCmdRevolverStativF::kCoded)
        return false;
    const bool busy = m_command->IsBusy();
    // The first idle answer ends the move, and later calls return early until the next command.
    if (!busy)
        m_moveIssued = false;
    return busy;
}

void CFilterRevolver::Update() {
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        // Without a command set each further poll would only report the same error.
        LeaveUpdateList();
        return;
    }
    if (IsInUpdateList() && m_command->IsAccessible()) {
        std::int32_t position = 0;
        if (m_command->ReadPosition(position)) {
            // Physical first, then logical, since deriveLogical starts from the stored physical
            // position. A failed read leaves both as they were.
            m_physical = position;
            deriveLogical();
        } else {
            PostErrorId(kUpdateErrorId);
        }
    }
    filterNotification();
}

double CFilterRevolver::GetReflection(std::int32_t wavelength) {
    platform::ComPtr<CFilterOle> filter;
    (void)ReturnCurrentFilter(filter);
    // Without a filter in the beam the answer is 0.0, here and in GetTransmission alike, so an
    // empty place does not count as letting light pass.
    return filter ? filter_optics::Reflection(filter->Data(), wavelength) : 0.0;
}

double CFilterRevolver::GetTransmission(std::int32_t wavelength) {
    platform::ComPtr<CFilterOle> filter;
    (void)ReturnCurrentFilter(filter);
    return filter ? filter_optics::Transmission(filter->Data(), wavelength) : 0.0;
}

} // namespace mavik
