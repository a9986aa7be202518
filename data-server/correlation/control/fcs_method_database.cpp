// The method database object: opening the file, the three navigators and the beam path usage.
#include <data-server/correlation/control/fcs_method_database.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/control/fcs_method_database_file.h>

#include <new>
#include <span>
#include <utility>
#include <vector>

namespace ostra {

namespace {

// Opens the method database on demand and serves methods, sample carriers and beam paths through
// three navigators that share one connection. An automation member first asks for its navigator;
// that request opens the file if needed and makes the navigator once, after which the call is
// passed on to it. When the navigator cannot be had, the member returns a false, zero, empty or
// null value. The beam path usage check runs its own query on the same connection and guards
// deletion. Teardown goes the other way: navigators first, then the connection, then the owner's
// reference.
constexpr const char* kMethodsTable = "FcsMethods";
constexpr const char* kMethodsUsingBeamPath =
    "SELECT [IDMethodName] FROM [FcsMethods] WHERE [IDBeamPath] = ? ORDER BY [IDMethodName]";

bool ReportUnableToOpen(const char* path) {
    return ReportSystemResourceError(ErrorCode::kBoxOk | StringId::kUnableToOpenDatabase, path);
}

// A navigator of class T, made and attached to `database`; null (reported) when it cannot be.
template <class T, class Setup>
platform::ComPtr<T> MakeNavigator(CDaoRecordAccess& database, Setup setup) {
    // The setup callback runs twice at most: with true before Open, so that the navigator already
    // has its pointer back while it opens its table, and with false when Open fails, so that no
    // pointer to the database object stays in a navigator that is given up.
    platform::ComPtr<T> navigator;
    try {
        navigator = platform::makeCom<T>();
    } catch (const std::bad_alloc&) {
        (void)ReportLowMemory();
        return nullptr;
    }
    setup(*navigator, true);
    if (!navigator->Open(database)) {
        setup(*navigator, false);
        return nullptr;
    }
    return navigator;
}

} // namespace

CFcsMethodDatabase::CFcsMethodDatabase() = default;

CFcsMethodDatabase::~CFcsMethodDatabase() {
    ReleaseNavigators();
    m_database.Close();
}

// Clients may hold counted references to these navigators, so a reset here need not destroy them.
// Closing them and clearing their back pointers first keeps such a survivor from reaching this
// object later. A null navigator is skipped, which lets the destructor run this again after
// CloseAndRelease.
void CFcsMethodDatabase::ReleaseNavigators() {
    if (m_methods) {
        m_methods->Close();
        m_methods.reset();
    }
    if (m_carriers) {
        m_carriers->SetNavigator(nullptr);
        m_carriers->Close();
        m_carriers.reset();
    }
    if (m_beamPaths) {
        m_beamPaths->SetNavigator(nullptr);
        m_beamPaths->Close();
        m_beamPaths.reset();
    }
}

void CFcsMethodDatabase::CloseAndRelease() {
    ReleaseNavigators();
    m_database.Close();
    // Clients may keep this object alive past the control, so the owner pointer is cleared here
    // and GetCarrierInUse then skips it.
    m_owner = nullptr;
    // This must stay the last statement: it may drop the last reference and destroy the object.
    Release();
}

// The order matters: choose the path, make a missing file, check the tables, and only then open
// for writing. The early return makes the call cheap enough for the Ensure methods to repeat it.
bool CFcsMethodDatabase::Open() {
    if (IsOpen())
        return true;
    CSafeString path;
    if (!GetMethodDatabasePath(path))
        return ReportLowMemory();
    if (!EnsureMethodDatabaseFile(path.GetString()))
        return false;
    // A foreign or damaged file is left as it is, never opened for writing.
    if (!IsMethodDatabaseFile(path.GetString()))
        return ReportUnableToOpen(path.GetString());
    return m_database.OpenDatabase(path.GetString(), false);
}

bool CFcsMethodDatabase::EnsureMethodNavigator() {
    if (!Open())
        return false;
    if (!m_methods)
        m_methods = MakeNavigator<CFcsMeasureParameters>(m_database, [](auto&, bool) {});
    return m_methods != nullptr;
}

bool CFcsMethodDatabase::EnsureSampleCarrierNavigator() {
    if (m_carriers)
        return true;
    if (!Open())
        return false;
    // A failed attempt leaves the pointer null, so the next member call tries again from the
    // start.
    m_carriers =
        MakeNavigator<CFcsSampleCarrier>(m_database, [this](CFcsSampleCarrier& c, bool own) {
            c.SetNavigator(own ? this : nullptr);
        });
    return m_carriers != nullptr;
}

bool CFcsMethodDatabase::EnsureBeamPathNavigator() {
    if (m_beamPaths)
        return true;
    if (!Open())
        return false;
    m_beamPaths = MakeNavigator<CFcsBeamPath>(
        m_database, [this](CFcsBeamPath& p, bool own) { p.SetNavigator(own ? this : nullptr); });
    return m_beamPaths != nullptr;
}

bool CFcsMethodDatabase::SaveMeasureParameters(CFcsMeasureParameters* parameters) {
    if (!parameters || !EnsureMethodNavigator())
        return false;
    // The settings go through the navigator's own record, and a failed copy is never saved.
    return m_methods->CopyFrom(parameters) && m_methods->SaveMethod();
}

// The list is packed, so an index is a position among the carriers found and not a fixed role.
// With no current carrier at the owner, index 0 gives the one held by the method navigator and
// index 1 gives null. A carrier held by both is listed twice. No navigator is made just to answer
// this.
CFcsSampleCarrier* CFcsMethodDatabase::GetCarrierInUse(std::int32_t index) {
    std::vector<CFcsSampleCarrier*> inUse;
    if (m_owner)
        if (CFcsSampleCarrier* current = m_owner->GetCurrentSampleCarrier())
            inUse.push_back(current);
    if (m_methods)
        if (CFcsSampleCarrier* held = m_methods->HeldSampleCarrier())
            inUse.push_back(held);
    return index >= 0 && static_cast<std::size_t>(index) < inUse.size() ? inUse[index] : nullptr;
}

bool CFcsMethodDatabase::MethodsUsingBeamPath(const std::string& name,
                                              std::vector<std::string>& names) {
    std::vector<std::vector<platform::Value>> rows;
    // The name is bound as a parameter and not pasted into the SQL text, so quotes or brackets in
    // it need no escaping.
    const platform::Value key(name);
    if (!m_database.QueryRows(rows, kMethodsUsingBeamPath, std::span(&key, 1)))
        return false;
    // Cleared only after the query has succeeded; on failure the caller's list is unchanged.
    names.clear();
    for (const auto& row : rows) {
        if (row.empty())
            break;
        auto text = row.front().toText();
        if (!text)
            break; // a name that cannot be read ends the list
        names.push_back(std::move(*text));
    }
    return true;
}

// When the usage cannot be determined because the database is closed or the query fails, the
// answer is the report flag itself. BeamPathDelete passes true, so a failed query counts as used
// and blocks the deletion.
bool CFcsMethodDatabase::IsBeamPathUsed(bool report) {
    if (!IsOpen()) {
        (void)ReportInternalError(ErrorCode::kBoxOk | StringId::kMethodsDatabaseNotOpen);
        return report;
    }
    if (!EnsureBeamPathNavigator())
        return false;
    const std::string name = m_beamPaths->GetName();
    if (name.empty())
        return false;
    std::vector<std::string> names;
    if (!MethodsUsingBeamPath(name, names)) {
        (void)ReportSystemResourceError(ErrorCode::kBoxOk | StringId::kUnableToOpenRecordset,
                                        kMethodsTable);
        return report;
    }
    if (names.empty())
        return false;
    if (!report)
        return true;
    // Names are joined with line breaks between them and none at the end: A and B become A, a line
    // break, then B.
    std::string joined;
    for (const std::string& method : names)
        joined += (joined.empty() ? "" : "\n") + method;
    (void)ReportUserInputError(ErrorCode::kBoxOk |
                                   (names.size() == 1 ? StringId::kBeamPathUsedInMethod
                                                      : StringId::kBeamPathUsedInMethods),
                               name.c_str(), joined.c_str());
    return true;
}

std::string CFcsMethodDatabase::ListMethodsUsingBeamPath() {
    if (!IsOpen() || !EnsureBeamPathNavigator())
        return {};
    // Unlike IsBeamPathUsed, a failed query is not reported here; it gives the same empty text as
    // an unused beam path.
    const std::string name = m_beamPaths->GetName();
    std::vector<std::string> names;
    if (name.empty() || !MethodsUsingBeamPath(name, names))
        return {};
    std::string joined;
    for (const std::string& method : names)
        joined += (joined.empty() ? "" : "\n") + method;
    return joined;
}

// ---- automation members --------------------------------------------------------------------

bool CFcsMethodDatabase::MethodMoveIndex(std::int32_t index) {
    return EnsureMethodNavigator() && m_methods->MoveTo(index);
}

bool CFcsMethodDatabase::MethodMove(const std::string& name) {
    return EnsureMethodNavigator() && m_methods->FindByName(name.c_str());
}

std::int32_t CFcsMethodDatabase::GetMethodCount() {
    return EnsureMethodNavigator() ? m_methods->GetCount() : 0;
}

std::string CFcsMethodDatabase::GetMethodText(const platform::MemberInfo& setting) {
    return EnsureMethodNavigator() ? m_methods->GetText(SettingIndex(setting)) : std::string();
}

platform::OleDate CFcsMethodDatabase::MethodDateTime() {
    if (!EnsureMethodNavigator())
        return {};
    // The date is kept among the settings as a real number and is only wrapped as an OLE date
    // here.
    return {m_methods->GetReal(SettingIndex(IOleFcsMeasureParameters::MethodDateTime))};
}

std::string CFcsMethodDatabase::MethodBeamPathName() {
    CSafeString name;
    if (!EnsureMethodNavigator() || !m_methods->GetBeamPathName(name))
        return {};
    return std::string(name.View());
}

bool CFcsMethodDatabase::MethodAdd() {
    return EnsureMethodNavigator() && m_methods->AddNew();
}

bool CFcsMethodDatabase::MethodDelete() {
    return EnsureMethodNavigator() && m_methods->DeleteCurrent();
}

platform::ComPtr<platform::IDispatch> CFcsMethodDatabase::MethodMeasureParameters() {
    // The caller gets a counted reference to the navigator itself, not a copy, so a later
    // MethodMove also changes the record seen through that reference.
    return EnsureMethodNavigator() ? platform::ComPtr<platform::IDispatch>(m_methods) : nullptr;
}

bool CFcsMethodDatabase::SampleCarrierMoveIndex(std::int32_t index) {
    return EnsureSampleCarrierNavigator() && m_carriers->MoveTo(index);
}

bool CFcsMethodDatabase::SampleCarrierMove(const std::string& name) {
    return EnsureSampleCarrierNavigator() && m_carriers->FindByName(name.c_str());
}

std::int32_t CFcsMethodDatabase::GetSampleCarrierCount() {
    return EnsureSampleCarrierNavigator() ? m_carriers->GetCount() : 0;
}

std::string CFcsMethodDatabase::SampleCarrierName() {
    return EnsureSampleCarrierNavigator() ? m_carriers->GetName() : std::string();
}

bool CFcsMethodDatabase::SampleCarrierAdd() {
    return EnsureSampleCarrierNavigator() && m_carriers->AddNew();
}

bool CFcsMethodDatabase::SampleCarrierDelete() {
    return EnsureSampleCarrierNavigator() && m_carriers->DeleteCurrent();
}

platform::ComPtr<platform::IDispatch> CFcsMethodDatabase::SampleCarrierParameters() {
    return EnsureSampleCarrierNavigator() ? platform::ComPtr<platform::IDispatch>(m_carriers)
                                          : nullptr;
}

bool CFcsMethodDatabase::BeamPathMoveIndex(std::int32_t index) {
    return EnsureBeamPathNavigator() && m_beamPaths->MoveTo(index);
}

bool CFcsMethodDatabase::BeamPathMove(const std::string& name) {
    return EnsureBeamPathNavigator() && m_beamPaths->FindByName(name.c_str());
}

std::int32_t CFcsMethodDatabase::GetBeamPathCount() {
    return EnsureBeamPathNavigator() ? m_beamPaths->GetCount() : 0;
}

std::string CFcsMethodDatabase::BeamPathName() {
    return EnsureBeamPathNavigator() ? m_beamPaths->GetName() : std::string();
}

bool CFcsMethodDatabase::BeamPathAdd() {
    if (!EnsureBeamPathNavigator() || !m_beamPaths->AddNew())
        return false;
    // Reached only when AddNew has succeeded, so a failed add does not touch the adjustment date
    // of the current beam path.
    m_beamPaths->PutPinholeAdjustment(platform::OleDate{0.0});
    return true;
}

bool CFcsMethodDatabase::BeamPathDelete() {
    // The check runs with reporting on, so a refused deletion tells the user which methods still
    // use the beam path.
    if (!EnsureBeamPathNavigator() || IsBeamPathUsed(true))
        return false;
    return m_beamPaths->DeleteCurrent();
}

platform::ComPtr<platform::IDispatch> CFcsMethodDatabase::BeamPath() {
    return EnsureBeamPathNavigator() ? platform::ComPtr<platform::IDispatch>(m_beamPaths) : nullptr;
}

} // namespace ostra
