// The select bar's two strips.
#include <data-server/panels/bars/select_dialog_bar.h>

#include <array>

namespace ostra {

namespace {

using ButtonStyle::kPush;
using ButtonStyle::kToggle;

// Builds the select bar from two fixed button tables and stacks them in one column below the
// title. The ids must stay equal to the SelectBarButton constants, through which the class checks,
// shows and enables single buttons. The constructor's order decides which strip comes first, and
// kGaps holds one gap for each strip in that order.
constexpr std::array<BarButtonSpec, 7> kFirstStrip{{
    {1003, 2004, nullptr, 6079, kToggle, 0},
    {1007, 2006, nullptr, 6076, kToggle, 0},
    {1005, 2005, nullptr, 6077, kToggle, 0},
    {1002, 2003, nullptr, 6080, kToggle, 0},
    {1000, 2001, nullptr, 6074, kPush, 0},
    {1008, 2007, nullptr, 6078, kPush, 0},
    {1001, 2002, nullptr, 6075, kPush, 0},
}};

constexpr std::array<BarButtonSpec, 5> kSecondStrip{{
    {1009, 2024, nullptr, 6099, kPush, 0},
    {1010, 2074, nullptr, 6098, kToggle, 0},
    {1011, 2041, nullptr, 6088, kPush, 0},
    {1012, 2077, nullptr, 6109, kPush, 0},
    {1013, 2078, nullptr, 6110, kPush, 0},
}};

// Below the title; between the strips.
constexpr int kGaps[] = {4, 8};

} // namespace

CDialogBarSelectDialogBar::CDialogBarSelectDialogBar() {
    AddStrip(kFirstStrip);
    AddStrip(kSecondStrip);
}

// Sets no checks or enabled states, so the buttons keep state 0 from the tables.
bool CDialogBarSelectDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

ControlSize CDialogBarSelectDialogBar::CalcLayout(int minWidth, int minHeight) {
    return LayOutColumn(minWidth, minHeight, kGaps);
}

} // namespace ostra
