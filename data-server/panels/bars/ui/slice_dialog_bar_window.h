// CSliceDialogBarWindow: the slice bar's window: the "z" and "Time" columns, each a slider (the
// first position at the top) over a read-only field showing position/maximum, laid out only for
// a column whose range is not empty. The bar keeps its ranges and positions without the window;
// the window takes them on creation.
#pragma once

#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <string>

class QLabel;
class QSlider;

namespace ostra {

class CSliceDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CSliceDialogBarWindow(CSliceDialogBar& bar);
    ~CSliceDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    QSlider* TimeSlider() const { return m_timeSlider; }
    QSlider* PlaneSlider() const { return m_planeSlider; }
    QLabel* TimeField() const { return m_timeField; }
    QLabel* PlaneField() const { return m_planeField; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    void ShowColumn(const CSliceDialogBar::Column& column, QSlider& slider, QLabel& field);

    CSliceDialogBar& m_bar;
    QSlider* m_timeSlider = nullptr;
    QSlider* m_planeSlider = nullptr;
    QLabel* m_timeField = nullptr;
    QLabel* m_planeField = nullptr;
    std::string m_planeLabel;
    std::string m_timeLabel;
};

} // namespace ostra
