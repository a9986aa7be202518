// OstraBeamSplitter: one beam splitter of a track (a filter set in the beam path and the filter
// chosen in it), and COstraBeamSplitter, its binding object. With the fast track switch on, a
// filter chosen for one beam splitter is chosen for the beam splitter of the same filter set in
// every ordinary track.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

#include <string>

namespace kyr7vba {

// Announced for every beam splitter whose filter changed.
inline constexpr const char* kBeamFilterEvent = "BeamFilter";

class COstraBeamSplitter : public COstraItemHelper<OleBeamSplitterFace> {
public:
    COstraBeamSplitter() : COstraItemHelper("COstraBeamSplitter", "BeamSplitter") {}

    // This beam splitter's filter; a change is announced.
    bool SetFilter(const std::string& filter);
    // The filter as a macro sets it: on this beam splitter alone, or, with the fast track
    // switch on, on the beam splitter of this filter set in every track that is neither a ratio
    // nor a bleach track (nothing when this one names no filter set).
    void ApplyFilter(const std::string& filter);
    // Filter set and filter from the hardware filter set of this beam splitter's name: its
    // current filter, else its first; both emptied when the hardware has no such set. False
    // while unbound.
    bool TakeFilterFromHardware();
};

class OstraBeamSplitter : public COstraObject<OstraBeamSplitter, COstraBeamSplitter> {
public:
    static constexpr std::string_view kVariable = kMacroBeamSplitterVar;
    OstraBeamSplitter() : COstraObject("OstraBeamSplitter") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
