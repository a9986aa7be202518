// The busy indicator of the panels: a one-panel status bar that shows the ready picture and
// "ready", or the busy picture and "busy", from the shell's picture store; or the picture beside
// a fixed text.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <QFrame>

class QLabel;

namespace kyr710 {

inline constexpr const char* kReadyText = "ready";
inline constexpr const char* kBusyText = "busy";

class BusyIndicator : public QFrame {
public:
    BusyIndicator(QWidget* parent, const char* name, int left, int top, int width);
    void Show(BusyState state);
    // A text shown whatever the state, beside its picture ("IsADC").
    void SetFixedText(const char* text);
    BusyState Shown() const { return m_state; }
    QString Text() const;

private:
    QLabel* m_picture;
    QLabel* m_text;
    BusyState m_state = BusyState::Unknown;
    const char* m_fixedText = nullptr;
};

} // namespace kyr710
