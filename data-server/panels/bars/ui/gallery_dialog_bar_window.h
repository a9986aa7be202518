// CGalleryDialogBarWindow: the gallery bar's window: its strip, the "Data" picture of the checked
// kind, the label colour as a swatch on the colour button, and the colour palette that drops
// down from that button.
#pragma once

#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <QPointer>

namespace ostra {

class CColorPaletteWindow;

class CGalleryDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CGalleryDialogBarWindow(CGalleryDialogBar& bar);
    ~CGalleryDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    // The open colour palette; null when none.
    CColorPaletteWindow* ColorPopup() const;

protected:
    void OnStateChanged() override;

private:
    void OnLabelColorButton();
    void OnLabelColorChosen();

    CGalleryDialogBar& m_bar;
    QPointer<CColorPaletteWindow> m_popup;
    std::int32_t m_shownColor = -1;
    std::int32_t m_shownBitmap = 0;
};

} // namespace ostra
