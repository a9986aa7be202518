// The collection of point detectors.
#include <hardware-control/devices/photo_detector/photo_detectors_coll.h>

#include <hardware-control/devices/photo_detector/pmt.h>

namespace mavik {

platform::ComPtr<CKyrCollection> CPhotoDetectorsColl::MakeDetector(CKyrCollection& family,
                                                                   std::int32_t) {
    // The cast is unchecked, so this factory may only be registered for this family. Detectors are
    // handed the collection's own m_settleTimes.
    auto& detectors = static_cast<CPhotoDetectorsColl&>(family);
    return platform::makeCom<CPmt>(detectors.FamilyClock(), detectors.m_settleTimes);
}

void CPhotoDetectorsColl::loadSettleTimes() {
    m_settleTimes->Clear();
    // The collection's own recordset is borrowed for the other table, so the name is kept here and
    // restored after closing.
    const std::string ownTable = m_tableName;
    SetTableName(kSettleTable);
    const std::int32_t rows = OpenTable();
    for (std::int32_t row = 0; row < rows; ++row) {
        // Reset for each row, so no value carries over from the row before.
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::int32_t milliseconds = 0;
        ReadLongField(from, "U1");
        ReadLongField(to, "U2");
        ReadLongField(milliseconds, "Time");
        m_settleTimes->Set(from, to, milliseconds);
        if (!MoveNextRecord())
            break;
    }
    CloseRecordset();
    SetTableName(ownTable);
}

bool CPhotoDetectorsColl::Init() {
    // Only the collection object loads the times, and before the base initialisation runs.
    if (IsCollectionObject())
        loadSettleTimes();
    return CKyrCollection::Init();
}

} // namespace mavik
