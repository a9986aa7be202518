// The Method Selection dialog's work apart from its window: the listing of the method database
// (one row per stored method, in database order, with the readiness of its beam path), the
// order of its rows for a sorted column, and deleting a listed method.
//
// A row's status is the stored status text, unless an earlier row shares its beam path (then
// that row's status, so that one beam path reads the same everywhere) or its beam path is
// adjusted and its collimators are at the device's default positions ("ok").
// User-interface thread only (the connection's rule).
#pragma once

#include <platform/base/oledate.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fluctor {

class CFcsDataServer;

struct MethodRow {
    std::string name;
    std::string category;
    std::string beamPath;
    platform::OleDate modified;
    std::string user;
    std::string status;
};

enum MethodColumn : int {
    kMethodColumnName = 0,
    kMethodColumnCategory,
    kMethodColumnBeamPath,
    kMethodColumnModified,
    kMethodColumnUser,
    kMethodColumnStatus,
    kMethodColumnCount
};

inline constexpr const char* kBeamPathReady = "ok";

// A database that keeps finding methods is read no further than this.
inline constexpr std::int32_t kMostListedMethods = 100000;
std::vector<MethodRow> LoadMethodListing(CFcsDataServer& server);

// Negative when `a` goes before `b` in an ascending sort of `column`: the texts compared
// ignoring case, the later modification first. Zero for equal keys.
int CompareMethodRows(const MethodRow& a, const MethodRow& b, int column);

// The sort of the list: a click on another column sorts it ascending, a click on the sorted
// column reverses it. A new dialog starts unsorted and sorts by name.
class MethodListSort {
public:
    // Returns the ascending flag the click leaves.
    bool Click(int column);
    int Column() const { return m_column; }
    bool Ascending() const { return m_ascending; }
    // The row numbers in `rows` (indices into `table`) in the sorted order; equal keys keep
    // their order.
    void Order(std::vector<int>& rows, const std::vector<MethodRow>& table) const;

private:
    int m_column = -1;
    bool m_ascending = false;
};

// True when the database finds the method of that name (making it its current one).
bool FindMethod(CFcsDataServer& server, const std::string& name);

// Deleting the method the database found last. A refusal carries the data server's message;
// after a deletion the current measurement parameters lose the name when they named it.
struct MethodDeletion {
    bool deleted = false;
    std::string message;
    bool currentCleared = false;
};
MethodDeletion DeleteFoundMethod(CFcsDataServer& server, const std::string& name);

} // namespace fluctor
