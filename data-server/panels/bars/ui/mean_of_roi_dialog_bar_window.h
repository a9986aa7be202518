// CMeanOfRoiDialogBarWindow: the window of the mean-of-ROIs bar over its state: the strips, the
// list box of region lists under "ROI Lists", the five region rows (check box, type picture,
// position and size) with their scroll bar, the threshold fields and sliders, the colour and
// width pickers, and the labels. The state decides; the window shows it and hands it the user's
// actions. The save question and the list name are asked with the program's boxes.
#pragma once

#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <QPointer>

class QCheckBox;
class QListWidget;
class QScrollBar;

namespace ostra {

class CColorPaletteWindow;
class CDropDownPicker;
class CLineWidthPicker;
class CRoiColorPicker;

class CMeanOfRoiDialogBarWindow : public CDialogBarWithPipesWindow, protected IRoiListPrompts {
public:
    // The swatch on the region colour button and those on the threshold colour buttons.
    static constexpr int kRoiSwatchWidth = 35;
    static constexpr int kRoiSwatchHeight = 50;
    static constexpr int kThresholdSwatchWidth = 20;
    static constexpr int kThresholdSwatchHeight = 10;

    explicit CMeanOfRoiDialogBarWindow(CMeanOfRoiDialogBar& state);
    ~CMeanOfRoiDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QSize CalcLayoutSize(int width, int height) override;

    CMeanOfRoiDialogBar& Bar() const { return m_bar; }
    QListWidget* ListBox() const;
    QCheckBox* RowCheck(int row) const;
    QScrollBar* RowScrollBar() const;
    // The picture the button shows now.
    QImage ButtonPicture(std::int32_t id) const;
    // The picker open for the button (1041, 1047, 1048, 1049); null when none is.
    CDropDownPicker* OpenPicker(std::int32_t buttonId) const;
    // The text shown in number cell `column` (0 … 3) of visible row `row`; " " when none.
    std::string CellText(int row, int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;
    int AskSaveModifiedList() override;
    bool AskListName(std::string& name) override;

private:
    bool CreateControls();
    void Measure();
    void PlaceControls();
    void ShowRows();
    void ShowLists();
    void ShowThresholds();
    void ShowPictures();
    void OpenPickerFor(std::int32_t buttonId);
    void OnPickerAnswer(std::int32_t buttonId);
    QRect ButtonScreenRect(std::int32_t buttonId) const;
    CKyrToolbarControl* StripOfButton(std::int32_t id) const;

    CMeanOfRoiDialogBar& m_bar;
    QPointer<CLineWidthPicker> m_widthPicker;
    QPointer<CRoiColorPicker> m_roiColorPicker;
    QPointer<CColorPaletteWindow> m_lowColorPicker;
    QPointer<CColorPaletteWindow> m_highColorPicker;
    std::vector<std::string> m_shownItems;
    int m_thresholdRevision = -1;
    std::int32_t m_shownWidth = 0;
    std::int32_t m_shownRoiColor = 0;
    std::uint32_t m_shownLow = 0, m_shownHigh = 0;
    bool m_picturesShown = false;
    bool m_updating = false;
};

} // namespace ostra
