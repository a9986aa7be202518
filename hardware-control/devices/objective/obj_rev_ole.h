// The automation face of the objective revolvers: the interface IObjRev, which the collection
// object and every revolver serve.
#pragma once

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection. Its Init builds each revolver's
// objectives and favourites before the revolver binds to its device.
class CObjRevOle : public CObjRevColl {
public:
    CObjRevOle() : CObjRevColl("CObjRevOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CObjRevColl::CObjRevColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
