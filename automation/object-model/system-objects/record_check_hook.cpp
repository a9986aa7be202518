// The filter's record check.
#include <automation/object-model/system-objects/record_check_hook.h>

#include <automation/object-model/data-server-objects/record_check.h>

namespace kyr7vba {

// Keeps the scan set-up root alive for the length of one record check, whose result is dropped.
void CRecordCheckingFilterRoot::CheckRecordData() {
    if (const std::shared_ptr<IKyrRoot> root = m_scanSetup.lock())
        (void)kyr7vba::CheckRecordData(root);
}

} // namespace kyr7vba
