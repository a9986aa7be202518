// The members of OstraChannelColors, each passed through to the data server's colour list.
#include <automation/object-model/data-server-objects/ostra_channel_colors.h>

#include <automation/interface/ostra_list_object_rows.h>
#include <automation/object-model/data-server-objects/forwarded_call.h>

#include <vector>

namespace kyr7vba {

// Ties each macro member to the server member of the same name, so no colour or count is kept here
// and each call reads the server's present list. Value names its server row twice, once for
// reading and once for writing. The map is built on the first call and shared by all objects of
// the class.
const platform::DispatchMap& OstraChannelColors::dispatchMap() {
    using Self = OstraChannelColors;
    using I = IOstraChannelColors;
    using S = ostra::IOlePredefinedChannelColors;
    static const platform::DispatchMap map(
        "IOstraChannelColors", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ForwardedCall<Self, I::Count, S::Count>(),
            ForwardedCall<Self, I::AddNew, S::AddNew>(),
            ForwardedCall<Self, I::Remove, S::Remove>(),
            ForwardedCall<Self, I::ColorDialogBox, S::ColorDialogBox>(),
            ForwardedProperty<Self, I::Value, S::Value, S::Value>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
