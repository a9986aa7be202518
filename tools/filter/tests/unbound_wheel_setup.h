// A wheel set-up that binds no wheel: every selector unbound and disabled, the rows of the
// current emission-filter selector refilled and hidden. Tests of the start-up and the benchmark's
// baseline of it use it to see the start form without the wheels.
#pragma once

#include <tools/filter/filter_control_presenter.h>
#include <tools/filter/wheel_setup.h>

namespace filterdb::testing {

class UnboundWheelSetup : public WheelSetup {
public:
    void InitAllFilters(FilterControlPresenter& form) override {
        BindNothing(form, kSelectorCount);
    }
    void InitFCSFilters(FilterControlPresenter& form) override { BindNothing(form, 13); }

private:
    static void BindNothing(FilterControlPresenter& form, int selectors) {
        FilterControlView& view = form.Controls();
        for (int s = 0; s < selectors; ++s)
            view.cmdNr[static_cast<std::size_t>(s)].enabled = false;
        WheelLists& lists = form.SelectorLists();
        lists.Clear();
        lists.WheelIDs.assign(static_cast<std::size_t>(selectors), std::string());
        lists.PlacedIDs.assign(static_cast<std::size_t>(selectors), std::nullopt);
        lists.PlacedTypes.assign(static_cast<std::size_t>(selectors), std::nullopt);
        form.CmdNr_Click(form.Module().CurrentSelector[0]);
    }
};

} // namespace filterdb::testing
