// CXStatCtrl: a status lamp of the form: the lamp of its state (red, green, yellow) at the left,
// as high as the control, and its text beside it.
#pragma once

#include <pinhole/program/controls/small_controls.h>

#include <QWidget>

namespace irisett {

class CXStatCtrl : public QWidget {
public:
    explicit CXStatCtrl(QString text = {}, QWidget* parent = nullptr);

    // A new state changes the lamp at once; the present one repaints nothing.
    void SetState(std::int32_t state);
    std::int32_t GetState() const { return m_model.GetState(); }
    void SetText(const QString& text);
    QString Text() const { return m_text; }
    int Paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CXStatCtrlModel m_model;
    QString m_text;
    int m_paints = 0;
};

} // namespace irisett
