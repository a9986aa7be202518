// The wheel set-ups the start form runs: InitAllFilters for a scanning system (18 selectors) and
// InitFCSFilters for a system with a correlation unit and no scanning unit (13 selectors). A
// set-up sorts the wheels of "Available FilterSets" into kinds and binds them to the wheel
// selectors, enables the mode selectors, reads every bound wheel's stored placement and the
// catalogue type of each placed filter, adds every placed filter to "Favourite Filters"
// (creating the table when it is missing), builds the seven offered lists and shows the current
// emission-filter selector.
//
// Both run one implementation of these steps; the options below are where they differ. A
// run-time error ends a set-up silently where it stands (controls and lists as far as reached,
// the caller going on as after a normal return); InitAllFilters stops the program, with a
// message, on a stand without motorised filter wheels in user mode and on a placed filter the
// catalogue lacks.
//
// The walks of the tables are done with maps over one read of each table; their results are
// those of walking the tables from the first record for each look-up.
#pragma once

#include <optional>
#include <string_view>

namespace filterdb {

class FilterControlPresenter;

class WheelSetup {
public:
    virtual ~WheelSetup() = default;
    virtual void InitAllFilters(FilterControlPresenter& form) = 0;
    virtual void InitFCSFilters(FilterControlPresenter& form) = 0;
};

class ConfiguredWheelSetup : public WheelSetup {
public:
    void InitAllFilters(FilterControlPresenter& form) override;
    void InitFCSFilters(FilterControlPresenter& form) override;
};

// The wheel number of a name: the smallest positive whole number whose decimal text occurs in
// it ("EF2" 2, "FW12" 1); none when it holds no digit but 0. (The smallest such number is its
// smallest digit other than 0, so no search up to 32767 is needed.)
std::optional<int> WheelNumber(std::string_view name);

} // namespace filterdb
