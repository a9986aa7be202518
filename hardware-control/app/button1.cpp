// The wrapper of the control pack's button.
#include <hardware-control/app/button1.h>

#include <platform/ui/pack_controls.h>

namespace mavik {
namespace {
using V = platform::VarType;
// The constructor and PropertyTable() both hand out spans over this array, which has static
// storage, so they stay valid for the whole run. Ids 0 to 7 have no case in the base's switches:
// their values are only stored.
constexpr ControlProperty kButtonProperties[] = {
    {0, V::Bstr},
    {1, V::Bool},
    {2, V::Bool},
    {3, V::Bstr},
    {4, V::Dispatch},
    {5, V::I4},
    {6, V::I4},
    {7, V::Dispatch},
    {kDispFont, V::Dispatch},
    {kDispBackColor, V::I4},
    {kDispForeColor, V::I4},
    {kDispEnabled, V::Bool},
    {kDispCaption, V::Bstr},
};
} // namespace

CButton1::CButton1(QWidget* parent)
    : CControlWrapper(kButtonProperties, new platform::PackButton, "Button", parent) {}

std::span<const ControlProperty> CButton1::PropertyTable() {
    return kButtonProperties;
}

} // namespace mavik
