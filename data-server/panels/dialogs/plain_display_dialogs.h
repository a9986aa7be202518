// The display dialogs of an image window besides the animation dialog, with the state the views
// use so far; the lookup-table editor, the palette editor, the render properties and the
// topography thresholds have files of their own, included here for the views.
#pragma once

#include <data-server/panels/dialogs/display_dialog.h>
#include <data-server/panels/dialogs/lut_editor_dialog.h>
#include <data-server/panels/dialogs/palette_editor_dialog.h>
#include <data-server/panels/dialogs/render_properties_dialog.h>
#include <data-server/panels/dialogs/topography_threshold_dialog.h>

namespace ostra {

class CRenderThresholdDialog final : public CDisplayDialog {};
class CRenderSeriesDialog final : public CDisplayDialog {};
class CRenderDefineDialog final : public CDisplayDialog {};

} // namespace ostra
