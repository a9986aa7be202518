// The stand-in set-up that binds no wheel.
#include <tools/filter/wheel_setup.h>

#include <tools/filter/filter_control_presenter.h>

namespace filterdb {
namespace {

void BindNothing(FilterControlPresenter& form, int selectors) {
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

} // namespace

void StandInWheelSetup::InitAllFilters(FilterControlPresenter& form) {
    BindNothing(form, kSelectorCount);
}

void StandInWheelSetup::InitFCSFilters(FilterControlPresenter& form) {
    BindNothing(form, 13);
}

} // namespace filterdb
