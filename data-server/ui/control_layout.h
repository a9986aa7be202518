// Natural sizes of controls made at run time and the placing of them, for the layouts of dialog
// bars and views; and a control that hands its mouse input on to its parent.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <initializer_list>

class QComboBox;
class QSlider;
class QWidget;

namespace ostra {

// Sizes are rectangles (0, 0, width, height).
// The text's extent in the window's font plus 4 pixels each way.
bool MeasureStaticText(const QWidget* window, const char* text, QRect& rect);
// The widest and tallest of the items and the text, plus 28 in width and 9 in height.
bool MeasureComboBox(const QComboBox* combo, const char* text, QRect& rect);
// Width: columns x the width of "C"; height: rows x (its height + 1) + 1.
bool MeasureListBox(const QWidget* window, int columns, int rows, QRect& rect);
// The text (else the window's own) plus 20 in width, at least 15 high; 15 x 15 without text.
bool MeasureCheckBox(const QWidget* window, const char* text, QRect& rect);
bool GetSpinSize(const QWidget* window, QRect& rect);
bool GetSliderSizes(const QWidget* window, QRect* vertical, QRect* horizontal);
// The largest width or height of the rectangles (null entries end the list); 0 for none.
int GetMaxRectWidth(std::initializer_list<const QRect*> rects);
int GetMaxRectHeight(std::initializer_list<const QRect*> rects);

// Shows the control when asked (hidden for an empty rectangle or show == false) and moves it.
void PositionControl(QWidget* control, const QRect& rect, bool setVisibility, bool show);
// As PositionControl, and turns the slider vertical when the rectangle is taller than wide.
void PositionSlider(QSlider* slider, const QRect& rect, bool show);
// One pixel lower, with room below for the drop-down list, not beyond the desktop's bottom.
void PositionComboBox(QComboBox* combo, const QRect& rect);

// Makes the clicks and moves on a control reach its parent as well, in the parent's
// coordinates (the control handles them first).
class CMouseForwardingControl : public QObject {
public:
    explicit CMouseForwardingControl(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_control;
    bool m_forwarding = false;
};

} // namespace ostra
