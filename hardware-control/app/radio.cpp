// The wrapper of the control pack's option-button (radio) control.
#include <hardware-control/app/radio.h>

#include <platform/ui/pack_controls.h>

namespace mavik {
namespace {
using V = platform::VarType;
// Describes the radio control's properties as pairs of identifier and value type, and gives this
// one table both to the base wrapper and to callers of PropertyTable(). The table has static
// storage, so the returned span stays valid.
constexpr ControlProperty kRadioProperties[] = {
    {0, V::Bool},
    {1, V::I4},
    {2, V::Bool},
    {3, V::Bool},
    {4, V::I4},
    {5, V::I4},
    {6, V::I4},
    {7, V::Bstr},
    {8, V::Dispatch},
    {9, V::Dispatch},
    {10, V::Bool},
    {kDispBackColor, V::I4},
    {kDispCaption, V::Bstr},
    {kDispFont, V::Dispatch},
    {kDispForeColor, V::I4},
    {kDispEnabled, V::Bool},
};
} // namespace

CRadio::CRadio(QWidget* parent)
    : CControlWrapper(kRadioProperties, new platform::PackRadio, "Radio", parent) {}

std::span<const ControlProperty> CRadio::PropertyTable() {
    return kRadioProperties;
}

} // namespace mavik
