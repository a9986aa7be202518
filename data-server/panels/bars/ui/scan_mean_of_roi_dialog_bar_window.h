// CScanMeanOfRoiDialogBarWindow: the window of the scan mean-of-regions bar over its state: the
// strips, the five region rows with their check boxes and scroll bar (headers blank without
// regions), and the time-range and cycles fields with their spins, one pair shown at a time in
// the scaling row. The fields are bound to the state's values; the time range is shown in the
// options' time unit.
#pragma once

#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

class QCheckBox;
class QScrollBar;

namespace ostra {

class CScanMeanOfRoiDialogBarWindow : public CDialogBarWithPipesWindow {
public:
    explicit CScanMeanOfRoiDialogBarWindow(CScanMeanOfRoiDialogBar& state);
    ~CScanMeanOfRoiDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QSize CalcLayoutSize(int width, int height) override;

    CScanMeanOfRoiDialogBar& Bar() const { return m_bar; }
    QCheckBox* RowCheck(int row) const;
    QScrollBar* RowScrollBar() const;
    // Whether the control of the id is shown (and enabled).
    bool IsControlShown(std::int32_t id) const;
    // The text the time-range field shows.
    std::string TimeRangeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    bool CreateControls();
    void Measure();
    void PlaceControls();
    void UpdateControlStates();

    CScanMeanOfRoiDialogBar& m_bar;
    double m_shownFactor = 0;
    bool m_updating = false;
};

} // namespace ostra
