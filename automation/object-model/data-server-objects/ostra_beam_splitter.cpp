// The members of OstraBeamSplitter, the spreading of a filter over the tracks and the filter
// set taken from the hardware.
#include <automation/object-model/data-server-objects/ostra_beam_splitter.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/object-model/data-server-objects/recording_walk.h>
#include <automation/object-model/hardware-objects/mavik_filter_sets.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <hardware-control/interface/filter_set_interface.h>

#include <vector>

namespace kyr7vba {

namespace {
using BeamSplitterRows = ostra::IOleBeamSplitter;
} // namespace

// Changes this beam splitter alone. The event goes out only after the server took the value, so a
// failed write announces nothing.
bool COstraBeamSplitter::SetFilter(const std::string& filter) {
    if (!Set<BeamSplitterRows::IDPotentialFilter>(filter))
        return false;
    AnnounceChange(Root(), kBeamFilterEvent, 1, filter);
    return true;
}

// Decides between this beam splitter and its counterparts in all normal tracks. With the switch
// on, this one is reached only through the walk over those tracks, like the others.
void COstraBeamSplitter::ApplyFilter(const std::string& filter) {
    if (!Bound())
        return;
    if (Root()->GetFastTrackSwitch() == 0) {
        SetFilter(filter);
        return;
    }
    // The filter set is the key by which counterparts are found; without it there is nothing to
    // look for, and even this beam splitter stays as it is.
    const std::string filterSet = Get<BeamSplitterRows::IDAvailableFilterSet>();
    if (filterSet.empty())
        return;
    ForEachNamedInNormalTracks<ostra::IOleTrack::BeamSplitters>(
        Root()->GetRecording(), filterSet,
        [this, &filter](const TrackDriver&, platform::ComPtr<platform::IDispatch> item) {
            COstraBeamSplitter splitter;
            // SetFilter and not ApplyFilter: with the switch on, ApplyFilter would start the whole
            // walk again from each beam splitter found.
            if (splitter.Attach(SharedRoot(), std::move(item)))
                splitter.SetFilter(filter);
        });
}

bool COstraBeamSplitter::TakeFilterFromHardware() {
    if (!Bound())
        return false;
    const std::string name = Get<BeamSplitterRows::Name>();
    CMavikFilterSets sets;
    // The hardware set is looked up by the beam splitter's name, not by the filter set stored in
    // it, which is about to be overwritten.
    if (!sets.Attach(Root()->GetHardware()) || !sets.SelectByName(name)) {
        Set<BeamSplitterRows::IDAvailableFilterSet>(std::string());
        SetFilter(std::string());
        return true;
    }
    std::string filter = sets.Item<mavik::IFiltersets::strGetCurrentFilterID>();
    // No current filter is reported, so the set's first one, at index 0, is taken.
    if (filter.empty())
        filter = FilterName(sets, 0);
    // Written before the filter, so that whoever hears the filter event already finds the matching
    // filter set.
    Set<BeamSplitterRows::IDAvailableFilterSet>(name);
    SetFilter(filter);
    return true;
}

// Filter is written through ApplyFilter and may therefore reach other tracks; FilterSet and Name
// are tied straight to their server rows and concern this beam splitter alone.
const platform::DispatchMap& OstraBeamSplitter::dispatchMap() {
    using I = IOstraBeamSplitter;
    static const platform::DispatchMap map(
        "IOstraBeamSplitter", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedEntry<I::Filter, &COstraBeamSplitter::Get<BeamSplitterRows::IDPotentialFilter>,
                          &COstraBeamSplitter::ApplyFilter>(),
            RecordedPropertyEntry<I::FilterSet, BeamSplitterRows::IDAvailableFilterSet>(),
            RecordedPropertyEntry<I::Name, BeamSplitterRows::Name>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
