// The dye list: filled from one read-only query.
#include <data-server/database/guided/flurescence_collection.h>

#include <data-server/database/dao_record_access.h>
#include <data-server/database/guided/flurescence.h>
#include <data-server/database/image-database/empty_databases.h>

#include <new>

namespace ostra {

const platform::DispatchMap& COleFlurescenceCollection::dispatchMap() {
    static const platform::DispatchMap map("IOleFlurescenceCollection",
                                           IOleAcquisitionCollection::kRows, CommonEntries());
    return map;
}

COleFlurescenceCollection::Element COleFlurescenceCollection::CreateElement() {
    try {
        return Element(platform::makeCom<COleFlurescence>());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool COleFlurescenceCollection::Open(const char* path, const char* sql) {
    if (!path)
        return false;
    // The list never writes, so a dye database that may only be read serves as well.
    if (!EnsureDatabaseFile(path, kFluorescenceDatabase))
        return false;
    if (!sql)
        return false;
    CDaoRecordAccess records;
    // A query that cannot run (or would write) gives nothing, without a message.
    if (!records.OpenDatabase(path, false) || !records.OpenRecordset(sql))
        return false;
    DeleteAll();
    for (std::int32_t row = 0; records.MoveTo(row, true); ++row) {
        try {
            m_entries.reserve(m_entries.size() + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        auto dye = platform::comCast<COleFlurescence>(CreateElement());
        if (!dye || !dye->LoadFromRecord(records)) {
            DeleteAll();
            return false;
        }
        m_entries.push_back(dye);
    }
    return true;
}

} // namespace ostra
