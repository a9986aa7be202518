// Every display dialog a recording's views reach, complete: the image windows' own and the 3-D
// window's render dialogs, which live with the 3-D renderer.
#pragma once

#include <data-server/graphics/volume/render_define_dialog.h>
#include <data-server/graphics/volume/render_series_dialog.h>
#include <data-server/graphics/volume/render_threshold_dialog.h>
#include <data-server/panels/dialogs/plain_display_dialogs.h>
