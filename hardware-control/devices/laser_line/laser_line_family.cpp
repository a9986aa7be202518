// The laser lines' boot slot, and the controllers they ask whether a line is in use.
#include <hardware-control/devices/laser_line/laser_line_family.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/automation/dispatch_client.h>

namespace mavik {

namespace {

// The object the root hands out through an IHardware member, in the role asked for.
template <class T, const platform::MemberInfo& Member>
platform::ComPtr<T> attached() {
    CKyr* root = CKyr::Current();
    if (!root)
        return nullptr;
    auto object = platform::call<Member>(platform::ComPtr<platform::IDispatch>(root));
    if (!object || !*object)
        return nullptr;
    return platform::ComPtr<T>(dynamic_cast<T*>(object->get()));
}

template <const platform::MemberInfo& Member>
bool usedBy(std::int32_t nm) {
    // Held by counted reference while asked: the controller may be released meanwhile.
    auto controller = attached<CKyrObject, Member>();
    auto* user = dynamic_cast<ILaserLineUser*>(controller.get());
    return user && user->UsesLaserLine(nm);
}

platform::ComPtr<CKyrObject> createLaserLines() {
    auto lines = platform::makeCom<CLaserLines>();
    lines->SetUsers({&usedBy<IHardware::pScanController>, &usedBy<IHardware::pFcsController>});
    return lines;
}

} // namespace

platform::ComPtr<CLaserLines> FindRootLaserLines() {
    return attached<CLaserLines, IHardware::pLaserLines>();
}

platform::Status RegisterLaserLines(CBootOrder& order) {
    return order.Register(BootSlot::LaserLines, createLaserLines);
}

} // namespace mavik
