// One objective revolver: binding, selections, the worker, polling, events and reboot.
#include <hardware-control/devices/objective/objective_revolver.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/objective/objective_ole.h>
#include <hardware-control/devices/objective/revolver_collimators.h>
#include <hardware-control/devices/objective/revolver_focus.h>
#include <hardware-control/devices/objective/sales_objectiv_ole.h>
#include <hardware-control/devices/objective/table_rows.h>

#include <hardware-control/core/device_state_observer.h>
#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>

#include <cmath>

namespace mavik {

namespace {
// Turns the revolver to a requested objective and keeps its position, busy state and lists up to
// date. A selection by name queues a target in m_pendingPosition for the worker, which moves the
// focus away, turns the turret and waits; a selection by position commands the turret at once on
// the caller's thread. Until it is reached, m_targetPosition names the objective aimed at, and it
// is cleared when that position is reported or the change ends. Callers and the worker share these
// states through atomics, while mutexes guard the favourites, the worker and the focus.
constexpr const char* kMoveLoadPosition = "Move Load Position";
constexpr const char* kIdRevolver = "ID Revolver";
constexpr const char* kCollimatorTable = "Mavik Collimators";
constexpr const char* kSelectObjective = "Select Objective ";

constexpr std::uint32_t kWrongObjectiveId = 233;
// Turret positions start at 1, so -1 cannot be mistaken for a target. In m_targetPosition the
// empty value is 0 instead.
constexpr std::int32_t kNoPending = -1;
// Event value 2: the revolver was rebooted (1, a position reached, is every turret's).
constexpr std::int32_t kRebootEvent = 2;
// Stands whose firmware version ends in a digit up to this one report too many positions.
constexpr int kLastShortFirmware = 5;
constexpr std::int32_t kShortFirmwarePositions = 5;
// Absolute tolerance: a request for 40 finds 40.005 but not 40.02.
constexpr double kSameMagnification = 0.01;

// Answers false while there is no root or no system information.
bool isQuinteloStand() {
    IKyrRoot* root = CurrentRoot();
    const ISystemInformation* info = root ? root->GetSystemInformation() : nullptr;
    return info && info->IsQuintelo();
}
} // namespace

CObjectivRevolver::CObjectivRevolver(platform::Clock& clock)
    : CObjRevOle("CObjectivRevolver"), m_clock(clock) {
    // The caches start as unset, not as 0, because 0 is a possible correction and would be taken
    // for a value read from the stand.
    m_focusSteps.fill(kUnset);
    m_parfocal.fill(kUnset);
    ReadFieldsData();
}

CObjectivRevolver::~CObjectivRevolver() {
    // Polling ends first, then the worker, and the lists go last: the worker calls members of this
    // object and must not outlive them.
    LeaveUpdateList();
    stopWorker(kDestructorStopTimeoutMs);
    deleteLists();
}

void CObjectivRevolver::ReadFieldsData() {
    m_position = ReadTurretFields();
    // Read into a local because the member is atomic and the reader fills a plain bool.
    bool useLoad = false;
    ReadBoolField(useLoad, kMoveLoadPosition);
    m_useLoadPosition = useLoad;
    ReadMotorizationField(FixedKind::Unknown);
    ReadStringField(m_nextOpticalDevice, column::kNextOpticalDevice);
    m_hardwareType = hwtype::kObjectivRevolver;
}

// ---- lists ----

bool CObjectivRevolver::buildLists() {
    // The result tells whether the objectives were built completely. The favourites do not affect
    // it.
    const bool complete =
        m_objectives.Build(*this, CObjectiveOle::kTable, kIdRevolver, m_positions, "Objective",
                           [](const CObjectiveOle& objective) { return objective.GetPosition(); });
    std::vector<platform::ComPtr<CSalesObjectivOle>> favourites;
    {
        // The favourites are gathered without the list mutex, so clients can go on reading the old
        // list during the database access. Each object is created while its row is current, before
        // the move to the next.
        ScopedTableRows rows(CSalesObjectivOle::kTable);
        for (std::int32_t row = 0; row < rows.Count(); ++row, (void)rows.MoveNextRecord())
            favourites.push_back(platform::makeCom<CSalesObjectivOle>());
    }
    std::lock_guard lock(m_listMutex);
    m_favourites = std::move(favourites);
    return complete;
}

void CObjectivRevolver::deleteLists() {
    // Objectives a client keeps no longer answer for this revolver.
    m_objectives.Clear();
    // Declared before the lock, so it is destroyed after the lock is released: the favourites are
    // let go outside the mutex.
    std::vector<platform::ComPtr<CSalesObjectivOle>> favourites;
    std::lock_guard lock(m_listMutex);
    favourites.swap(m_favourites);
}

// The order matters: the lists and the stored focus steps are in place before Init can announce a
// position. An incomplete list does not stop the binding; the result is that of Init alone.
bool CObjectivRevolver::CreateObjects() {
    (void)buildLists();
    restoreStoredFocusSteps();
    return Init();
}

// ---- binding ----

bool CObjectivRevolver::Init() {
    // Set first, so an early return below does not leave an older status standing.
    SetStatus(ids::kStatusInaccessible);
    ILinkCollection* links = GetInterfaces();
    ILinkOperations* link = links ? links->FindInterface(m_linkName) : nullptr;
    if (link && link->GetHardwareType() == hwtype::kNull) {
        // A turret without a controller: turned by hand, known only from the configuration.
        m_command = nullptr;
        // Forced to manual whatever the table says, so that selectPosition takes the position over
        // without needing a command set.
        m_motorization = CCmdRevolverStativF::kManual;
        (void)selectPosition(m_position.load());
        return true;
    }
    // The lambda hands the configured motorization and the busy mode to the command set as part of
    // the binding.
    const CanBinding binding = BindCanCommandSet<CCmdRevolverStativF>(
        m_command, m_address, 0, [this](CCmdRevolverStativF& command) {
            command.SetMotorization(m_motorization);
            command.SetBusyMode(CCmdRevolverStativF::kBusyByPosition);
        });
    if (binding != CanBinding::Connected)
        return false;
    bool result = true;
    if (IsDummy()) {
        (void)selectPosition(m_position.load());
    } else {
        // Stays 0 if the read gives nothing; AcceptPositionCount then decides what that means for
        // the result.
        std::int32_t count = 0;
        (void)m_command->ReadPositionCount(count);
        if (IsQuinteloWithoutFs()) {
            if (auto* firmware = dynamic_cast<IFirmwareVersion*>(link)) {
                // The last character decides: a version ending in 4 sets the count to 5, one
                // ending in 7 keeps the count read. An empty version or a last character that is
                // no digit counts as 0 and so also gives 5.
                const std::string version = firmware->GetFirmwareVersion();
                const char last = version.empty() ? '0' : version.back();
                const int digit = last >= '0' && last <= '9' ? last - '0' : 0;
                if (digit <= kLastShortFirmware)
                    count = kShortFirmwarePositions;
            }
        }
        result = AcceptPositionCount(count);
        std::int32_t position = 0;
        // A failed read or position 0 leaves the configured position in place.
        if (m_command->ReadPosition(position) && position != 0)
            m_position = position;
        // Must follow the read above, so that the command set starts from the position just taken
        // over.
        m_command->SetPendingTarget(m_position.load());
    }
    // Here m_manual marks a turret that is polled through Update. Polling starts only after the
    // position count was accepted.
    if (m_manual && result)
        (void)AddToUpdateList();
    return result;
}

void CObjectivRevolver::ReleaseCommandSet() {
    // The worker uses m_command while it turns and waits, so it is stopped before the pointer is
    // dropped.
    stopWorker(kDestructorStopTimeoutMs);
    m_command = nullptr;
    m_pendingPosition = kNoPending;
    deleteLists();
}

// ---- selections ----

bool CObjectivRevolver::SelectObjectiv(std::int32_t position) {
    // Chosen directly, the position supersedes a change by name not yet taken by the worker.
    m_pendingPosition = kNoPending;
    // With no target left, ReturnCurrentObjective goes by the actual position again.
    m_targetPosition = 0;
    return selectPosition(position);
}

// Shared by direct selections, the worker and Init. A motorized turret needs a command set and a
// position from 1 to m_positions; other kinds skip these checks.
bool CObjectivRevolver::selectPosition(std::int32_t position) {
    bool result = true;
    if (m_motorization == CCmdRevolverStativF::kMotorized) {
        if (!m_command) {
            ReportErrorId(ids::kNoInterface);
            return false;
        }
        if (position < 1 || position > m_positions) {
            ReportErrorId(kWrongPositionId);
            return false;
        }
        if (!IsDummy()) {
            // Marked before the command goes out, so IsBusy has no gap between the request and the
            // movement. Selecting the present position leaves the flag alone, as no new position
            // would come to set it again.
            if (position != m_position.load())
                m_settled = false;
            result = m_command->SelectPosition(position);
        }
    }
    // A polled turret learns its new position from Update.
    if (IsDummy() || m_motorization == CCmdRevolverStativF::kManual || !m_manual) {
        m_position = position;
        positionNotification();
    }
    return result;
}

bool CObjectivRevolver::SelectObjectivefromName(const std::string& name) {
    // An empty name or a single space counts as "no selection" and succeeds without moving.
    if (name.empty() || name == " ")
        return true;
    // The position the revolver is at, or on its way to: a request for it changes nothing, and
    // one for the position it is leaving turns it back.
    const std::int32_t target0 = m_targetPosition.load();
    // Turning from 2 to 5, the target is 5 and so is aimed: a request for the objective at 5 ends
    // here, one for the objective at 2 goes on and turns back. At rest the target is 0 and the
    // position counts.
    const std::int32_t aimed = target0 != 0 ? target0 : m_position.load();
    if (auto inBeam =
            m_objectives.First([&](const CObjectiveOle& o) { return o.GetPosition() == aimed; });
        inBeam && inBeam->GetName() == name)
        return true;
    auto found = m_objectives.First([&](const CObjectiveOle& o) { return o.GetName() == name; });
    if (!found) {
        ReportErrorId(kWrongObjectiveId);
        return false;
    }
    const std::int32_t target = found->GetPosition();
    if (target == aimed)
        return true;
    // From here ReturnCurrentObjective answers with the requested objective, although the turret
    // may still stand at the old one.
    m_targetPosition = target;
    switch (m_motorization) {
    case CCmdRevolverStativF::kManual:
        m_position = target;
        return true;
    case CCmdRevolverStativF::kCoded:
        // The user turns the turret; polling reports the new position.
        if (IKyrRoot* root = CurrentRoot())
            root->ShowUserMessage(kSelectObjective + name);
        return true;
    default:
        m_settled = false;
        // Looked up on the caller's thread; the worker just copies the handle and does no lookup
        // of its own.
        findFocus();
        // Replaces a target the worker has not yet taken, so of several quick requests the last
        // one wins.
        m_pendingPosition.exchange(target);
        return startWorker();
    }
}

// If several objectives share the magnification, the one First returns is taken. The change then
// runs as a selection by name.
bool CObjectivRevolver::SelectObjectivefromMagnification(double magnification) {
    auto found = m_objectives.First([&](const CObjectiveOle& o) {
        return std::fabs(o.GetMagnification() - magnification) < kSameMagnification;
    });
    return found && SelectObjectivefromName(found->GetName());
}

bool CObjectivRevolver::SelectObjectivefromPotentialID(const std::string& id) {
    auto found =
        m_objectives.First([&](const CObjectiveOle& o) { return o.GetIDPotential() == id; });
    return found && SelectObjectivefromName(found->GetName());
}

bool CObjectivRevolver::ReturnCurrentObjective(platform::ComPtr<CObjectiveOle>& objective) {
    objective = nullptr;
    const std::int32_t target = m_targetPosition.load();
    const std::int32_t position = target != 0 ? target : m_position.load();
    // A revolver without objectives answers true with a null pointer, so callers must test the
    // pointer as well as the result.
    if (m_objectives.Count() == 0)
        return true;
    objective =
        m_objectives.First([&](const CObjectiveOle& o) { return o.GetPosition() == position; });
    return objective != nullptr;
}

bool CObjectivRevolver::ReturnObjective(platform::ComPtr<CObjectiveOle>& objective,
                                        const std::string& name) {
    objective = m_objectives.First([&](const CObjectiveOle& o) { return o.GetName() == name; });
    return objective != nullptr;
}

bool CObjectivRevolver::ReturnObjectiveByPosition(platform::ComPtr<CObjectiveOle>& objective,
                                                  std::int32_t position) {
    objective =
        m_objectives.First([&](const CObjectiveOle& o) { return o.GetPosition() == position; });
    return objective != nullptr;
}

bool CObjectivRevolver::ReturnObjectiveByPotentialID(platform::ComPtr<CObjectiveOle>& objective,
                                                     const std::string& id) {
    objective =
        m_objectives.First([&](const CObjectiveOle& o) { return o.GetIDPotential() == id; });
    return objective != nullptr;
}

// ---- state, events, polling ----

bool CObjectivRevolver::IsBusy() {
    if (IsDummy() || m_motorization == CCmdRevolverStativF::kManual)
        return false;
    if (!m_command) {
        PostErrorId(ids::kNoInterface);
        return false;
    }
    // Covers the whole course of a change: waiting for the worker, being carried out, and not yet
    // reported as reached.
    return m_pendingPosition.load() != kNoPending || m_changing.load() || !m_settled.load();
}

void CObjectivRevolver::positionNotification() {
    // The target is cleared only if it equals the reported position. With target 5, a report of 3
    // leaves it in place and a report of 5 sets it to 0, so a newer request is not lost.
    NotifyPosition(eEventObjectiveRevolver, m_position, [this](std::int32_t position) {
        (void)m_targetPosition.compare_exchange_strong(position, 0);
        NotifyObjectiveChanged();
        m_settled = true;
    });
}

void CObjectivRevolver::Update() {
    // Without a command set there is nothing to poll, so the revolver takes itself off the list
    // and the error is not repeated at each round.
    if (!m_command) {
        ReportErrorId(ids::kNoInterface);
        LeaveUpdateList();
        return;
    }
    if (IsInUpdateList() && !IsDummy()) {
        std::int32_t position = 0;
        // A failed read keeps the last known position and still runs the notification below.
        if (m_command->ReadPosition(position))
            m_position = position;
        else
            PostErrorId(kUpdateErrorId);
    }
    positionNotification();
}

// ---- the worker ----

bool CObjectivRevolver::startWorker() {
    std::lock_guard lock(m_workerMutex);
    // A running worker finds the new target in its loop, so no second thread is needed.
    if (m_worker.isRunning())
        return true;
    if (platform::Status started =
            m_worker.start([this](platform::StopToken& stop) { workerLoop(stop); });
        !started) {
        ReportError(started.message());
        // No worker will carry out the request, so it is withdrawn; otherwise IsBusy would stay
        // true.
        m_pendingPosition = kNoPending;
        m_settled = true;
        return false;
    }
    return true;
}

void CObjectivRevolver::stopWorker(std::int64_t timeoutMs) {
    // Held through the join, so startWorker cannot start a new worker meanwhile.
    std::lock_guard lock(m_workerMutex);
    // A worker that does not end in time is reported by the worker thread itself.
    (void)m_worker.stopAndJoin(timeoutMs);
}

bool CObjectivRevolver::IsWorkerRunning() {
    std::lock_guard lock(m_workerMutex);
    return m_worker.isRunning();
}

void CObjectivRevolver::workerLoop(platform::StopToken& stop) {
    while (!stop.stopRequested()) {
        if (m_pendingPosition.load() != kNoPending) {
            // Raised before the target is taken out, so IsBusy sees at least one of the two at any
            // moment.
            m_changing = true;
            const std::int32_t target = m_pendingPosition.exchange(kNoPending);
            // The target may have been withdrawn by a direct selection between the test and the
            // exchange.
            if (target != kNoPending)
                (void)change(target, stop);
            m_changing = false;
        }
        if (stop.waitForStop(kWorkerIdleMs))
            break;
    }
}

bool CObjectivRevolver::ChangeNow(std::int32_t target) {
    // Runs on the caller's thread with a token nobody signals, so its waits end when the device is
    // idle or the polls are used up.
    platform::StopToken unstoppable;
    m_pendingPosition = kNoPending; // superseded
    m_changing = true;
    const bool result = change(target, unstoppable);
    m_changing = false;
    return result;
}

bool CObjectivRevolver::waitWhile(platform::StopToken& stop, auto busy) {
    m_settled = false;
    // The first pause comes before the first question, which gives the device time to report that
    // it has begun to move.
    m_clock.sleepMilliseconds(kBusyPollMs);
    for (int poll = 0; poll < kBusyPolls && !stop.stopRequested(); ++poll) {
        if (!busy())
            return true;
        // A position report may set the flag to true during the movement; clearing it at each poll
        // keeps IsBusy true until the wait ends.
        m_settled = false;
        m_clock.sleepMilliseconds(kBusyPollMs);
    }
    // Reached on a stop request or after kBusyPolls polls. The callers here ignore it and carry on
    // with the change.
    return false;
}

bool CObjectivRevolver::change(std::int32_t target, platform::StopToken& stop) {
    if (!m_command)
        return false;
    // Without a motor there is nothing to turn, which counts as success.
    if (m_motorization != CCmdRevolverStativF::kMotorized)
        return true;
    m_settled = false;
    // The focus leaves its working position only when the turret will really turn, and before the
    // turn command is given.
    if (target != m_position.load())
        (void)moveFocus(false, stop);
    const bool result = selectPosition(target);
    (void)waitWhile(stop, [this] { return m_command && m_command->IsBusy(); });
    // On a Quintelo stand the focus returns to its working position once the wait for the turret
    // is over.
    if (isQuinteloStand())
        (void)moveFocus(true, stop);
    // There: the target is done with, even when the position event had nothing new to report.
    std::int32_t arrived = m_position.load();
    (void)m_targetPosition.compare_exchange_strong(arrived, 0);
    m_settled = true;
    // This is the result of the turn command alone; a failed focus move or a wait that ran out
    // does not change it.
    return result;
}

// ---- the focus ----

void CObjectivRevolver::findFocus() {
    std::lock_guard lock(m_focusMutex);
    // A focus once found is kept. If the lookup fails, the pointer stays null and the next call
    // tries again.
    if (m_focus)
        return;
    CKyrObject* object = FindDevice(IRevolverFocus::kTable, IRevolverFocus::kName);
    if (auto* focus = dynamic_cast<IRevolverFocus*>(object)) {
        // The object and its focus interface are two views of one device; both are set under the
        // lock, so a handle holds a matching pair.
        m_focusObject = platform::ComPtr<CKyrObject>(object);
        m_focus = focus;
    }
}

// The copy keeps its own reference, so the focus can be used for a long move without holding the
// mutex.
CObjectivRevolver::FocusHandle CObjectivRevolver::focusHandle() {
    std::lock_guard lock(m_focusMutex);
    return {m_focusObject, m_focus};
}

bool CObjectivRevolver::moveFocus(bool work, platform::StopToken& stop) {
    // With the load position switched off, the focus is moved neither away nor back.
    if (!m_useLoadPosition.load())
        return false;
    FocusHandle handle = focusHandle();
    if (!handle.focus)
        return false;
    (void)handle.focus->WorkPosition(work);
    (void)waitWhile(stop, [&] { return handle.focus->IsBusy(); });
    return true;
}

// ---- reboot ----

bool CObjectivRevolver::RebootRevolver() {
    // Polling and the worker are stopped before the lists are rebuilt. The worker is not restarted
    // here; the next selection by name that needs it does that.
    if (m_manual)
        LeaveUpdateList();
    stopWorker(kRebootStopTimeoutMs);
    deleteLists();
    const bool result = buildLists();
    // Polling resumes only if the objectives were rebuilt completely.
    if (m_manual && result)
        (void)AddToUpdateList();
    // A target queued before the reboot is dropped, so a worker started later does not carry it
    // out.
    m_pendingPosition = kNoPending;
    m_changing = false;
    (void)FireItemEvent(eEventObjectiveRevolver, kRebootEvent,
                        platform::Variant(m_position.load()));
    // The collimators' optimisation data are kept per objective.
    if (CKyr* root = CKyr::Current())
        if (auto collimators = root->GetCollectionDispatch(kCollimatorTable))
            if (auto* reload = dynamic_cast<IRevolverCollimators*>(collimators.get()))
                reload->ReloadOptimisationData();
    return result;
}

} // namespace mavik
