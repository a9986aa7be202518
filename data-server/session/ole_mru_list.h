// COleMruList: the automation object of a session's recently used image databases
// (IOleMruList): every place of the list, used or not, by its 0-based index.
//
// Lifetime: the session makes it over its recent database list and calls Detach before the list
// goes; from then on Count is 0 and every Item an empty string. It keeps the data server loaded
// while it exists. User-interface thread only.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/interface/recording_document_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>

namespace ostra {

class CRecentFileList;

class COleMruList final : public platform::DispatchObject<COleMruList> {
public:
    explicit COleMruList(const CRecentFileList& list) : m_list(&list) {}

    static const platform::DispatchMap& dispatchMap();

    void Detach() { m_list = nullptr; }

    // The database path in place `index`; empty for an unused place or an index outside the list.
    std::string Item(std::int32_t index);
    // The places of the list, used or not.
    std::int32_t Count();

private:
    const CRecentFileList* m_list;
    CAppLock m_appLock;
};

} // namespace ostra
