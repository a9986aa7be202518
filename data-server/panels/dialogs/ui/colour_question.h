// The colour question of the render dialogs: Qt's colour dialog, modal with the event loop
// running, seeded with the sixteen custom colours the caller keeps and handing them back changed.
#pragma once

#include <data-server/panels/dialogs/render_properties_dialog.h>

#include <cstdint>
#include <optional>

class QWidget;

namespace ostra {

// The chosen colour (0x00BBGGRR), none after Cancel; `customs` holds the dialog's custom colours
// afterwards either way.
std::optional<std::uint32_t> AskColourWithCustoms(QWidget* parent, std::uint32_t initial,
                                                  CustomColours& customs);

} // namespace ostra
