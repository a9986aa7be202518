// The calculation dialogs' shared form parts.
#include <data-server/image-operations/dialogs/ui/calculation_form.h>

#include <set>
#include <utility>

namespace ostra::calculation_form {

using platform::kButtonClass;
using platform::kComboBoxClass;
using platform::kEditClass;
using platform::kStaticClass;
using platform::kTrackbarClass;
using platform::kUpDownClass;

// Collects the controls of a dialog form as template items and registers finished templates by id.
// A form starts with its title and the shared width; the recording groups are stacked from the
// top, and the y they return is where the caller goes on placing controls. The preview group and
// the buttons come last, because that step sets the form's height from the y it reached. A form
// that leaves that step out has to set its height itself.
Form::Form(std::string title) {
    t.title = std::move(title);
    t.cx = kFormWidth;
}

// The id is stored as int, so the unsigned(-1) given to captions that are never addressed becomes
// -1.
void Form::Add(const char* windowClass, const std::string& title, unsigned id, int x, int y, int cx,
               int cy, std::uint32_t style) {
    t.items.push_back({windowClass, title, int(id), x, y, cx, cy, style, 0, {}});
}

// A missing box leaves no gap. With one source and a destination and y = 6, the groups start at 6
// and 64 and the result is 122.
int Form::AddRecordingGroups(const CCalculationDialog& dialog, int y) {
    const bool has[3] = {dialog.HasFirstSource, dialog.HasSecondSource, dialog.HasDestination};
    const char* titles[3] = {
        dialog.HasSecondSource ? "Source 1 :" : "Source :", "Source 2 :", "Destination :"};
    // The ids go by the box's role, not by its position on the form: the destination uses index 2
    // even when there is no second source.
    for (std::size_t g = 0; g < 3; ++g) {
        if (!has[g])
            continue;
        // The frame lacks WS_VISIBLE, so it starts hidden, unlike the controls placed inside it.
        Add(kStaticClass, "", 9540 + unsigned(g), 4, y, kGroupWidth, 54, platform::WS_CHILD);
        Add(kStaticClass, titles[g], unsigned(-1), 10, y + 4, 60, 10, kVisible);
        // Room for the texts in the program's own fonts, which run wider than the units assume.
        Add(kComboBoxClass, "", Id::kRecordingBoxes[g], 10, y + 14, 180, 52, kTab);
        Add(kStaticClass, "Channel :", Id::kChannelLabels[g], 194, y + 16, 42, 10, kVisible);
        Add(kComboBoxClass, "", Id::kChannelBoxes[g], 238, y + 14, 60, 12, kTab);
        Add(kButtonClass, "Click into window", Id::kPickButtons[g], 302, y + 13, 82, 14, kTab);
        if (g == 2) {
            Add(kButtonClass, "New 8-bit", Id::kNew8Bit, 238, y + 32, 60, 14, kTab);
            Add(kButtonClass, "New 12-bit", Id::kNew12Bit, 302, y + 32, 64, 14, kTab);
        }
        // The frame's height of 54 and a gap of 4.
        y += 58;
    }
    return y;
}

void Form::AddPreviewAndButtons(int y, bool modeless, bool preview, bool help) {
    if (modeless && preview) {
        Add(kStaticClass, " Preview", 9544, 4, y, kGroupWidth, 48, platform::WS_CHILD);
        Add(kButtonClass, "&Preview", Id::kPreview, 10, y + 8, 60, 12,
            kTab | platform::BS_AUTOCHECKBOX);
        Add(kStaticClass, "Z :", Id::kPlaneLabel, 80, y + 10, 28, 10, kVisible);
        Add(kTrackbarClass, "", Id::kPlaneSlider, 110, y + 8, 190, 14, kTab);
        Add(kEditClass, "", Id::kPlaneEdit, 304, y + 9, 30, 13, kTab);
        Add(kUpDownClass, "", Id::kPlaneSpin, 334, y + 9, 10, 13, kVisible);
        Add(kStaticClass, "Time :", Id::kTimeLabel, 80, y + 28, 28, 10, kVisible);
        Add(kTrackbarClass, "", Id::kTimeSlider, 110, y + 26, 190, 14, kTab);
        Add(kEditClass, "", Id::kTimeEdit, 304, y + 27, 30, 13, kTab);
        Add(kUpDownClass, "", Id::kTimeSpin, 334, y + 27, 10, 13, kVisible);
        // The preview group's height of 48 and a gap of 4; without the group the buttons move up
        // to the y passed in.
        y += 52;
    }
    if (modeless) {
        Add(kButtonClass, "&Close", Id::kClose, 262, y, 60, 16, kTab);
        Add(kButtonClass, "&Apply", Id::kApply, 326, y, 60, 16, kTab | platform::BS_DEFPUSHBUTTON);
    } else {
        // The row ends at the same right edge either way: OK, Cancel and Help stand at 198, 262
        // and 326, or OK and Cancel alone at 262 and 326.
        const int first = help ? 198 : 262;
        Add(kButtonClass, "&OK", Id::kOk, first, y, 60, 16, kTab | platform::BS_DEFPUSHBUTTON);
        Add(kButtonClass, "&Cancel", Id::kCancel, first + 64, y, 60, 16, kTab);
        if (help)
            Add(kButtonClass, "&Help", Id::kHelp, 326, y, 60, 16, kTab);
    }
    // The button height of 16 and a margin of 6 below.
    t.cy = y + 22;
}

int RegisterOnce(int id, const std::function<platform::DialogTemplate()>& make) {
    static std::set<int> registered;
    // insert reports true only for a new id, so make is not even called for a known one.
    if (registered.insert(id).second)
        platform::registerDialogTemplate(id, make());
    return id;
}

} // namespace ostra::calculation_form
