// The dye: its schema (the database spells "Excitation", the interface "Exitation").
#include <data-server/database/guided/flurescence.h>

#include <data-server/interface/guided_mode_interfaces.h>

namespace ostra {

namespace {
using F = COleFlurescence;
using I = IOleFlurescence;

// Every dye field is loaded and duplicated; none is carried by an assignment or a scan.
constexpr std::uint8_t kRange = 1;
constexpr auto kFields = std::to_array<AcquisitionField<F>>({
    TextField<F>(I::Name, &F::m_name, kCopied).StoredAs("Name", ""),
    LongField<F>(I::Exitation1From, &F::m_exitation1From, kCopied)
        .StoredAs("Excitation 1 from")
        .InGroup(kRange),
    LongField<F>(I::Exitation1To, &F::m_exitation1To, kCopied)
        .StoredAs("Excitation 1 to")
        .InGroup(kRange),
    LongField<F>(I::Exitation2From, &F::m_exitation2From, kCopied)
        .StoredAs("Excitation 2 from")
        .InGroup(kRange),
    LongField<F>(I::Exitation2To, &F::m_exitation2To, kCopied)
        .StoredAs("Excitation 2 to")
        .InGroup(kRange),
    LongField<F>(I::Emission1From, &F::m_emission1From, kCopied)
        .StoredAs("Emission 1 from")
        .InGroup(kRange),
    LongField<F>(I::Emission1To, &F::m_emission1To, kCopied)
        .StoredAs("Emission 1 to")
        .InGroup(kRange),
    LongField<F>(I::Emission2From, &F::m_emission2From, kCopied)
        .StoredAs("Emission 2 from")
        .InGroup(kRange),
    LongField<F>(I::Emission2To, &F::m_emission2To, kCopied)
        .StoredAs("Emission 2 to")
        .InGroup(kRange),
});
} // namespace

std::span<const AcquisitionField<F>> COleFlurescence::Fields() {
    return kFields;
}

const platform::DispatchMap& COleFlurescence::dispatchMap() {
    static const platform::DispatchMap map("IOleFlurescence", I::kRows,
                                           PropertyEntries<F>(kFields));
    return map;
}

bool COleFlurescence::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

bool COleFlurescence::LoadFromRecord(CDaoRecordAccess& records) {
    if (!records.GetString(m_name, "Name", ""))
        return false;
    bool rangesRead = true; // a missing range column leaves 0 and is no failure
    CColumnReader read(records, rangesRead);
    ReadColumns(read, *this, 0, ColumnsInGroup{kRange});
    return true;
}

} // namespace ostra
