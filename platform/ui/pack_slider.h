// The slider of the control pack: a double value on a range, with steps, a resolution and
// three events (see the signals).
#pragma once

#include <platform/ui/ole_color.h>

#include <QWidget>

#include <vector>

class QSlider;

namespace platform {

// Invariants: min() <= value() <= max() once the range is set (a range given with its ends
// swapped is used the right way round); the thumb stands at the value rounded to the
// resolution; values chosen by a person are multiples of the resolution from min().
class PackSlider : public QWidget {
    Q_OBJECT
public:
    explicit PackSlider(QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Clamped to the range. Fires valueChanged once when the value actually changes.
    void setValue(double value);
    double min() const { return m_min; }
    void setMin(double min);
    double max() const { return m_max; }
    void setMax(double max);
    // Steps of the arrow keys and of Page Up/Down or a click beside the thumb, in value units.
    double smallStep() const { return m_smallStep; }
    void setSmallStep(double step);
    double largeStep() const { return m_largeStep; }
    void setLargeStep(double step);
    // The smallest change a person can make; values <= 0 are refused (kept as they were).
    double resolution() const { return m_resolution; }
    void setResolution(double resolution);
    // Factor for showing the value (the tooltip shows value x scale).
    double displayScale() const { return m_displayScale; }
    void setDisplayScale(double scale);
    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);
    OleColor foreColor() const { return platform::foreColor(*this); }
    void setForeColor(OleColor color) { platform::setForeColor(*this, color); }

    // Drives the slider as a person would (for tests and keyboard shortcuts).
    void simulateDrag(const std::vector<double>& values);

signals:
    // Change: the value changed, from code, by a step, or at the end of a drag (once, with the
    // final value, when it differs from the value the drag began at).
    void valueChanged(double value);
    // Scroll: the thumb is being dragged; the value is already updated.
    void scrolled(double value);
    // Click: a person ended an action on the slider (let go of the thumb, or stepped it with
    // the keys or a click beside the thumb). Never fired by changes from code.
    void clicked();

private:
    int positionOf(double value) const;
    double valueAt(int position) const;
    void syncThumb();
    void applyRange();
    void changeTo(double value);
    void onActionTriggered(int action);
    void onSliderMoved(int position);
    void onSliderPressed();
    void onSliderReleased();

    QSlider* m_slider;
    double m_value = 0;
    double m_min = 0;
    double m_max = 10;
    double m_smallStep = 1;
    double m_largeStep = 5;
    double m_resolution = 1;
    double m_displayScale = 1;
    double m_dragStart = 0;
    bool m_syncing = false; // the thumb is being moved to match m_value: not a person's action
};

} // namespace platform
