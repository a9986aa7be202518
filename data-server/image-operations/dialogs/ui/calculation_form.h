// The forms of the calculation dialogs, described in code: the recording groups of the boxes a
// dialog has, stacked from the top, the preview group of the modeless form and the buttons of
// either form, with the control ids the windows share.
#pragma once

#include <data-server/image-operations/dialogs/calculation_dialog.h>

#include <platform/ui/dialog_template.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace ostra::calculation_form {

namespace Id {
constexpr std::array<unsigned, 3> kRecordingBoxes = {9208, 9209, 9210};
constexpr std::array<unsigned, 3> kChannelBoxes = {9211, 9212, 9213};
constexpr std::array<unsigned, 3> kChannelLabels = {9205, 9206, 9207};
constexpr std::array<unsigned, 3> kPickButtons = {9285, 9286, 9287};
constexpr unsigned kNew8Bit = 9105;
constexpr unsigned kNew12Bit = 9113;
constexpr unsigned kPreview = 9358;
constexpr unsigned kPlaneLabel = 1947, kPlaneSlider = 1948, kPlaneEdit = 1949, kPlaneSpin = 1950;
constexpr unsigned kTimeLabel = 9399, kTimeSlider = 1951, kTimeEdit = 9397, kTimeSpin = 9127;
constexpr unsigned kClose = 8, kApply = 3, kOk = 1, kCancel = 2, kHelp = 9392;
} // namespace Id

constexpr std::uint32_t kVisible = platform::WS_CHILD | platform::WS_VISIBLE;
constexpr std::uint32_t kTab = kVisible | platform::WS_TABSTOP;
// The width of a group frame and of the form around it.
constexpr int kGroupWidth = 384;
constexpr int kFormWidth = 392;

class Form {
public:
    explicit Form(std::string title);
    void Add(const char* windowClass, const std::string& title, unsigned id, int x, int y, int cx,
             int cy, std::uint32_t style);
    // The groups of the dialog's recording boxes from `y` down: each a box with its thumbnail,
    // its channel and its pick, the destination with "New 8-bit" and "New 12-bit". Returns the
    // y below them.
    int AddRecordingGroups(const CCalculationDialog& dialog, int y = 6);
    // From `y` down: the preview group when the modeless form previews, then the buttons
    // (Close and Apply modeless; OK, Cancel and, when `help`, Help modal). Sets the height.
    void AddPreviewAndButtons(int y, bool modeless, bool preview, bool help);

    platform::DialogTemplate t;
};

// Registers the form `id` on the first call (`make` describes it); returns `id`.
int RegisterOnce(int id, const std::function<platform::DialogTemplate()>& make);

} // namespace ostra::calculation_form
