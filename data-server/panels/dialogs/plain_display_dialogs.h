// The display dialogs of an image window besides the animation dialog, with the state the views
// use so far; the lookup-table editor, the palette editor and the topography thresholds have
// files of their own, included here for the views.
#pragma once

#include <data-server/panels/dialogs/display_dialog.h>
#include <data-server/panels/dialogs/lut_editor_dialog.h>
#include <data-server/panels/dialogs/palette_editor_dialog.h>
#include <data-server/panels/dialogs/topography_threshold_dialog.h>

#include <string>

namespace ostra {

class CRenderPropertiesDialog final : public CDisplayDialog {
public:
    static constexpr std::int32_t kTopOffset = 100;
    CRenderPropertiesDialog() : CDisplayDialog(kTopOffset) {}
};

class CRenderThresholdDialog final : public CDisplayDialog {};
class CRenderSeriesDialog final : public CDisplayDialog {};
class CRenderDefineDialog final : public CDisplayDialog {};

} // namespace ostra
