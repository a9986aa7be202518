// The data server's table of predefined channel colours for tests: the colours a test sets, a
// log of the entries asked for, and a colour dialog that runs what the test gives it (a change
// of the table, a nested click).
#pragma once

#include <data-server/interface/ole_predefined_channel_colors_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/hresult.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kyr7vba::test_support {

class FakeChannelColors : public platform::DispatchObject<FakeChannelColors> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using T = ostra::IOlePredefinedChannelColors;
        static const platform::DispatchMap map(
            "FakeChannelColors",
            {platform::bind<T::Count>([](FakeChannelColors& self) {
                 return static_cast<std::int32_t>(self.colors.size());
             }),
             platform::bindProperty<T::Value>(
                 [](FakeChannelColors& self, std::int32_t index) { return self.Value(index); },
                 [](FakeChannelColors& self, std::int32_t index, std::int32_t color) {
                     self.colors.at(std::size_t(index)) = color;
                 }),
             platform::bind<T::ColorDialogBox>([](FakeChannelColors& self) {
                 ++self.dialogRuns;
                 if (self.onColorDialog)
                     self.onColorDialog();
             })});
        return map;
    }

    std::int32_t Value(std::int32_t index) {
        asked.push_back(index);
        if (index < 0 || std::size_t(index) >= colors.size())
            throw platform::DispatchException(platform::DISP_E_BADINDEX, "no such colour");
        return colors[std::size_t(index)];
    }

    std::vector<std::int32_t> colors;
    std::vector<std::int32_t> asked;
    int dialogRuns = 0;
    std::function<void()> onColorDialog;
};

} // namespace kyr7vba::test_support
