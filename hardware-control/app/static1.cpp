// The wrapper of the control pack's static text.
#include <hardware-control/app/static1.h>

#include <platform/ui/pack_controls.h>

namespace mavik {
namespace {
using V = platform::VarType;
// Feeds one property table to two readers: the constructor hands it to the base wrapper together
// with a new pack static text, and PropertyTable returns a view of the same array, which stays
// valid because the array has static storage.
constexpr ControlProperty kStaticProperties[] = {
    {0, V::Bstr},
    {1, V::I4},
    {2, V::I4},
    {3, V::I4},
    {4, V::I4},
    {5, V::I4},
    {kDispCaption, V::Bstr},
    {kDispBackColor, V::I4},
    {kDispFont, V::Dispatch},
    {kDispForeColor, V::I4},
    {kDispEnabled, V::Bool},
};
} // namespace

CStatic1::CStatic1(QWidget* parent)
    : CControlWrapper(kStaticProperties, new platform::PackStaticText, "Static", parent) {}

std::span<const ControlProperty> CStatic1::PropertyTable() {
    return kStaticProperties;
}

} // namespace mavik
