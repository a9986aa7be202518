// The display dialogs of an image window besides the animation dialog: the lookup-table editor,
// the palette editor, the render properties and the topography thresholds, included here for the
// views (the 3-D window's render dialogs live with the 3-D renderer).
#pragma once

#include <data-server/panels/dialogs/display_dialog.h>
#include <data-server/panels/dialogs/lut_editor_dialog.h>
#include <data-server/panels/dialogs/palette_editor_dialog.h>
#include <data-server/panels/dialogs/render_properties_dialog.h>
#include <data-server/panels/dialogs/topography_threshold_dialog.h>
