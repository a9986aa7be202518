// CChannelColorPopupDialog: "Channel Color Selection", the modal palette of the data server's
// predefined channel colours: 23 disc buttons in rows of 6, 6, 6 and 5 (a press chooses the
// colour and ends with IDOK), "&Define" (the data server's colour dialog, then the discs drawn
// anew) and "&Close" (IDCANCEL). It opens at the requested top-left corner, moved back onto the
// screen where it would reach past an edge; without the data server's table it does not open.
#pragma once

#include <automation/macro-host/dialogs/channel_color_palette.h>
#include <automation/macro-host/dialogs/ui/kyr_modal_dialog.h>

#include <cstdint>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kPaletteCaption = "Channel Color Selection";
inline constexpr int kPaletteDefineId = 1119;
inline constexpr int kPaletteCloseId = 2;

class CChannelColorPopupDialog : public CKyrModalDialog {
public:
    CChannelColorPopupDialog(const IDialogServices& services, QWidget* owner);

    void SetPosition(std::int32_t x, std::int32_t y) { m_position = {x, y}; }
    // Valid after the run ended with IDOK.
    std::int32_t ChosenColor() const { return m_chosenColor; }
    bool Chosen() const { return m_chosen; }
    const CChannelColorPalette& Palette() const { return m_palette; }

protected:
    bool OnInitDialog() override;
    // The window's frame is known once it is shown: placed again with it.
    void showEvent(QShowEvent* event) override;

private:
    void KeepOnScreen();
    void DrawButtons();
    void Press(int index);

    const IDialogServices& m_services;
    CChannelColorPalette m_palette;
    PalettePosition m_position;
    std::int32_t m_chosenColor = 0;
    bool m_chosen = false;
    bool m_placed = false;
};

} // namespace kyr7vba
