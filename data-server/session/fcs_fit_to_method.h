// The fit settings of one correlation curve written back into a correlation method: the curve's
// design fit parameters (what the user set up for its fit) become the start values, types and
// fit range of the method's correlation with the same channels.
#pragma once

#include <cstdint>

namespace ostra {

class CFcsDataContainer;
class CFcsMeasureParameters;

// Copies the components, the diffusion times, fractions, number of particles, structure
// parameter, triplet fraction and lifetime with their types, and the skipped channels of curve
// (`index`, `repeat`) of `container` into the first correlation of `method` whose channels A
// and B are the curve's. Reported and FALSE without a method or container (32882) and when the
// method has no such correlation (32883); the triplet flag, start values and state stay.
bool WriteFitParametersToMethod(CFcsMeasureParameters* method, CFcsDataContainer* container,
                                std::int32_t index, std::int32_t repeat);

} // namespace ostra
