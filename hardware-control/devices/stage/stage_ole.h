// The automation face of the xy stages: the interface IStage, which the collection object and
// every stage serve.
#pragma once

#include <hardware-control/devices/stage/stage_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CStageOle : public CStageColl {
public:
    CStageOle() : CStageColl("CStageOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CStageColl::CStageColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
