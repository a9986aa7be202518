// The automation object of a session's recently used image databases.
#include <data-server/session/ole_mru_list.h>

#include <data-server/session/recent_file_list.h>

#include <algorithm>

namespace ostra {

// Gives automation clients read access to the recent file list by index, answering with empty
// values once the list is detached.
const platform::DispatchMap& COleMruList::dispatchMap() {
    using platform::bind;
    using O = COleMruList;
    using I = IOleMruList;
    // Built on the first call and shared by all objects of the class.
    static const platform::DispatchMap map("IOleMruList",
                                           {
                                               bind<I::Item>(&O::Item),
                                               bind<I::Count>(&O::Count),
                                           },
                                           kIOleMruListInterfaceId);
    return map;
}

std::string COleMruList::Item(std::int32_t index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned index.
    if (!m_list || index < 0 || std::size_t(index) >= m_list->Entries().size())
        return {};
    return m_list->Entries()[std::size_t(index)];
}

std::int32_t COleMruList::Count() {
    // Capped before narrowing, so the count cannot turn negative.
    return m_list ? std::int32_t(std::min<std::size_t>(m_list->Size(), INT32_MAX)) : 0;
}

} // namespace ostra
