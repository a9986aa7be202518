// The automation face of the filter wheels: the interface IFiltersets, which the collection
// object and every wheel serve.
#pragma once

#include <hardware-control/devices/filter_set/filtersets_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CFiltersetsOle : public CFiltersetsColl {
public:
    CFiltersetsOle() : CFiltersetsColl("CFiltersetsOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CFiltersetsColl::CFiltersetsColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
