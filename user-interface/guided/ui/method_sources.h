// What the method windows (step 0 and the method loading dialog) need of the program besides
// the guided mode's engine: the guided-mode database while it is open, the stored method list,
// and the method loading dialog. GuidedForms gives them. User-interface thread only.
#pragma once

#include <user-interface/guided/method_database.h>
#include <user-interface/guided/method_list_store.h>

namespace kyr710 {

class IMethodSources {
public:
    virtual ~IMethodSources() = default;
    // The database, opened on first use after a release (gGuidedModeDatabase); raises when the
    // server gives none.
    virtual IMethodDatabase& OpenMethodDatabase() = 0;
    virtual void ReleaseMethodDatabase() = 0;
    virtual IMethodListStore& MethodListStore() = 0;
    // RecordLoad, shown without blocking.
    virtual void ShowMethodLoading() = 0;
};

} // namespace kyr710
