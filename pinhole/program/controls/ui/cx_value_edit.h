// CXValueEdit: a value field of the form, read-only on the program's form, in dark red (mode 0:
// a text the placement table lacks) or black (mode 1) on grey. Typed characters pass its filter
// (none: refused with the beep); a right click shows only a box; gaining or losing the focus
// repaints it.
#pragma once

#include <pinhole/program/controls/small_controls.h>

#include <QLineEdit>

#include <memory>

namespace irisett {

class CXValueEdit : public QLineEdit {
public:
    explicit CXValueEdit(QWidget* parent = nullptr);

    void SetColorMode(std::int32_t mode);
    std::int32_t ColorMode() const { return m_mode; }
    // Takes the filter over, the one before going.
    void SetCharFilter(std::unique_ptr<CharFilter> filter);
    void SetValue(std::int32_t value);
    void SetValue(double value);
    void SetValue(const QString& text);
    // The beeps of refused characters.
    int Beeps() const { return m_beeps; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplyColours();

    std::unique_ptr<CharFilter> m_filter;
    std::int32_t m_mode = 1;
    int m_beeps = 0;
};

} // namespace irisett
