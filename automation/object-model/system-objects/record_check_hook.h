// The root event filter's record check, done: a root for the filter whose CheckRecordData runs
// the full record check on the scan set-up root (the one that hands out the recording objects),
// held weakly because the root owns both. The root supplies the filter's other members.
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/system-objects/root_event_filter.h>

#include <memory>

namespace kyr7vba {

class CRecordCheckingFilterRoot : public IRootFilterServices {
public:
    explicit CRecordCheckingFilterRoot(std::weak_ptr<IKyrRoot> scanSetup)
        : m_scanSetup(std::move(scanSetup)) {}

    // Nothing once the scan set-up root is gone.
    void CheckRecordData() final;

private:
    std::weak_ptr<IKyrRoot> m_scanSetup;
};

} // namespace kyr7vba
