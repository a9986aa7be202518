// The start form's controls as designed.
#include <tools/filter/filter_control_view.h>

namespace filterdb {

FilterControlView::FilterControlView() {
    browse.caption = "Browse";
    close.caption = "Close";
    cmdFile.caption = "ExcelFile";
    cmdFile.visible = false;
    cmdFile.enabled = false;
    for (int n = 0; n < kModeCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        rbMode[i].caption = std::string(kModeCaptions[i]);
        // The other frames wait beside the first, out of the form's width, until a mode shows
        // them where the first one sits.
        modeFrame[i] = {n == 0, design::kFrameLeft + n * (design::kFrameWidth + 240),
                        design::kFrameTop};
        cmdEdit[i].caption = "Edit Filter List";
        cmdStore[i].caption = "Store";
    }
    cmdEdit[0].enabled = false;
    cmdStore[0].enabled = false;
    for (int s = 0; s < kSelectorCount; ++s) {
        RadioState& selector = cmdNr[static_cast<std::size_t>(s)];
        selector.caption = std::string(Selector(s).caption);
        selector.visible = !Selector(s).hiddenInDesign;
    }
    // Each frame's first wheel is the selected one of its group, as the current selectors start.
    cmdNr[0].value = true;
    cmdNr[5].value = true;
    cmdNr[9].value = true;
    config[0].visible = false;
    // Rows show once a wheel is shown.
    for (PositionRow& row : rows) {
        row.visible = false;
        row.filter.enabled = false;
        row.code.enabled = false;
    }
}

} // namespace filterdb
