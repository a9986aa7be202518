// CPrintBar: the tool bar at the right edge of a print window: the title "Print", a column of
// buttons (Paste, Delete, Print, Setup, Landsc., Portrait), the selected item's scale on an
// upright slider and a read-only edit. Its commands go to the frame it serves; a change of the
// scale reaches it as command 9397.
#pragma once

#include <data-server/printing/page/print_bar_layout.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <memory>

class QLineEdit;
class QSlider;

namespace ostra {

class CKyrToolbarControl;

class CPrintBar final : public CExtendedDialogBar {
public:
    CPrintBar();
    ~CPrintBar() override;

    // Makes the bar under `frame`, its strip, slider and edit, binds the scale to them and
    // measures them; false when any of it fails.
    bool CreateStrips(QWidget* frame, std::uint32_t style, unsigned barId);
    // Adds the buttons; false at the first that fails.
    bool FillStrips();

    QSize CalcLayoutSize(int width, int height) override;

    // Stores the scale and shows it, clamped to 0.25 ... 10.0, on slider and edit.
    bool SetScale(double scale);
    double GetScale() const { return m_scale; }
    void EnableScale(bool enable);
    bool IsScaleEnabled() const { return m_scaleEnabled; }
    void EnableOrientation(bool enable);
    void EnablePaste(bool enable);
    void EnableDelete(bool enable);
    // Checks Landsc. (true) or Portrait; the radio group releases the other.
    void SetLandscape(bool landscape);
    bool IsLandscape() const;

    CKyrToolbarControl& Strip() { return *m_strip; }
    QSlider* Slider() const { return m_slider; }
    QLineEdit* Edit() const { return m_edit; }
    const PrintBarLayout& Layout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class QuarterSteps final : public PositionMapping {
    public:
        double PositionToValue(unsigned controlId, double position) const override;
        double ValueToPosition(unsigned controlId, double value) const override;
    };

    QuarterSteps m_steps;
    std::unique_ptr<CKyrToolbarControl> m_strip;
    QSlider* m_slider = nullptr;
    QLineEdit* m_edit = nullptr;
    double m_scale = 1.0;
    bool m_scaleEnabled = false;
    PrintBarSizes m_sizes;
    PrintBarLayout m_layout;
};

} // namespace ostra
