// The laser lines' boot slot, and the controllers they ask whether a line is in use.
#include <hardware-control/devices/laser_line/laser_line_family.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/root_lookup.h>

namespace mavik {

namespace {

template <BootSlot Controller>
bool usedBy(std::int32_t nm) {
    // Held by counted reference while asked: the controller may be released meanwhile.
    auto user = RoleOf<ILaserLineUser>(FindAttachedDevice(Controller));
    return user && user->UsesLaserLine(nm);
}

platform::ComPtr<CKyrObject> createLaserLines() {
    auto lines = platform::makeCom<CLaserLines>();
    lines->SetUsers({&usedBy<BootSlot::ScanController>, &usedBy<BootSlot::FcsController>});
    return lines;
}

} // namespace

platform::ComPtr<CLaserLines> FindRootLaserLines() {
    return platform::ComPtr<CLaserLines>(
        dynamic_cast<CLaserLines*>(FindAttachedDevice(BootSlot::LaserLines).get()));
}

platform::Status RegisterLaserLines(CBootOrder& order) {
    return order.Register(BootSlot::LaserLines, createLaserLines);
}

} // namespace mavik
