// The correlation print bar's strip and its two profile values.
#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>

#include <data-server/core/profile.h>

#include <array>

namespace ostra {

namespace {

using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kStatic;
// Describes the print bar as one strip of push and radio buttons and links the report type and
// print selection buttons to small numbers in the profile. FillStrips turns the stored numbers
// into checked buttons, and OnBarCommand turns a clicked report type back into its number. Both
// use the position in kReportTypes as the stored value, so reordering that array would change the
// meaning of values already stored.
constexpr std::uint32_t kFcsPrintDialogBarOn = ButtonState::kEnabled;

// The first column must agree with the ids in FcsPrintButton, by which the rest of the class finds
// its buttons. The static entries separate printing, orientation, report type and selection.
constexpr std::array<BarButtonSpec, 13> kFcsPrintDialogBarButtons{{
    {1207, 2010, nullptr, 6086, kPush, kFcsPrintDialogBarOn},
    {1208, 2011, nullptr, 6087, kPush, kFcsPrintDialogBarOn},
    {0, 0, nullptr, 0, kStatic, 0},
    {1291, 1293, nullptr, 6167, kRadio, kFcsPrintDialogBarOn},
    {1292, 1294, nullptr, 6168, kRadio, kFcsPrintDialogBarOn},
    {0, 0, nullptr, 0, kStatic, 0},
    {1461, 1463, nullptr, 6248, kRadio, kFcsPrintDialogBarOn},
    {1459, 1462, nullptr, 6247, kRadio, kFcsPrintDialogBarOn},
    {1460, 1464, nullptr, 6246, kRadio, kFcsPrintDialogBarOn},
    {0, 0, nullptr, 0, kStatic, 0},
    {1547, 1550, nullptr, 6282, kRadio, kFcsPrintDialogBarOn},
    {1548, 1551, nullptr, 6283, kRadio, kFcsPrintDialogBarOn},
    {1549, 1552, nullptr, 6284, kRadio, kFcsPrintDialogBarOn},
}};

// The buttons of the values 0, 1 and 2.
constexpr std::array<std::int32_t, 3> kReportTypes{
    FcsPrintButton::kCompressed, FcsPrintButton::kStandard, FcsPrintButton::kFull};
constexpr std::array<std::int32_t, 3> kSelections{FcsPrintButton::kAll, FcsPrintButton::kSelection,
                                                  FcsPrintButton::kCurrent};
constexpr int kGaps[] = {4};

} // namespace

CFcsPrintDialogBar::CFcsPrintDialogBar() {
    AddStrip(kFcsPrintDialogBarButtons);
}

bool CFcsPrintDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    // The limits 0 and 2 keep the stored number a valid index into the three-entry arrays below.
    const std::int32_t type = GetProfileLong(kSection, kReportTypeKey, 0, 0, 2);
    const std::int32_t selection = GetProfileLong(kSection, kSelectionKey, 0, 0, 2);
    (void)SetCheck(kReportTypes[std::size_t(type)], true);
    (void)SetCheck(kSelections[std::size_t(selection)], true);
    return true;
}

ControlSize CFcsPrintDialogBar::CalcLayout(int minWidth, int minHeight) {
    return LayOutColumn(minWidth, minHeight, kGaps);
}

void CFcsPrintDialogBar::OnBarCommand(std::int32_t id) {
    // The id of any other button matches no entry and writes nothing. Button 1460, the full
    // report, is at position 2 and writes 2.
    for (std::size_t value = 0; value < kReportTypes.size(); ++value)
        if (kReportTypes[value] == id)
            (void)WriteProfileLong(kSection, kReportTypeKey, std::int32_t(value));
}

void CFcsPrintDialogBar::EnableOrientation(bool enable) {
    (void)EnableButton(FcsPrintButton::kLandscape, enable);
    (void)EnableButton(FcsPrintButton::kPortrait, enable);
}

// Checks one button and does not uncheck the other, relying on the two being radio buttons of one
// group.
void CFcsPrintDialogBar::SetLandscape(bool landscape) {
    (void)SetCheck(landscape ? FcsPrintButton::kLandscape : FcsPrintButton::kPortrait, true);
}

} // namespace ostra
