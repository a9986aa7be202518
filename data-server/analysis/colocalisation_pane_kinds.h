// The display kinds the colocalisation display's panes draw with: the masked image 0x50 and the
// scatter diagram 0x90, or 0x2051 and 0x2091 for recordings of one line per plane, as the
// painter's display-kind presets name them.
#pragma once

#include <cstdint>

namespace ostra {

// The preset (an index of DisplayKindPresets) of the pane's display kind; -1 when the table has
// none of that word.
int ColocalisationKindPreset(bool scatter, bool linePerPlane);

} // namespace ostra
