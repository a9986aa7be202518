// The wheel set-ups the start form runs: InitAllFilters for a scanning system, InitFCSFilters
// for a system with a correlation unit and no scanning unit. Each binds the system's wheels to
// the wheel selectors, fills the per-selector lists and the offered lists, and shows the current
// emission-filter selector; each traps its own errors.
#pragma once

namespace filterdb {

class FilterControlPresenter;

class WheelSetup {
public:
    virtual ~WheelSetup() = default;
    virtual void InitAllFilters(FilterControlPresenter& form) = 0;
    virtual void InitFCSFilters(FilterControlPresenter& form) = 0;
};

// Binds no wheel: every selector unbound and disabled, the rows of the current selector shown
// empty.
class StandInWheelSetup : public WheelSetup {
public:
    void InitAllFilters(FilterControlPresenter& form) override;
    void InitFCSFilters(FilterControlPresenter& form) override;
};

} // namespace filterdb
