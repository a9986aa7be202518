// CColocalisationDialogBarWindow: the colocalisation bar's window: the result lines under the
// title, the two source lists and the mask-display list each with its colour swatch, the
// mask-complement, zoom and tool strips, and the labels.
#pragma once

#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

class QComboBox;

namespace ostra {

class CColorSelectCtrl;

class CColocalisationDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CColocalisationDialogBarWindow(CColocalisationDialogBar& bar);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    // By control id: 1239, 1240, 1241 and 1242, 1243, 1244; null for others.
    QComboBox* List(std::int32_t id) const;
    CColorSelectCtrl* Swatch(std::int32_t id) const;
    // The window of a colour list opened from a swatch; null when none.
    QWidget* GetOpenColorPopup() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    bool MeasureResults(ControlSize& size) const;

    CColocalisationDialogBar& m_bar;
    QComboBox* m_lists[3] = {};
    CColorSelectCtrl* m_swatches[3] = {};
    std::string m_labels[4]; // source 1, source 2, mask, zoom
    int m_lineHeight = 0;
};

} // namespace ostra
