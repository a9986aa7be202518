// The model correlation curve the offline instrument adds to every computed curve point, so
// that a measurement without a sample still shows a curve of typical shape.
#pragma once

#include <hardware-control/correlation/correlation_types.h>

namespace mavik {

// G(tau) = (1/N) x (1 + T/(1 - T) x e^(-tau/tauT))
//          x (f1 / ((1 + tau/tau1) x sqrt(1 + tau/(S^2 tau1)))
//             + f2 / ((1 + tau/tau2) x sqrt(1 + tau/(S^2 tau2)))),  tau2 = 0.000229968 s,
// with S, T, tauT, N, f1, tau1 and f2 chosen by the kind of correlation: cross, auto of
// channel 2, or auto of channel 1 (any other).
double modelCorrelationCurve(const FcsCorrelationRecord& correlation, double tau);

} // namespace mavik
