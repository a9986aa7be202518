// The two columns of the topography profile table: Distance and z.
#pragma once

#include <data-server/analysis/topography/topography_profile.h>

namespace ostra {

class CTableRenderer;

// Distance 0, step, … and the heights, both in micrometres with the profile's decimals. False
// when memory runs out (reported, quietly when asked); the columns added so far stay.
bool AddProfileTableColumns(CTableRenderer& table, const TopographyProfile& profile, bool quiet);

} // namespace ostra
