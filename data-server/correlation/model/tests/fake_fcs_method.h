// A method holding a beam path or a sample carrier for tests: bound to a recording correlation
// controller or not, counting the renewals of its time stamp.
#pragma once

#include "recording_fcs_controller.h"

#include <data-server/correlation/model/fcs_method_owner.h>

namespace ostra::testing {

class FakeMethod final : public IFcsMethodOwner {
public:
    CMavikFcsControllerDriver GetController() override {
        return bound ? CMavikFcsControllerDriver(controller) : CMavikFcsControllerDriver();
    }
    bool StampMethodDateTime() override {
        ++stamps;
        return true;
    }

    platform::ComPtr<RecordingFcsController> controller =
        platform::makeCom<RecordingFcsController>();
    bool bound = true;
    int stamps = 0;
};

} // namespace ostra::testing
