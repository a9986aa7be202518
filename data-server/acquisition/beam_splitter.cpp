// The beam splitter: settings table, record, database row.
#include <data-server/acquisition/beam_splitter.h>

#include <data-server/acquisition/database_columns.h>

namespace ostra {

namespace {
using B = COleBeamSplitter;
using I = IOleBeamSplitter;

constexpr std::array<AcquisitionField<B>, 3> kFields{{
    TextField<B>("IDPotentialFilter", &I::IDPotentialFilter, &B::m_idPotentialFilter,
                 kCopied | kAdopted),
    TextField<B>("IDAvailableFilterSet", &I::IDAvailableFilterSet, &B::m_idAvailableFilterSet,
                 kAllSets),
    TextField<B>("Name", &I::Name, &B::m_name, kAllSets),
}};
} // namespace

std::span<const AcquisitionField<B>> COleBeamSplitter::Fields() {
    return kFields;
}

const platform::DispatchMap& COleBeamSplitter::dispatchMap() {
    static const platform::DispatchMap map("IOleBeamSplitter", I::kRows,
                                           PropertyEntries<B>(kFields));
    return map;
}

bool COleBeamSplitter::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

void COleBeamSplitter::FillRecord(Record& r) const {
    r.IDAvailableFilterSet = ToRecordText(m_idAvailableFilterSet);
    r.IDPotentialFilter = ToRecordText(m_idPotentialFilter);
}

bool COleBeamSplitter::TakeRecord(const Record& r) {
    const bool set = StoreRecordText(m_idAvailableFilterSet, r.IDAvailableFilterSet);
    return StoreRecordText(m_idPotentialFilter, r.IDPotentialFilter) && set;
}

bool COleBeamSplitter::LoadFromDatabase(bool& ok, CDaoRecordAccess* records, std::uint32_t,
                                        std::int32_t ownerKey) {
    if (!records)
        return false;
    CColumnReader read(*records, ok);
    read.Long(m_idBeamSplitter, "IDBeamSplitter", 0);
    read.Text(m_idAvailableFilterSet, "IDAvailableFilterSet");
    read.Text(m_idPotentialFilter, "IDPotentialFilter");
    read.Text(m_name, "Name");
    m_idTrack = ownerKey;
    return true;
}

bool COleBeamSplitter::SaveToDatabase(CDaoRecordAccess* records, std::uint32_t,
                                      std::int32_t ownerKey) {
    m_idTrack = ownerKey;
    if (!BeginOwnedRow(records, ownerKey, "IDTrack"))
        return false;
    CColumnWriter write(*records);
    write.Text(m_idAvailableFilterSet, "IDAvailableFilterSet");
    write.Text(m_idPotentialFilter, "IDPotentialFilter");
    write.Text(m_name, "Name");
    return StoreRecordAndReadKey(*records, m_idBeamSplitter, "IDBeamSplitter") && write.ok();
}

} // namespace ostra
