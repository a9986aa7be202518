// OstraChannelColors: the data server's list of predefined channel colours as macros see it
// (count, add, remove, each colour by index and the colour dialog), and COstraChannelColors,
// its binding object. Every member passes through; indexes are the data server's to check.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

namespace kyr7vba {

class COstraChannelColors : public COstraItemHelper<PredefinedChannelColorsFace> {
public:
    COstraChannelColors() : COstraItemHelper("COstraChannelColors", "ChannelColors") {}
};

class OstraChannelColors : public COstraObject<OstraChannelColors, COstraChannelColors> {
public:
    OstraChannelColors() : COstraObject("OstraChannelColors") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
