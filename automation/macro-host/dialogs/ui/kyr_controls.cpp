// The slider's range and steps.
#include <automation/macro-host/dialogs/ui/kyr_controls.h>

namespace kyr7vba {

void CKyrBSliderCtrl::SetRange(double lower, double upper) {
    const double position = value();
    // Widen first so that neither bound is ever set past the other.
    setMin(std::min(lower, min()));
    setMax(upper);
    setMin(lower);
    setValue(position);
}

void CKyrBSliderCtrl::SetSteps(double fine, double small, double large) {
    setResolution(fine);
    setSmallStep(small);
    setLargeStep(large);
}

} // namespace kyr7vba
