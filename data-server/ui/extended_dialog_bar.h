// The base of every data-server dialog bar (tool panel): its controls are made at run time and
// laid out by the derived bar for the size it is given; their commands reach the bar's owner.
#pragma once

#include <data-server/ui/binding_host.h>
#include <data-server/ui/dialog_control_manager.h>

#include <QSize>
#include <QWidget>

#include <cstdint>

namespace ostra {

// Layout modes of CalcDynamicLayout.
constexpr std::uint32_t LM_HORZ = 0x02;
constexpr std::uint32_t LM_HORZDOCK = 0x08;
constexpr std::uint32_t LM_VERTDOCK = 0x10;

// A docked bar may be cut at its foot by a low frame, down to this height.
inline constexpr int kDockedBarMinimumHeight = 40;

class CExtendedDialogBar : public QWidget, public BindingHost {
    Q_OBJECT
public:
    CExtendedDialogBar();
    ~CExtendedDialogBar() override;

    virtual void OnBoundVScroll(QWidget* control);
    virtual void OnBoundHScroll(QWidget* control);
    // Lays the run-time controls out for at least (width, height) and returns the bar's size.
    virtual QSize CalcLayoutSize(int width, int height);
    // Makes the bar under `parent` (which receives its controls' commands); a style without
    // WS_VISIBLE leaves it hidden.
    virtual bool Create(QWidget* parent, std::uint32_t style, unsigned barId);
    // Called by the owning frame once all its bars exist; false fails the frame's set-up.
    virtual bool FinishSetup();
    // The bar's own command handlers. Default: not handled.
    virtual bool OnCommand(unsigned id, int notification, QWidget* control);

    QSize CalcDynamicLayout(int length, std::uint32_t mode);
    void SetLength(int length);
    int barLength() const { return m_barLength; }
    int GetLayoutHeight();
    // Lays the bar out again for its last size.
    void ResendSize();
    unsigned barId() const { return m_barId; }
    QSize lastClientSize() const { return m_lastSize; }

    // Command routing: bound edit fields, then forwarding of run-time controls' commands to the
    // owner, then OnCommand. Always handled for ids other than 0.
    bool OnCmdMsg(unsigned id, int notification, QWidget* control);

    CDialogControlManager& controlManager() override { return m_manager; }
    CBarControlManager& barControlManager() { return m_manager; }
    QWidget* hostWidget() override { return this; }
    bool isDialogHost() const override { return false; }
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void onBoundScroll(QWidget* control, bool vertical) override;
    bool onStepKeyMessage(unsigned editId, int code) override;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // The background cannot be used to drag the bar: presses and clicks on it are swallowed.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CBarControlManager m_manager;
    int m_barLength = 350;
    QSize m_lastSize;
    unsigned m_barId = 0;
};

} // namespace ostra
