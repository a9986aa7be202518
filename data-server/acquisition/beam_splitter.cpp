// The beam splitter: its schema.
#include <data-server/acquisition/beam_splitter.h>

namespace ostra {

namespace {
using B = COleBeamSplitter;
using I = IOleBeamSplitter;

constexpr auto kBeamSplitterFields = std::to_array<AcquisitionField<B>>({
    OwnKeyField<B>(&B::m_idBeamSplitter, "IDBeamSplitter"),
    OwnerKeyField<B>(&B::m_idTrack, "IDTrack").NotLoaded(),
    TextField<B>(I::IDPotentialFilter, &B::m_idPotentialFilter, kCopied | kAdopted)
        .ReadBack()
        .Stored(),
    TextField<B>(I::IDAvailableFilterSet, &B::m_idAvailableFilterSet, kAllSets).ReadBack().Stored(),
    TextField<B>(I::Name, &B::m_name, kAllSets).Stored(),
});
} // namespace

std::span<const AcquisitionField<B>> COleBeamSplitter::Fields() {
    return kBeamSplitterFields;
}

const platform::DispatchMap& COleBeamSplitter::dispatchMap() {
    static const platform::DispatchMap map("IOleBeamSplitter", I::kRows,
                                           PropertyEntries<B>(kBeamSplitterFields));
    return map;
}

bool COleBeamSplitter::IsNamed(const char* name) const {
    return NameMatches(m_name, name);
}

} // namespace ostra
