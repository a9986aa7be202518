// The members of OstraMruList over the data server's recent-database list.
#include <automation/object-model/data-server-objects/ostra_mru_list.h>

#include <automation/interface/ostra_list_object_rows.h>
#include <automation/object-model/data-server-objects/forwarded_call.h>

#include <vector>

namespace kyr7vba {

std::string COstraMruList::NameAt(std::int32_t index) const {
    using S = ostra::IOleMruList;
    if (!Bound() || index < 0 || index >= Item().Call<S::Count>())
        return {};
    return Item().Call<S::Item>(index);
}

const platform::DispatchMap& OstraMruList::dispatchMap() {
    using Self = OstraMruList;
    using I = IOstraMruList;
    static const platform::DispatchMap map(
        "IOstraMruList", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ForwardedCall<Self, I::Count, ostra::IOleMruList::Count>(),
            platform::bindProperty<I::Name>(
                [](Self& self, std::int32_t index) { return self.GetHelper().NameAt(index); },
                nullptr),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
