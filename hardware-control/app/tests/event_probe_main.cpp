// The program with the test-only event probe: mavik's own start, plus "Mavik.EventProbe".
#include "event_probe.h"

#include <hardware-control/app/mavik_app.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/root_lookup.h>
#include <hardware-control/scan/scan_controller.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/remote/local_server.h>

namespace {

using namespace mavik;

// Starts the program through MavikMain with a callback that registers one more class on the local
// server; its objects pass a client's calls on to the running root and scan controller. Each
// method looks its target up at call time, so a probe made before a boot also works after it.
class CEventProbe : public platform::DispatchObject<CEventProbe> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventProbe",
            {platform::bind<app_test::IEventProbe::bFireEvent>(&CEventProbe::fire),
             platform::bind<app_test::IEventProbe::bProcessorEvent>(&CEventProbe::processorEvent)});
        return map;
    }
    std::int16_t fire(std::int32_t code, std::string name, std::int32_t value,
                      const platform::Variant& data) {
        CKyr* root = CKyr::Current();
        // The null test comes first, so FireEvent is not reached without a root.
        return root && root->FireEvent(code, name, value, data) ? 1 : 0;
    }
    std::int16_t processorEvent(std::int32_t kind, std::int32_t integer, double value) {
        // The cast gives null for an empty slot as well as for a device of another type, and both
        // end in the answer 0.
        auto* controller =
            dynamic_cast<CScanController*>(FindAttachedDevice(BootSlot::ScanController).get());
        if (!controller)
            return 0;
        controller->TimeSeries().OnDspEvent(kind, 0, integer, static_cast<float>(value));
        return 1;
    }
};

} // namespace

int main(int argc, char** argv) {
    return MavikMain(argc, argv, [](platform::remote::LocalServer& server) {
        // The factory at the end makes a new probe for each object asked for; the probes hold no
        // state of their own.
        return server.registerClass(
            app_test::kEventProbeProgId, app_test::kEventProbeClassId,
            platform::Instancing::MultipleUse,
            [] { return platform::ComPtr<platform::IUnknown>(platform::makeCom<CEventProbe>()); });
    });
}
