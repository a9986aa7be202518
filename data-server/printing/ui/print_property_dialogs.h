// CPrintPropertyDialogs: the print settings' editors on the program's windows: a popup menu of
// the slots, the two enlargement dialogs, the colour dialog and the font dialog, each run modally
// with the program's other windows disabled. Without a person at the screen the menu and every
// dialog take their preset answer (a menu's answer is the chosen label id, none: 0) and are
// logged.
#pragma once

#include <data-server/printing/print_property_editors.h>

namespace ostra {

class CPrintPropertyDialogs : public IPrintPropertyEditors {
public:
    std::int32_t TrackMenu(QWidget* owner, std::int32_t screenX, std::int32_t screenY,
                           std::string_view setName,
                           std::span<const PrintPropertyMenuItem> items) override;
    bool EditFactor(QWidget* owner, PrintFactorKind kind, double& factor) override;
    bool EditColor(QWidget* owner, std::uint32_t& color) override;
    bool EditFont(QWidget* owner, LOGFONT& font) override;
};

} // namespace ostra
