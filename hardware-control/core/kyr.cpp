// The hardware root: owner of the configuration database, error handler, update list, links,
// device collections, system information and controllers; boot, shut-down, lookups, events.
#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/core/kyr.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/device_state_observer.h>
#include <hardware-control/core/hardware_dialogs.h>
#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/main_frame_events.h>
#include <hardware-control/core/posted_error.h>
#include <hardware-control/core/registry_access.h>
#include <hardware-control/core/registry_settings.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/core/system_info.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/base/paths.h>
#include <platform/sync/message_queue.h>

#include <array>
#include <system_error>

#include <unistd.h>

namespace mavik {

namespace {

// Stored with backslashes like the paths in the registry; it has to go through
// platform::pathFromStored before it is joined to a real folder.
constexpr const char* kOfflineDatabase = "Database\\System_Configurations_Offline.mdb";
constexpr const char* kWrongRegistryPath = "Wrong Database Path in Registry!";
constexpr const char* kWrongPath = "Wrong Database Path!";
constexpr const char* kOldDatabase = "Database version should be > 2.3 !";
constexpr const char* kOfflineCaption = "OFF LINE Initialization";
constexpr const char* kHardwareCaption = "Hardware Initialization";
// The range given to the progress window. Slots that are skipped make no step, so the window is
// closed by destroying it and not by the bar reaching this number.
constexpr int kProgressSteps = 31;
constexpr double kMinimumDbVersion = 2.3;

constexpr const char* kShutters = TableOf(BootSlot::Shutters);
// These three names must stay equal to the list in IsSystemStateSlider: they are used here to find
// the sliders, and there to decide whether a shutter event triggers a new state event.
constexpr const char* kTubeSlider = "Tubus Slider";
constexpr const char* kVisSlider = "Vis Slider";
constexpr const char* kSidePortSlider = "Side Port Slider";
constexpr const char* kDsps = TableOf(BootSlot::Dsps);
constexpr const char* kDsp = kSignalProcessorName;

// Gives the slot name under which CreateHardwareObjects files a collection, so it can serve
// directly as a key into m_collections.
const char* tableOf(BootSlot slot) {
    return BootSlotInfoOf(slot).name;
}

// The database engine writes the file and a journal beside it.
bool isWritableDatabase(const std::filesystem::path& file) {
    // Both rights are needed: with a writable file in a read-only folder the journal could not be
    // created, so that counts as not writable.
    return ::access(file.c_str(), W_OK) == 0 && ::access(file.parent_path().c_str(), W_OK) == 0;
}

// Takes a path in stored form. The error_code overload keeps a missing or unreachable path from
// throwing; it simply counts as no file.
bool isRegularFile(const std::string& stored) {
    std::error_code error;
    return std::filesystem::is_regular_file(platform::pathFromStored(stored), error);
}

// The rows of the Tall stand's state tables.
enum TallCase : std::size_t {
    // The order of these values is the row order of kTallStates and kTallPositions; a value
    // inserted or moved here needs the same change in both tables.
    eSidePortKyrFcs,
    eSidePortKyrFcsS,
    eSidePortFcsOnly,
    eSidePortNoFcs,
    eFcsWithoutSidePort,
    ePlain,
};

// Picks the table row. The side port is tested first, then FCS, then the scanning head; the letter
// S (either case) in the version name matters only when all three are present. For example, side
// port sliders with IsFcs true and IsKyr false give eSidePortFcsOnly whatever the version name
// holds.
TallCase tallCase(const CSystemInfo& info) {
    const bool hasS = info.GetVersionName().find_first_of("Ss") != std::string::npos;
    if (info.HasSidePortSliders()) {
        if (!info.IsFcs())
            return eSidePortNoFcs;
        if (!info.IsKyr())
            return eSidePortFcsOnly;
        return hasS ? eSidePortKyrFcsS : eSidePortKyrFcs;
    }
    return info.IsFcs() ? eFcsWithoutSidePort : ePlain;
}

// State by case and slider positions (V,S) = (1,1), (1,2), (2,1), (2,2).
constexpr std::array<std::array<std::int32_t, 4>, 6> kTallStates = {{
    {1, 2, 3, 0},
    {2, 1, 3, 0},
    {4, 2, 3, 0},
    {4, 1, 3, 0},
    {2, 4, 3, 0},
    {1, 4, 3, 4},
}};

// One target position for each of the two sliders; {0, 0} marks a state that the case cannot
// reach. kTallPositions is the inverse of kTallStates and must be changed with it: in row ePlain,
// positions (1,2) read as state 4, and state 4 selects {1, 2}. Positions (2,2) also read as 4
// there, but are never selected.
struct SliderPositions {
    std::int32_t vis;
    std::int32_t sidePort;
};

// Positions by case and state 1 to 4.
constexpr std::array<std::array<SliderPositions, 4>, 6> kTallPositions = {{
    {{{1, 1}, {1, 2}, {2, 1}, {0, 0}}},
    {{{1, 2}, {1, 1}, {2, 1}, {0, 0}}},
    {{{0, 0}, {1, 2}, {2, 1}, {1, 1}}},
    {{{1, 2}, {0, 0}, {2, 1}, {1, 1}}},
    {{{0, 0}, {1, 1}, {2, 1}, {1, 2}}},
    {{{1, 1}, {0, 0}, {2, 1}, {1, 2}}},
}};

} // namespace

// The options are moved into m_options before the queue is chosen from them, so m_options has to
// stay declared ahead of m_queue. Without a queue in the options the process-wide user-interface
// queue is used.
CKyr::CKyr(bool createErrorHandler, KyrOptions options)
    : m_options(std::move(options)),
      m_queue(m_options.queue ? *m_options.queue : platform::uiQueue()) {
    if (createErrorHandler)
        m_errorHandler = std::make_unique<CErrorHandler>(m_options.errorHandler);
    // The callback captures these two pointers instead of the root, so a message still waiting in
    // the queue does not touch a destroyed CKyr. The dialogs object itself must outlive such
    // messages.
    IHardwareDialogs* dialogs = m_options.dialogs;
    platform::MessageQueue* queue = &m_queue;
    // The update list's complaints come from any thread; they are shown on the UI thread.
    m_updateList = std::make_unique<CUpdateList>(
        m_options.updateTiming, [dialogs, queue](std::string_view message) {
            // The text is copied because the string_view may no longer be valid when the queue
            // runs the call. Without dialogs the complaint is dropped.
            if (dialogs)
                queue->post([dialogs, text = std::string(message)] { dialogs->ShowMessage(text); });
        });
    SetCurrentRoot(this);
    const CRegistryAccess user(platform::Hive::CurrentUser, CRegistryAccess::Access::Read);
    // The stored setting overrides the error handler's own default only when the value exists; a
    // missing value is not read as 0.
    if (m_errorHandler && user.ValueExists(settings::kErrorLog.subKey, settings::kErrorLog.name))
        m_errorHandler->SetShowLog(
            user.ReadDword(settings::kErrorLog.subKey, settings::kErrorLog.name) != 0);
}

CKyr::~CKyr() {
    // The update thread ends before anything it might poll goes away.
    m_updateList.reset();
    m_errorHandler.reset();
    // Another root may have registered itself since; only this root's own registration is taken
    // back.
    if (CurrentRoot() == this)
        SetCurrentRoot(nullptr);
}

// Runs the orderly shut-down while the object is still whole, since deleting collections can call
// back into the root. The destructor does not call ShutDown itself, so deleting a root directly
// skips that teardown.
void CKyr::onFinalRelease() {
    ShutDown();
    delete this;
}

// Null when no root is registered, and also when the registered root is of another class than
// CKyr.
CKyr* CKyr::Current() {
    return dynamic_cast<CKyr*>(CurrentRoot());
}

// ---- boot ------------------------------------------------------------------------------------

bool CKyr::Boot(std::int32_t mode, std::string databasePath) {
    // A root boots once: a second call is refused until ShutDown has cleared m_booted, and no boot
    // starts while shutting down.
    if (IsShuttingDown() || m_booted)
        return false;
    // Mode 1 asks for real hardware, mode 2 for simulation, mode 3 for the database alone. Other
    // values leave m_dummy as it was.
    if (mode == 1)
        m_dummy = false;
    else if (mode == 2)
        m_dummy = true;
    if (mode == 3) {
        m_dummy = true;
        // OpenDatabase gets its own copy of the path, so databasePath is still the caller's text
        // if this fails and the code below goes on with it.
        if (OpenDatabase(databasePath)) {
            m_bootedMode = eBootedDatabaseOnly;
            return true;
        }
    }
    if (!OpenDatabaseAndBoot(std::move(databasePath)))
        return false;
    // An empty registry path boots the offline database whatever was asked for.
    m_bootedMode = m_dummy ? eBootedOffline : eBootedHardware;
    return true;
}

bool CKyr::OpenDatabaseAndBoot(std::string path) {
    if (!CheckDatabasePath(path))
        return false;
    // Stored before the open, because CheckDatabasePath may have replaced the caller's path; after
    // a failed open it still holds the path that was tried.
    m_databasePath = path;
    if (!OpenConfigurationDatabase(path)) {
        showMessage(kWrongPath);
        return false;
    }
    CreateHardwareObjects();
    return true;
}

// Opens the database and reads the system information without creating links, collections or
// controllers. FindObject therefore finds nothing afterwards, while GetSystemInformation does
// answer.
bool CKyr::OpenDatabase(std::string path) {
    if (!CheckDatabasePath(path))
        return false;
    m_databasePath = path;
    if (!OpenConfigurationDatabase(path)) {
        showMessage(kWrongPath);
        return false;
    }
    m_systemInfo = platform::makeCom<CSystemInfo>();
    m_booted = true;
    // Only a warning: a database of exactly 2.3 is reported as too old, yet it stays open and the
    // call succeeds.
    if (m_systemInfo->GetDbVersionNumber() <= kMinimumDbVersion)
        showMessage(kOldDatabase);
    return true;
}

// Replaces `path` with the file to open and returns false only when it ends up empty, which means
// a cancelled dialog or no dialogs at all. A file picked in the dialog is not checked again, since
// the dialog accepts existing files only.
bool CKyr::CheckDatabasePath(std::string& path) {
    if (!path.empty()) {
        if (isRegularFile(path))
            return true;
        showMessage(kWrongRegistryPath);
        path = SelectDatabaseFile(path);
    } else {
        // Simulation is switched on only when the offline database is found. If it is missing and
        // the user picks another file, m_dummy keeps the value the boot mode gave it.
        path = offlineDatabasePath();
        if (isRegularFile(path))
            m_dummy = true;
        else
            path = SelectDatabaseFile(path);
    }
    return !path.empty();
}

// The offline database is opened for writing. An installed program folder that the user
// cannot write keeps its copy; the user's data folder gets one, made the first time and used
// from then on.
std::string CKyr::offlineDatabasePath() {
    namespace fs = std::filesystem;
    const fs::path relative = platform::pathFromStored(kOfflineDatabase);
    const fs::path userCopy = platform::userDataFolder() / relative;
    std::error_code ec;
    // An existing user copy wins, even if the program folder has become writable or holds a
    // different database by now.
    if (fs::is_regular_file(userCopy, ec))
        return platform::pathToStored(userCopy);
    const std::string installed = GetProgramPath() + platform::pathToStored(relative);
    const fs::path installedFile = platform::pathFromStored(installed);
    // A missing installed file is returned as it is; CheckDatabasePath then sees that it does not
    // exist and opens the file dialog on it.
    if (!fs::is_regular_file(installedFile, ec) || isWritableDatabase(installedFile))
        return installed;
    fs::create_directories(userCopy.parent_path(), ec);
    // The copy is made under a temporary name and renamed only when complete. An interrupted copy
    // thus never carries the final name, which the next start would accept without looking at its
    // content.
    const fs::path partial = userCopy.string() + ".part";
    std::error_code copyError;
    fs::copy_file(installedFile, partial, fs::copy_options::overwrite_existing, copyError);
    // The copy can take over the read-only mode of the installed file, and the database must be
    // opened for writing.
    if (!copyError)
        fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, copyError);
    if (!copyError)
        fs::rename(partial, userCopy, copyError);
    if (copyError) {
        // The clean-up writes its result to `ec` so that copyError keeps the reason reported
        // below.
        fs::remove(partial, ec);
        ReportError("The program folder cannot be written and the offline database could not be "
                    "copied to " +
                        platform::pathToStored(userCopy) + ": " + copyError.message(),
                    nullptr);
        return installed;
    }
    ReportError("The program folder cannot be written: the offline database was copied to " +
                    platform::pathToStored(userCopy) + " and is used from there",
                nullptr);
    return platform::pathToStored(userCopy);
}

std::string CKyr::SelectDatabaseFile(std::string_view initialFolder) {
    return m_options.dialogs ? m_options.dialogs->SelectDatabaseFile(initialFolder) : std::string();
}

// Reports the engine's code and text to the error handler; the callers add the short message for
// the user. A false result leaves it to them to stop the boot.
bool CKyr::OpenConfigurationDatabase(const std::string& path) {
    const platform::Status opened = m_database.Open(platform::pathFromStored(path));
    if (!opened) {
        ReportError("Error " + std::to_string(opened.error().code) + " : " + opened.error().message,
                    nullptr);
        return false;
    }
    return true;
}

// The collection is filed only after CreateObjects, so lookups in its own table find nothing while
// it is being filled. The result is ignored: a partly filled collection is still filed and is
// deleted in ShutDown. The order list is what lets ShutDown go backwards.
void CKyr::addCollection(const char* tableName, platform::ComPtr<CKyrObject> collection) {
    if (!collection)
        return;
    (void)collection->CreateObjects();
    m_collections[tableName] = std::move(collection);
    m_creationOrder.emplace_back(tableName);
}

// Walks the boot slots in table order. The first switch decides whether a slot applies, the second
// files the object its factory made. The system information slot must come before the controller
// slots, because they ask it whether they are wanted. The update list is released only after the
// last slot, so polling does not meet a half-built tree.
void CKyr::CreateHardwareObjects() {
    const CBootOrder& order = m_options.bootOrder ? *m_options.bootOrder : ProcessBootOrder();
    std::unique_ptr<IBootProgress> progress;
    if (m_options.dialogs)
        progress = m_options.dialogs->OpenBootProgress(m_dummy ? kOfflineCaption : kHardwareCaption,
                                                       kProgressSteps);
    auto step = [&](const char* text) {
        if (progress)
            progress->Step(text);
    };
    for (const BootSlotInfo& slot : BootSlots()) {
        const BootFactory* factory = order.FactoryOf(slot.slot);
        switch (slot.kind) {
        case BootKind::SystemInfo:
            step(slot.name);
            m_systemInfo = platform::makeCom<CSystemInfo>();
            continue;
        case BootKind::ScanController:
            // Without system information a scanning head is assumed.
            if (m_systemInfo && !m_systemInfo->IsKyr())
                continue;
            break;
        case BootKind::FcsController:
            // Unlike the scan controller, this one is left out when there is no system
            // information.
            if (!m_systemInfo || !m_systemInfo->IsFcs())
                continue;
            break;
        case BootKind::Links:
        case BootKind::Collection:
        case BootKind::Attached:
            break;
        }
        if (!factory)
            continue;
        step(slot.name);
        platform::ComPtr<CKyrObject> object = (*factory)();
        // A factory may decline by returning null; the slot then stays empty and the boot goes on.
        if (!object)
            continue;
        switch (slot.kind) {
        case BootKind::Links:
            // m_linksObject owns the links and m_links is a plain view of the same object, so both
            // are cleared together in ShutDown. Both are set before CreateObjects, so the links
            // can already be reached through the root while they are created.
            m_linksObject = object;
            m_links = dynamic_cast<ILinkCollection*>(object.get());
            (void)object->CreateObjects();
            break;
        case BootKind::Collection:
            addCollection(slot.name, std::move(object));
            break;
        case BootKind::Attached:
            m_laserLines = std::move(object);
            break;
        case BootKind::ScanController:
            m_scanController = std::move(object);
            break;
        case BootKind::FcsController:
            m_fcsController = std::move(object);
            break;
        case BootKind::SystemInfo:
            break;
        }
    }
    progress.reset();
    (void)m_updateList->SetSuspended(false);
    // Set before the notification, so that whoever is told about the boot already sees a booted
    // root.
    m_booted = true;
    NotifyTreeBooted(*this);
}

// Takes the tree down in reverse: controllers and laser lines first, then the collections from
// last to first created, then the links, and the database at the end. The flag is set before all
// else so that FireEvent and PostError turn away new work from other threads during the teardown.
void CKyr::ShutDown() {
    m_shuttingDown.store(true);
    NotifyTreeShutDown();
    m_tree->MarkShutDown();
    (void)m_updateList->SetSuspended(true);
    for (platform::ComPtr<CKyrObject>* attached :
         {&m_scanController, &m_fcsController, &m_laserLines}) {
        // Clients may still hold references, so releasing ours need not destroy the object; Detach
        // is called first for those that support it. The cast gives null for an empty pointer, so
        // controllers that were never created are passed over.
        if (auto* detachable = dynamic_cast<IDetachable*>(attached->get()))
            detachable->Detach();
        attached->reset();
    }
    while (!m_creationOrder.empty()) {
        const std::string table = m_creationOrder.back();
        if (auto found = m_collections.find(table); found != m_collections.end()) {
            // Taken out of the map before its objects are deleted, so a lookup made during the
            // deletion finds no table instead of a half-emptied one. The local pointer keeps the
            // collection alive until DeleteCollection returns.
            platform::ComPtr<CKyrObject> collection = std::move(found->second);
            m_collections.erase(found);
            collection->DeleteCollection();
        }
        m_creationOrder.pop_back();
    }
    // Kept until the collections are gone, since their objects can ask the root for it while they
    // are deleted.
    m_systemInfo.reset();
    m_collections.clear();
    if (m_linksObject) {
        m_linksObject->DeleteCollection();
        m_linksObject.reset();
        m_links = nullptr;
    }
    // The shared recordset has to be closed before the database it was opened on.
    CKyrObject::CloseRecordset();
    m_database.Close();
    m_booted = false;
}

// ---- lookups ---------------------------------------------------------------------------------

CKyrObject* CKyr::FindObject(std::string_view tableName, std::string_view itemName) {
    // Null for an empty name, an unknown table or an unknown item alike; callers cannot tell these
    // apart.
    if (itemName.empty())
        return nullptr;
    auto found = m_collections.find(tableName);
    if (found == m_collections.end())
        return nullptr;
    CKyrObject* item = nullptr;
    return found->second->ReturnObject(itemName, item) ? item : nullptr;
}

platform::ComPtr<platform::IDispatch> CKyr::GetCollectionDispatch(std::string_view tableName) {
    auto found = m_collections.find(tableName);
    return found == m_collections.end()
               ? nullptr
               : platform::ComPtr<platform::IDispatch>(found->second.get());
}

std::string CKyr::GetProgramPath() const {
    const std::filesystem::path folder =
        m_options.programFolder.empty() ? platform::programFolder() : m_options.programFolder;
    // The result has forward slashes and ends in one, so callers can append a relative path
    // directly.
    std::string text = platform::toForwardSlashes(folder.string());
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// ---- system state ----------------------------------------------------------------------------

namespace {
// Null when the shutter table or the item is missing, and also when the item is not a slider.
ISlider* sliderOf(CKyr& root, const char* name) {
    return dynamic_cast<ISlider*>(root.FindObject(kShutters, name));
}
} // namespace

// Returns false only when a slider is missing. A slider that cannot be read gives true with kind
// 0, and the state stays at the 0 set by GetSystemState.
bool CKyr::getTallState(std::int32_t& state, std::int32_t& kind) {
    ISlider* vis = sliderOf(*this, kVisSlider);
    ISlider* sidePort = sliderOf(*this, kSidePortSlider);
    if (!vis || !sidePort)
        return false;
    std::int32_t v = 0;
    std::int32_t s = 0;
    if (!vis->ReadPosition(v) || !sidePort->ReadPosition(s)) {
        kind = 0;
        return true;
    }
    // The check keeps the table index in 0 to 3. Vis at 2 and side port at 1 give (2 - 1) * 2 + 0
    // = 2, which is state 3 in all rows. Any other position leaves the state at 0.
    if ((v == 1 || v == 2) && (s == 1 || s == 2))
        state = kTallStates[tallCase(*m_systemInfo)][(v - 1) * 2 + (s - 1)];
    kind = sliderKind(vis->ReadKind());
    return true;
}

bool CKyr::GetSystemState(std::int32_t& state, std::int32_t& kind) {
    state = 0;
    kind = 1;
    if (!m_systemInfo)
        return false;
    if (m_systemInfo->IsTall())
        return getTallState(state, kind);
    ISlider* tube = sliderOf(*this, kTubeSlider);
    if (!tube)
        return false;
    std::int32_t position = 0;
    if (!tube->ReadPosition(position)) {
        kind = 0;
        return true;
    }
    switch (position) {
    case 1:
        state = 3;
        break;
    case 2:
        state = 4;
        break;
    case 3:
        // The same position means state 2 with FCS and state 1 without it.
        state = m_systemInfo->IsFcs() ? 2 : 1;
        break;
    default:
        break;
    }
    kind = sliderKind(tube->ReadKind());
    return true;
}

// The reverse of the switch in GetSystemState. States 1 and 2 share position 3, so asking for
// state 2 on a system without FCS reads back as 1. Sliders whose kind is not 2 are refused.
bool CKyr::setTubeSlider(std::int32_t state) {
    ISlider* tube = sliderOf(*this, kTubeSlider);
    if (!tube || tube->ReadKind() != 2)
        return false;
    switch (state) {
    case 1:
    case 2:
        return tube->SelectPosition(3);
    case 3:
        return tube->SelectPosition(1);
    case 4:
        return tube->SelectPosition(2);
    default:
        return false;
    }
}

bool CKyr::SetSystemState(std::int32_t state) {
    if (!m_systemInfo)
        return false;
    if (m_systemInfo->IsTall()) {
        // The object pointers are kept beside the slider pointers because IsDummy belongs to
        // CKyrObject. A non-null slider implies a non-null object, so the test order below
        // matters.
        CKyrObject* visObject = FindObject(kShutters, kVisSlider);
        CKyrObject* sideObject = FindObject(kShutters, kSidePortSlider);
        auto* vis = dynamic_cast<ISlider*>(visObject);
        auto* sidePort = dynamic_cast<ISlider*>(sideObject);
        // Only simulated sliders are moved from here.
        if (!vis || !sidePort || !visObject->IsDummy() || !sideObject->IsDummy())
            return false;
        SliderPositions positions{0, 0};
        // A state outside 1 to 4 must not index the table and leaves {0, 0}, the same pair the
        // table holds for unreachable states.
        if (state >= 1 && state <= 4)
            positions = kTallPositions[tallCase(*m_systemInfo)][state - 1];
        (void)vis->SelectPosition(positions.vis);
        (void)sidePort->SelectPosition(positions.sidePort);
    }
    return setTubeSlider(state);
}

// Asks the objects in the six listed tables and stops at the first busy one. Tables that were not
// created and objects without IBusyDevice count as idle.
bool CKyr::IsAnyHardwareBusy() {
    constexpr std::array<BootSlot, 6> kMoving = {
        BootSlot::Servos,         BootSlot::FilterSets,
        BootSlot::PhotoDetectors, BootSlot::ObjectiveRevolvers,
        BootSlot::Focus,          BootSlot::Stage};
    for (BootSlot slot : kMoving) {
        auto found = m_collections.find(std::string_view(tableOf(slot)));
        if (found == m_collections.end())
            continue;
        CKyrObject& collection = *found->second;
        const std::int32_t count = collection.ReadNumOfObjects();
        for (std::int32_t i = 0; i < count; ++i) {
            CKyrObject* item = nullptr;
            if (!collection.ReturnObject(i, item))
                continue;
            if (auto* busy = dynamic_cast<IBusyDevice*>(item); busy && busy->IsBusy())
                return true;
        }
    }
    return false;
}

// ---- events and errors -----------------------------------------------------------------------

bool CKyr::FireEvent(std::int32_t code, std::string_view name, std::int32_t value,
                     const platform::Variant& data) {
    if (IsShuttingDown())
        return false;
    // Held until the function returns, so a slider event and the state event that follows it are
    // not separated by an event from another thread's FireEvent.
    platform::CriticalSectionLock lock(m_eventLock);
    auto record = std::make_unique<CHardwareEvent>();
    record->code = code;
    record->name = std::string(name);
    record->value = value;
    record->data = data;
    // If the record cannot be delivered, the state is not worked out either.
    if (!CMainFrameEvents::PostHardwareEvent(std::move(record)))
        return false;
    if (code == eEventShutter && IsSystemStateSlider(name))
        OnSliderChanged();
    return true;
}

// Updates the laser module mirror first, then reads the state and posts it. Unreadable sliders
// still produce an event, with state 0; only missing sliders or missing system information
// suppress it.
void CKyr::OnSliderChanged() {
    if (auto* mirror = dynamic_cast<ILaserModuleMirror*>(m_fcsController.get()))
        mirror->UpdateLaserModuleMirror();
    std::int32_t state = 0;
    std::int32_t kind = 0;
    if (!GetSystemState(state, kind))
        return;
    // Posted directly and not through FireEvent, which still holds the event lock when it calls
    // this.
    auto record = std::make_unique<CHardwareEvent>();
    record->code = eEventState;
    record->name = kSystemStateEventName;
    record->value = 1;
    record->data = platform::Variant(state);
    (void)CMainFrameEvents::PostHardwareEvent(std::move(record));
}

void CKyr::StopScanOnDspStop() {
    // FindObject may return null, which the cast passes on, so a system without the signal
    // processor does nothing here.
    if (auto* dsp = dynamic_cast<IScanFollowUp*>(FindObject(kDsps, kDsp)))
        dsp->StopScan();
}

void CKyr::ClearScanActiveAfterScanEnd() {
    if (auto* dsp = dynamic_cast<IScanFollowUp*>(FindObject(kDsps, kDsp)))
        dsp->ClearScanActive();
}

void CKyr::PostError(CKyrObject* source, std::uint32_t stringId, std::string_view text) {
    if (IsShuttingDown())
        return;
    auto record = std::make_unique<CPostedError>();
    // A source already being destroyed is not revived; its text is still logged.
    if (source && source->tryAddRef())
        record->source = platform::ComPtr<CKyrObject>::adopt(source);
    record->stringId = stringId;
    record->text = std::string(text);
    if (CMainFrameEvents::PostPostedError(std::move(record)))
        return;
    // Without a main window (a headless host) the error still reaches the log, in order.
    if (!m_errorHandler)
        return;
    std::string message(text);
    // A string id takes precedence over the passed text, which remains as the fallback when the id
    // has no string. The error code is set before the hide test below, so a source that hides its
    // messages still shows its last error.
    if (stringId != 0) {
        if (const char* loaded = LoadResourceString(stringId))
            message = loaded;
        if (source)
            if (auto code = ErrorCodeOfStringId(stringId))
                source->SetLastErrorCode(*code);
    }
    if (source && source->GetHideErrorMessages())
        return;
    const ErrorSource origin = source ? source->GetErrorSource() : ErrorSource{};
    m_errorHandler->PostError(message, source ? &origin : nullptr);
}

// Adds to the error handler at once, without the main window's queue used by PostError. Without an
// error handler the text is dropped.
void CKyr::ReportError(std::string_view text, const CKyrObject* source) {
    if (!m_errorHandler)
        return;
    if (!source) {
        m_errorHandler->AddError(text, nullptr);
        return;
    }
    const ErrorSource origin = source->GetErrorSource();
    m_errorHandler->AddError(text, &origin);
}

// Can be called from any thread: the text is copied and the box is shown later from the queue, so
// the caller does not wait for the user.
void CKyr::ShowUserMessage(std::string_view text) {
    IHardwareDialogs* dialogs = m_options.dialogs;
    if (!dialogs) {
        ReportError(text, nullptr);
        return;
    }
    m_queue.post([dialogs, message = std::string(text)] { dialogs->ShowMessage(message); });
}

// Shows the box directly and returns when it is closed, so it belongs on the user-interface
// thread; the boot functions that use it must run there too.
void CKyr::showMessage(std::string_view text) {
    if (m_options.dialogs)
        m_options.dialogs->ShowMessage(text);
    else
        ReportError(text, nullptr);
}

// ---- IKyrRoot --------------------------------------------------------------------------------

platform::Database* CKyr::GetDatabase() {
    return m_database.Get();
}

const ISystemInformation* CKyr::GetSystemInformation() const {
    return m_systemInfo.get();
}

ICorrelationPosition* CKyr::GetCorrelationPosition() {
    // Null when no FCS controller was created or when it does not offer this interface.
    return dynamic_cast<ICorrelationPosition*>(m_fcsController.get());
}

bool CKyr::AddToUpdateList(CKyrObject& object) {
    return m_updateList->Add(object);
}

bool CKyr::RemoveFromUpdateList(CKyrObject& object) {
    return m_updateList->Remove(object);
}

bool CKyr::IsUserInterfaceThread() const {
    return m_queue.isOwnerThread();
}

// ---- IHardware -------------------------------------------------------------------------------

namespace {

using DispatchPtr = platform::ComPtr<platform::IDispatch>;

template <const platform::MemberInfo& Row>
platform::DispatchEntry collectionMember(BootSlot slot) {
    // Only the table name is captured. The collection is looked up at each access, so the property
    // gives null before the boot and after ShutDown and never a stale collection.
    const char* table = tableOf(slot);
    return platform::bind<Row>([table](CKyr& root) { return root.GetCollectionDispatch(table); });
}

using family_detail::asShort;

} // namespace

const platform::DispatchMap& CKyr::dispatchMap() {
    using I = IHardware;
    using S = BootSlot;
    using platform::bind;
    // Built on the first call and shared by all roots: each entry receives the root it works on as
    // an argument, so none may capture one.
    static const platform::DispatchMap map(
        "IHardware",
        {
            collectionMember<I::pFilterSets>(S::FilterSets),
            collectionMember<I::pObjectiveRevolvers>(S::ObjectiveRevolvers),
            collectionMember<I::pCollimators>(S::Collimators),
            collectionMember<I::pDsps>(S::Dsps),
            collectionMember<I::pPinholes>(S::Pinholes),
            collectionMember<I::pServos>(S::Servos),
            collectionMember<I::pFocus>(S::Focus),
            collectionMember<I::pStage>(S::Stage),
            collectionMember<I::pPhotoDetectors>(S::PhotoDetectors),
            collectionMember<I::pShutters>(S::Shutters),
            bind<I::pScanController>([](CKyr& k) { return DispatchPtr(k.m_scanController.get()); }),
            collectionMember<I::pLasers>(S::Lasers),
            bind<I::pLaserLines>([](CKyr& k) { return DispatchPtr(k.m_laserLines.get()); }),
            collectionMember<I::pDACs>(S::DACs),
            collectionMember<I::pSwitches>(S::Switches),
            collectionMember<I::pDIOs>(S::DIOs),
            collectionMember<I::pIntegrators>(S::Integrators),
            collectionMember<I::pScanner>(S::Scanners),
            collectionMember<I::pAmplifiers>(S::Amplifiers),
            collectionMember<I::pLamps>(S::Lamps),
            bind<I::pSystemInfo>([](CKyr& k) { return DispatchPtr(k.m_systemInfo.get()); }),
            collectionMember<I::pStatus>(S::Status),
            bind<I::pInterfaces>([](CKyr& k) { return DispatchPtr(k.m_linksObject.get()); }),
            collectionMember<I::pHighResFoc>(S::FineZ),
            collectionMember<I::pAOMDrivers>(S::AOMDrivers),
            collectionMember<I::pFirmwareParameters>(S::FirmwareParameters),
            bind<I::pFcsController>([](CKyr& k) { return DispatchPtr(k.m_fcsController.get()); }),
            collectionMember<I::pTemperatureSensors>(S::TemperatureSensors),
            bind<I::bGetSystemState>([](CKyr& k, std::int32_t& state, std::int32_t& kind) {
                return asShort(k.GetSystemState(state, kind));
            }),
            bind<I::bSetSystemState>(
                [](CKyr& k, std::int32_t state) { return asShort(k.SetSystemState(state)); }),
            collectionMember<I::pPotentialObjectives>(S::PotentialObjectives),
            bind<I::bIsAnyHardwareBusy>([](CKyr& k) { return asShort(k.IsAnyHardwareBusy()); }),
        });
    return map;
}

} // namespace mavik
