// The shared recordset opened on a table other than the caller's own, for the families that
// read and write their neighbour tables (objectives, favourites, catalogue, filters).
#pragma once

#include <hardware-control/core/kyr_object.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mavik {

// Opens the whole table on construction and closes the shared recordset on destruction, so
// that every operation leaves the recordset closed as the next one expects. The current row
// is read and written through any hardware object (the recordset is shared). Lives on the
// stack of a user-interface thread call; never handed out.
class ScopedTableRows : public CKyrObject {
public:
    explicit ScopedTableRows(std::string_view table);
    ~ScopedTableRows() override;

    std::int32_t Count() const { return m_count; }
    // Makes the first row whose text column equals `value` exactly (case included) current.
    bool FindText(std::string_view column, std::string_view value);
    // The same for a whole-number column.
    bool FindLong(std::string_view column, std::int32_t value);
    // Runs `writes` in one transaction of the configuration database (a savepoint, so that it
    // nests in a transaction already open): everything they wrote is stored when they return
    // true, nothing when they return false or the store fails.
    bool WriteAtomically(const std::function<bool()>& writes);

private:
    template <class Matches>
    bool findFirst(Matches matches);

    std::int32_t m_count = 0;
};

} // namespace mavik
