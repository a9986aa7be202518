// OstraVectorOverlay: the drawing overlay of a recording document as macros see it (lines,
// scale bars, shapes, curves, arrows and texts over the image, their measurement and region
// masks), and COstraVectorOverlay, its binding object. Every member passes through to the
// overlay's own member, puts without comparing; nothing is recorded.
#pragma once

#include <automation/object-model/data-server-objects/document_faces.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

namespace kyr7vba {

class COstraVectorOverlay : public COstraItemHelper<VectorOverlayFace> {
public:
    COstraVectorOverlay() : COstraItemHelper("COstraVectorOverlay", "VectorOverlay") {}
};

class OstraVectorOverlay : public COstraObject<OstraVectorOverlay, COstraVectorOverlay> {
public:
    OstraVectorOverlay() : COstraObject("OstraVectorOverlay") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
