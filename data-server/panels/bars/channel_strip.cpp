// The channel buttons of the analysis bars.
#include <data-server/panels/bars/channel_strip.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/bars/dialog_bar_with_pipes.h>

namespace ostra {

// The list is emptied before anything can fail, and a name that cannot be read leaves the earlier
// ones in it. The contents are complete only when the result is true.
bool ReadChannelButtonNames(CImagePipe& pipe, std::uint32_t count, std::deque<std::string>& names) {
    names.clear();
    if (count < 2)
        return true;
    CChannelColorTable* table = nullptr;
    if (!pipe.GetChannelColorTable(table) || !table)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        CSafeString name;
        if (!table->GetChannelName(name, std::int32_t(i)))
            return false;
        names.emplace_back(name.GetString());
    }
    return true;
}

// Buttons are appended in channel order and share one command id, so the id alone does not tell
// which channel was pressed. The old buttons go first, so repeated calls do not add up.
void FillChannelStrip(ToolbarStripModel& strip, std::int32_t commandId,
                      const std::deque<std::string>& names) {
    strip.RemoveAll();
    for (const std::string& name : names)
        strip.Append(std::make_unique<CBarButton>(BarButtonSpec{
            commandId, 0, name.c_str(), 0, ButtonStyle::kRadio, ButtonState::kEnabled}));
}

} // namespace ostra
