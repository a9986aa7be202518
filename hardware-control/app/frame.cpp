// The wrapper of the control pack's frame.
#include <hardware-control/app/frame.h>

#include <platform/ui/pack_controls.h>

namespace mavik {
namespace {
using V = platform::VarType;
// Ids 0 to 9 and the font are only stored by the base class; colours and caption reach the
// control.
constexpr ControlProperty kFrameProperties[] = {
    {0, V::Bstr},
    {1, V::Bool},
    {2, V::Bool},
    {3, V::I4},
    {4, V::I4},
    {5, V::I4},
    {6, V::I4},
    {7, V::I4},
    {8, V::I4},
    {9, V::Dispatch},
    {kDispBackColor, V::I4},
    {kDispFont, V::Dispatch},
    {kDispForeColor, V::I4},
    {kDispCaption, V::Bstr},
};
} // namespace

// The new PackFrame becomes a child of the wrapper through the base class's layout, so nothing
// here deletes it.
CFrame::CFrame(QWidget* parent)
    : CControlWrapper(kFrameProperties, new platform::PackFrame, "Frame", parent) {}

std::span<const ControlProperty> CFrame::PropertyTable() {
    return kFrameProperties;
}

} // namespace mavik
