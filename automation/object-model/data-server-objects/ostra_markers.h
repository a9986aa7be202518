// OstraMarkers: one marker of the recording's scan set-up (a named event with trigger input and
// output), and COstraMarkers, its binding object.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

namespace kyr7vba {

class COstraMarkers : public COstraItemHelper<OleMarkerFace> {
public:
    COstraMarkers() : COstraItemHelper("COstraMarkers", "Marker") {}
    // The values of a marker just added: no description and no triggers ("None"); the name
    // stays. False while unbound.
    bool SetDefaultValues();
};

class OstraMarkers : public COstraObject<OstraMarkers, COstraMarkers> {
public:
    static constexpr std::string_view kVariable = kMacroMarkersVar;
    OstraMarkers() : COstraObject("OstraMarkers") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
