#include <correlation-module/method_listing.h>

#include <correlation-module/dialog_input.h>
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_strings.h>

#include <platform/automation/dispatch_driver.h>

#include <algorithm>
#include <cctype>

namespace fluctor {
namespace {

using Database = ostra::IOleFcsMethodDatabase;
using Parameters = ostra::IOleFcsMeasureParameters;

std::string WithoutLeadingBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    return first == std::string::npos ? std::string() : text.substr(first);
}

int CompareIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

std::vector<MethodRow> LoadMethodListing(CFcsDataServer& server) {
    std::int32_t visible = 0, ultraviolet = 0;
    server.CollimatorDefaults(visible, ultraviolet);
    const auto database = server.MethodDatabase().Driver();
    std::vector<MethodRow> rows;
    for (std::int32_t i = 0; i < kMostListedMethods && database.Call<Database::MethodMoveIndex>(i);
         ++i) {
        MethodRow row;
        row.name = database.Call<Database::MethodName>();
        row.category = database.Call<Database::MethodCategory>();
        row.modified = database.Call<Database::MethodDateTime>();
        row.user = database.Call<Database::MethodUser>();
        row.beamPath = database.Call<Database::MethodBeamPathName>();
        row.status = WithoutLeadingBlanks(database.Call<Database::MethodStatus>());
        const auto earlier = std::find_if(rows.begin(), rows.end(), [&](const MethodRow& other) {
            return EqualsIgnoringCase(other.beamPath, row.beamPath);
        });
        if (earlier != rows.end())
            row.status = earlier->status;
        else if (database.Call<Database::BeamPathMoveSilent>(row.beamPath) &&
                 server.IsBeamPathAdjusted(server.MethodDatabase().BeamPath()) &&
                 CFcsDataServer::BeamPathCollimatorsMatch(server.MethodDatabase().BeamPath(),
                                                          visible, ultraviolet))
            row.status = kBeamPathReady;
        rows.push_back(std::move(row));
    }
    return rows;
}

int CompareMethodRows(const MethodRow& a, const MethodRow& b, int column) {
    switch (column) {
    case kMethodColumnName:
        return CompareIgnoringCase(a.name, b.name);
    case kMethodColumnCategory:
        return CompareIgnoringCase(a.category, b.category);
    case kMethodColumnBeamPath:
        return CompareIgnoringCase(a.beamPath, b.beamPath);
    case kMethodColumnModified:
        return a.modified.value == b.modified.value
                   ? 0
                   : (a.modified.value > b.modified.value ? -1 : 1);
    case kMethodColumnUser:
        return CompareIgnoringCase(a.user, b.user);
    case kMethodColumnStatus:
        return CompareIgnoringCase(a.status, b.status);
    default:
        return 0;
    }
}

bool MethodListSort::Click(int column) {
    m_ascending = column != m_column ? true : !m_ascending;
    m_column = column;
    return m_ascending;
}

void MethodListSort::Order(std::vector<int>& rows, const std::vector<MethodRow>& table) const {
    if (m_column < 0)
        return;
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int order = CompareMethodRows(table[static_cast<std::size_t>(a)],
                                            table[static_cast<std::size_t>(b)], m_column);
        return m_ascending ? order < 0 : order > 0;
    });
}

bool FindMethod(CFcsDataServer& server, const std::string& name) {
    return server.MethodDatabase().Driver().Call<Database::MethodMoveSilent>(name);
}

MethodDeletion DeleteFoundMethod(CFcsDataServer& server, const std::string& name) {
    MethodDeletion deletion;
    const auto database = server.MethodDatabase().Driver();
    try {
        if (!database.Call<Database::MethodDelete>()) {
            const std::int32_t error = database.Call<Database::GetLastDatabaseError>();
            deletion.message =
                FcsFormat(IDS_METHOD_NOT_DELETED,
                          error != 0 ? "Database error " + std::to_string(error) + "." : name);
            return deletion;
        }
    } catch (const platform::DispatchException& refusal) {
        deletion.message = FcsFormat(IDS_METHOD_NOT_DELETED, refusal.what());
        return deletion;
    }
    deletion.deleted = true;
    const auto current = server.MeasureParameters().Driver();
    if (current.Call<Parameters::MethodName>() == name) {
        current.Put<Parameters::MethodName>(std::string());
        deletion.currentCleared = true;
    }
    return deletion;
}

} // namespace fluctor
