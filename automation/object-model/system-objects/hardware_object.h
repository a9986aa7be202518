// Hardware: the automation object that hands out the hardware device objects, one new object
// per call, attached to the device tree of the root's current login (none before login: the
// object's members then answer their defaults).
#pragma once

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/object-model/common/kyr_interface.h>
#include <automation/object-model/system-objects/root_services.h>

#include <memory>
#include <string_view>

namespace kyr7vba {

class Hardware : public CKyrInterface<Hardware> {
public:
    Hardware() : CKyrInterface("Hardware") {}
    static const platform::DispatchMap& dispatchMap();

    // A null root is refused.
    bool SetRoot(std::shared_ptr<const IRootServices> root);

    // A new device object of the class, attached to the login's tree.
    platform::ComPtr<platform::IDispatch> HandOut(std::string_view className) const;

protected:
    void Cleanup() override { m_root.reset(); }

private:
    std::shared_ptr<const IRootServices> m_root;
};

} // namespace kyr7vba
