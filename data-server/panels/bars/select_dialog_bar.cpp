// The select bar's two strips.
#include <data-server/panels/bars/select_dialog_bar.h>

#include <array>

namespace ostra {

namespace {

using ButtonStyle::kPush;
using ButtonStyle::kToggle;

constexpr std::array<BarButtonSpec, 7> kFirstStrip{{
    {1003, 2004, "Chan", 6079, kToggle, 0},
    {1007, 2006, "Zoom", 6076, kToggle, 0},
    {1005, 2005, "Slice", 6077, kToggle, 0},
    {1002, 2003, "Overlay", 6080, kToggle, 0},
    {1000, 2001, "Contr", 6074, kPush, 0},
    {1008, 2007, "Palette", 6078, kPush, 0},
    {1001, 2002, "Anim", 6075, kPush, 0},
}};

constexpr std::array<BarButtonSpec, 5> kSecondStrip{{
    {1009, 2024, "Reuse", 6099, kPush, 0},
    {1010, 2074, "Crop", 6098, kToggle, 0},
    {1011, 2041, "Copy", 6088, kPush, 0},
    {1012, 2077, "Save", 6109, kPush, 0},
    {1013, 2078, "SaveAs", 6110, kPush, 0},
}};

} // namespace

CDialogBarSelectDialogBar::CDialogBarSelectDialogBar() {
    AddStrip(kFirstStrip);
    AddStrip(kSecondStrip);
}

} // namespace ostra
