// Holding the periodic update list off while a device sends a sequence that must stay whole.
#include <hardware-control/devices/firmware_parameter/update_suspension.h>

#include <hardware-control/core/kyr.h>
#include <hardware-control/core/update_list.h>

namespace mavik {

namespace {

// Returns the previous state, or nothing without a root that can suspend.
bool setSuspended(bool suspended, bool& held) {
    held = true;
    if (CKyr* root = CKyr::Current())
        return root->GetUpdateList().SetSuspended(suspended);
    if (auto* suspension = dynamic_cast<IUpdateSuspension*>(CurrentRoot()))
        return suspension->SetUpdateSuspended(suspended);
    held = false;
    return false;
}

} // namespace

ScopedUpdateSuspension::ScopedUpdateSuspension() {
    m_wasSuspended = setSuspended(true, m_held);
}

ScopedUpdateSuspension::~ScopedUpdateSuspension() {
    if (!m_held)
        return;
    bool held = false;
    (void)setSuspended(m_wasSuspended, held);
}

} // namespace mavik
