// The document's connections: the configuration database with its placement table and system
// row, and the engine's connection to both servers, refused beside a running hardware program.
#include <pinhole/program/shell/doc.h>
#include <pinhole/program/shell/process_list.h>

#include <pinhole/program/database/variant_text.h>
#include <pinhole/shared/server_folder.h>
#include <pinhole/shared/x_reg.h>
#include <pinhole/shared/x_string.h>

#include <platform/base/paths.h>

#include <new>

namespace irisett {

namespace {

// Opens the configuration database, loads the filter placements and the channel count from it, and
// connects the engine to its two servers. ConnectDatabase comes first, since it creates m_pEngine
// and m_pDatabase and finds m_strHardwareFolder. ReadFilterPlacements then turns database rows
// into m_pPlacement and the engine's m_nChannels, while ConnectServers hands the folder to the
// engine before connecting it. The three steps stop with false at the first failure they test for.
constexpr const char* kPlacementTable = "Available Filterplacement";
constexpr const char* kSystemsTable = "Available Systems";
constexpr const char* kSystemName = "KYR710";
constexpr std::size_t kSystemChannelsColumn = 6;
constexpr const char* kReadPlacementsText = "Read Filter/Splitter Positions in Database";

// The list a placement row's wheel name puts its filter in; the first rule that holds decides.
std::optional<Wheel> PlacementWheel(const pinhole::CXString& wheel) {
    constexpr std::pair<const char*, Wheel> kRules[] = {
        {"EF1", Wheel::EF1}, {"EF2", Wheel::EF2}, {"EF3", Wheel::EF3}, {"EF4", Wheel::EF4},
        {"HT", Wheel::HT},   {"NT1", Wheel::NT1}, {"NT2", Wheel::NT2}, {"NT3", Wheel::NT3},
    };
    // Contains finds the part anywhere in the name, and the table is walked from the top: a name
    // holding both EF2 and HT goes to EF2.
    for (const auto& [part, list] : kRules)
        if (wheel.Contains(part))
            return list;
    return std::nullopt;
}

} // namespace

bool CDoc::ConnectDatabase() {
    try {
        // Running out of memory becomes a null engine, so the test below handles it together with
        // a null result of makeEngine.
        m_pEngine = makeEngine();
    } catch (const std::bad_alloc&) {
        m_pEngine.reset();
    }
    if (!m_pEngine) {
        Report(LineList::Error, "Can't adjust : insufficient memory", kDarkRed);
        return false;
    }
    // From here on m_pDatabase is set even when a later step fails, so a non-null pointer does not
    // mean that the database is open.
    m_pDatabase = std::make_unique<CXDBDatabase>(m_view.DatabaseBoxes());
    // The scope's destructor switches the cursor off again on each of the returns below.
    WaitCursorScope wait(m_view);
    pinhole::xReg reg;
    if (!reg.Connect(pinhole::RootKey::LocalMachine)) {
        Report(LineList::Error, "Can't connect to registry", kMaroon);
        return false;
    }
    if (!reg.OpenKey(kDatabaseKey, pinhole::KEY_ALL_ACCESS)) {
        Report(LineList::Error, std::string("Can't open registry key: HKLM\\") + kDatabaseKey,
               kMaroon);
        return false;
    }
    std::string path;
    if (!reg.ReadString("Path", path)) {
        Report(LineList::Error, "Database path not found in registry", kMaroon);
        return false;
    }
    const auto problem = [&](const std::string& text) { Report(LineList::Error, text, kMaroon); };
    const std::string rule(71, '=');
    Report(LineList::Protocol, rule, kNavy);
    Report(LineList::Protocol, "Kyr database is " + path, kNavy);
    // Kept for ConnectServers and the history's paths. It is set before the database is opened, so
    // it stays when the opening fails.
    m_strHardwareFolder = pinhole::GetServerPath(mavik::kMavikDocumentProgId, "exe", problem);
    Report(LineList::Protocol, "Hardware server is " + m_strHardwareFolder + kHardwareProgramFile,
           kNavy);
    Report(LineList::Protocol,
           "Data server is " + pinhole::GetServerPath(kOstraDocumentProgId, "dll", problem) +
               "Ostra.DLL",
           kNavy);
    Report(LineList::Protocol, rule, kNavy);
    Report(LineList::Protocol, "Open Database", kNavy);
    m_view.SetPane("Connect to system configuration database");
    if (path.empty() || !m_pDatabase->OpenDatabase(platform::pathFromStored(path), true))
        return false;
    m_view.SetPane("");
    return true;
}

bool CDoc::ReadFilterPlacements() {
    m_view.StartProgress(kReadPlacementsText, 100);
    if (!m_pDatabase)
        return false;
    const auto queryFailed = [&](const char* table) {
        Report(LineList::Error, std::string("Database : Query for table ") + table + " failed",
               kMaroon);
        return false;
    };
    const XdbRows* placements = m_pDatabase->Select(kPlacementTable, "");
    if (placements == nullptr)
        return queryFailed(kPlacementTable);
    // The row count is known only now and replaces the provisional range of 100.
    m_view.StartProgress(kReadPlacementsText, static_cast<std::int32_t>(placements->size()));
    // An earlier table stays in place when the placement query fails, but is already replaced if
    // the systems query fails later.
    m_pPlacement = std::make_unique<CPlacementTable>();
    std::int32_t step = 0;
    for (const XdbRow& row : *placements) {
        // Counted before the row is examined, so rows left out still move the progress on to its
        // full range.
        m_view.SetProgress(++step, "");
        if (row.size() < 3)
            continue;
        const pinhole::CXString wheel(VariantToText(row[0]));
        const auto position = row[1].toI2();
        const std::optional<Wheel> list = PlacementWheel(wheel);
        // A position outside 1..8 names no entry of the lists: the row is left out.
        if (list && position)
            (void)m_pPlacement->Set(*list, *position, VariantToText(row[2]));
    }
    const XdbRows* systems = m_pDatabase->Select(kSystemsTable, "");
    if (systems == nullptr)
        return queryFailed(kSystemsTable);
    for (const XdbRow& row : *systems) {
        // The channel count is in column 6, counted from 0, so a row needs at least seven columns.
        if (row.size() <= kSystemChannelsColumn || VariantToText(row[0]) != kSystemName)
            continue;
        // Without an engine or a readable number m_nChannels keeps its value and the method still
        // succeeds. The loop does not stop at a match, so the last matching row with a number
        // decides.
        if (const auto channels = row[kSystemChannelsColumn].toI4(); channels && m_pEngine)
            m_pEngine->m_nChannels = *channels;
    }
    m_view.EndProgress();
    return true;
}

bool CDoc::ConnectServers() {
    if (FindRunningProcess(kHardwareProgramFile, m_procRoot) != 0) {
        Report(LineList::Error,
               "Can't adjust : hardware server (Mavik.EXE) is still running in another process",
               kRed);
        Report(LineList::Error, "Close kyr710 (it ends mavik), then start irisett again.", kMaroon);
        return false;
    }
    if (!m_pEngine || !m_pEngine->AllocateBuffers())
        return false;
    // Where the hardware control program keeps its stored pinhole positions.
    m_pEngine->m_strHardwareFolder = m_strHardwareFolder;
    if (!m_pEngine->ConnectServers())
        return false;
    Report(LineList::Protocol, "Connected to Data Server", kNavy);
    // The hardware state is checked after both connections are asked for, so the data server's
    // line can appear although the method returns false.
    if (!m_pEngine->CheckHardwareState())
        return false;
    Report(LineList::Protocol, "Connected to Hardware Server", kNavy);
    return true;
}

bool CDoc::AreServersConnected() const {
    // The tests run from left to right, so neither server pointer is used before it and the engine
    // are known to be set.
    return m_pEngine && m_pEngine->m_pOstra && m_pEngine->m_pOstra->IsBound() &&
           m_pEngine->m_pMavik && m_pEngine->m_pMavik->IsBound();
}

} // namespace irisett
