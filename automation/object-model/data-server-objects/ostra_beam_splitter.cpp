// The members of OstraBeamSplitter, the spreading of a filter over the tracks and the filter
// set taken from the hardware.
#include <automation/object-model/data-server-objects/ostra_beam_splitter.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/object-model/hardware-objects/mavik_filter_sets.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <hardware-control/interface/filter_set_interface.h>

#include <vector>

namespace kyr7vba {

namespace {
using S = ostra::IOleBeamSplitter;
using Collection = ostra::IOleAcquisitionCollection;

// The filter on the beam splitter of `filterSet` in every ordinary track of the recording, in
// track order; a track that cannot be reached ends the walk.
void SpreadFilter(const std::shared_ptr<IKyrRoot>& root, const std::string& filterSet,
                  const std::string& filter) {
    const CDispatchDriver<OleRecordingFace> recording(root->GetRecording());
    if (!recording.IsBound())
        return;
    const auto tracks = recording.Step<AcquisitionCollectionFace, ostra::IOleRecording::Tracks>();
    const std::int32_t count = tracks.Call<Collection::Count>();
    for (std::int32_t index = 0; index < count; ++index) {
        const CDispatchDriver<OleTrackFace> track(
            tracks.Call<Collection::Item>(platform::Variant(index)));
        if (!track.IsBound())
            return;
        if (track.Call<ostra::IOleTrack::IsRatioTrack>() != 0 ||
            track.Call<ostra::IOleTrack::IsBleachTrack>() != 0)
            continue;
        const auto splitters =
            track.Step<AcquisitionCollectionFace, ostra::IOleTrack::BeamSplitters>();
        COstraBeamSplitter splitter;
        if (splitter.Attach(root, splitters.Call<Collection::Item>(platform::Variant(filterSet))))
            splitter.SetFilter(filter);
    }
}
} // namespace

bool COstraBeamSplitter::SetFilter(const std::string& filter) {
    if (!Set<S::IDPotentialFilter>(filter))
        return false;
    AnnounceChange(Root(), kBeamFilterEvent, 1, filter);
    return true;
}

void COstraBeamSplitter::ApplyFilter(const std::string& filter) {
    if (!Bound())
        return;
    if (Root()->GetFastTrackSwitch() == 0) {
        SetFilter(filter);
        return;
    }
    const std::string filterSet = Get<S::IDAvailableFilterSet>();
    if (filterSet.empty())
        return;
    SpreadFilter(SharedRoot(), filterSet, filter);
}

bool COstraBeamSplitter::TakeFilterFromHardware() {
    if (!Bound())
        return false;
    const std::string name = Get<S::Name>();
    CMavikFilterSets sets;
    if (!sets.Attach(Root()->GetHardware()) || !sets.SelectByName(name)) {
        Set<S::IDAvailableFilterSet>(std::string());
        SetFilter(std::string());
        return true;
    }
    std::string filter = sets.Item<mavik::IFiltersets::strGetCurrentFilterID>();
    if (filter.empty())
        filter = FilterName(sets, 0);
    Set<S::IDAvailableFilterSet>(name);
    SetFilter(filter);
    return true;
}

const platform::DispatchMap& OstraBeamSplitter::dispatchMap() {
    using I = IOstraBeamSplitter;
    static const platform::DispatchMap map(
        "IOstraBeamSplitter", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::Filter>(
                [](OstraBeamSplitter& self) {
                    return self.GetHelper().Get<S::IDPotentialFilter>();
                },
                [](OstraBeamSplitter& self, std::string filter) {
                    self.Record(I::Filter.name, filter);
                    self.GetHelper().ApplyFilter(filter);
                }),
            RecordedPropertyEntry<I::FilterSet, S::IDAvailableFilterSet>(),
            RecordedPropertyEntry<I::Name, S::Name>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
