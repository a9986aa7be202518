// The typed message box's buttons, caption and icon by type.
#include <automation/macro-host/dialogs/info_box_style.h>

#include <platform/base/answers.h>

namespace kyr7vba {

namespace {

// One icon choice: the complete value of the masked icon bits and what the box shows for it.
struct IconRow {
    unsigned iconBits;
    std::string_view caption;
    int iconId;
};

constexpr IconRow kIconRows[] = {
    {platform::MB_ICONERROR, "Error", kErrorIconId},
    {platform::MB_ICONINFORMATION, "Information", kInformationIconId},
    {platform::MB_ICONWARNING, "Warning", kWarningIconId},
};

} // namespace

InfoBoxStyle StyleOfInfoBoxType(unsigned type) {
    // Starts as the fallback, so a type that matches nothing below keeps no buttons, the general
    // caption and the warning icon.
    InfoBoxStyle style{InfoBoxButtons::None, kInfoBoxCaption, kWarningIconId};
    switch (type & platform::MB_TYPEMASK) {
    case platform::MB_OK:
        style.buttons = InfoBoxButtons::Ok;
        break;
    case platform::MB_OKCANCEL:
        style.buttons = InfoBoxButtons::OkCancel;
        break;
    default:
        break;
    }
    for (const IconRow& row : kIconRows) {
        // Compares the whole masked field rather than testing bits: the warning value 0x30
        // contains the error bit 0x10 and would otherwise match both rows.
        if ((type & platform::MB_ICONMASK) == row.iconBits) {
            style.caption = row.caption;
            style.iconId = row.iconId;
        }
    }
    return style;
}

} // namespace kyr7vba
