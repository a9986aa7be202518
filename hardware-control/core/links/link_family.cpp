// How the hardware root gets its link collection.
#include <hardware-control/core/links/link_family.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/update_control.h>
#include <hardware-control/core/update_list.h>

namespace mavik {

namespace {

// Connects the links to the hardware root and registers how their collection is created. The
// environment made here holds no root: its update control and its signal-processor lookup ask for
// the current one at each use. Registration only stores a factory, and the collection comes into
// being when the boot order calls it.
constexpr const char* kDspTable = TableOf(BootSlot::Dsps);
constexpr const char* kDspName = kSignalProcessorName;

// The update list of the current root, looked up on every call so that no link keeps a root
// that has gone.
class RootUpdateControl : public IUpdateControl {
public:
    bool IsUpdateSuspended() const override {
        CKyr* root = CKyr::Current();
        // Without a root the list counts as suspended, so CInterfacesOle::bSendCmd starts no hold
        // and skips its pause.
        return !root || root->GetUpdateList().IsSuspended();
    }
    void SuspendUpdate() override {
        if (CKyr* root = CKyr::Current())
            root->GetUpdateList().SuspendThread();
    }
    void ResumeUpdate() override {
        if (CKyr* root = CKyr::Current())
            root->GetUpdateList().ResumeThread();
    }
};

} // namespace

std::shared_ptr<LinkEnvironment> MakeRootLinkEnvironment() {
    auto environment = std::make_shared<LinkEnvironment>();
    environment->updates = std::make_shared<RootUpdateControl>();
    environment->findSignalProcessor = []() -> ISignalProcessorPort* {
        CKyr* root = CKyr::Current();
        // Null comes back in three cases: no root, no object of that name yet, or an object that
        // does not implement the port.
        return root ? dynamic_cast<ISignalProcessorPort*>(root->FindObject(kDspTable, kDspName))
                    : nullptr;
    };
    return environment;
}

platform::ComPtr<CInterfacesOle>
CreateLinkCollection(std::shared_ptr<const LinkEnvironment> environment) {
    return platform::makeCom<CInterfacesOle>(std::move(environment));
}

platform::Status RegisterLinkFamily(CBootOrder& order,
                                    std::shared_ptr<const LinkEnvironment> environment) {
    if (!environment)
        environment = MakeRootLinkEnvironment();
    // The factory keeps its own reference to the environment, so the environment lives at least as
    // long as the factory, and each collection it creates shares it.
    return order.Register(BootSlot::Interfaces, [environment]() -> platform::ComPtr<CKyrObject> {
        return CreateLinkCollection(environment);
    });
}

} // namespace mavik
