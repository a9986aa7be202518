// What the objective revolver asks of the collimator family: reloading the optimisation data,
// which are kept per objective, once the revolver's objectives were read again.
#pragma once

namespace mavik {

// Implemented by the collection of "Mavik Collimators".
class IRevolverCollimators {
public:
    virtual ~IRevolverCollimators() = default;
    virtual void ReloadOptimisationData() = 0;
};

} // namespace mavik
