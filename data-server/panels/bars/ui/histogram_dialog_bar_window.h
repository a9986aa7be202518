// CHistogramDialogBarWindow: the histogram bar's window over its state: the options, tools,
// threshold-colour and channel strips with the line-width and colour drop-downs, the step and
// threshold fields with their vertical sliders bound to the state's values, the labels and the
// result lines; in the scatter mode the source and masked-pixel lists with their colour swatches
// and the mask-complement strip. The state is the truth: the window copies its buttons, ranges and
// values after every change there, and hands clicks, drop-down choices and typed or slid values to
// it.
#pragma once

#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <array>
#include <string>

class QComboBox;
class QLineEdit;
class QSlider;

namespace ostra {

class CColorSelectCtrl;
class CKyrToolbarControl;

class CHistogramDialogBarWindow final : public CExtendedDialogBar {
public:
    explicit CHistogramDialogBarWindow(CHistogramDialogBar& state);
    ~CHistogramDialogBarWindow() override;

    // The strips, drop-downs, fields, sliders and bindings; false at the first that fails.
    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    QSize CalcLayoutSize(int width, int height) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CHistogramDialogBar& State() const { return m_state; }
    CKyrToolbarControl* StripWindow(HistogramStrip strip) const {
        return m_strips[static_cast<std::size_t>(strip)];
    }
    QLineEdit* Edit(std::int32_t id) const;
    QSlider* Slider(std::int32_t id) const;
    // By control id: the lists 1239, 1240, 1241 and the swatches 1242, 1243, 1244.
    QComboBox* List(std::int32_t id) const;
    CColorSelectCtrl* Swatch(std::int32_t id) const;
    // The open drop-down of one of the three colour buttons, null when none is open; the
    // document routes the keyboard to it.
    QWidget* GetOpenColorPopup() const;
    // The rectangle of the result lines in the bar.
    QRect ResultRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool CreateStrips();
    bool CreatePopups();
    bool CreateFields();
    bool CreateScatterControls();
    bool MeasureScatterControls(HistogramBarSizes& sizes);
    bool Measure();
    void Sync();
    void Place();

    CHistogramDialogBar& m_state;
    std::array<CKyrToolbarControl*, 6> m_strips{}; // children of the bar
    // Title, "Threshold", "Step ", "Low", "High", "Source 1", "Source 2", "Mask".
    std::array<std::string, 8> m_labels;
    std::array<QComboBox*, 3> m_lists{};           // sources 1 and 2, masked pixels
    std::array<CColorSelectCtrl*, 3> m_swatches{}; // source 1, source 2, mask
    HistogramBarLayout m_placed;                   // the layout of the window's own size
    int m_layoutsSeen = 0;
    std::int32_t m_levelsApplied = 0;
    bool m_syncing = false;
};

} // namespace ostra
