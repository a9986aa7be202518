// The owner-drawn strip of picture buttons every tool bar of the image windows is built from:
// push, toggle and radio buttons, auto-repeat buttons and drop-down buttons, laid out in a grid
// that stretches with the window. A used button sends its command id to the strip's owner (the
// bar given to Create); tool tips and status-line prompts come from the string table under the
// command id ("prompt\ntool tip").
#pragma once

#include <data-server/panels/controls/toolbar_strip_model.h>

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CKyrToolbarPopup;
class CToolbarButton;
class ControlTimer;
class TimerSource;

// One button as a bar lists it: command id, bitmap resource id or 0, label string-table id or 0,
// style and initial state bits.
struct ToolbarButtonSpec {
    std::int32_t commandId = 0;
    int bitmapId = 0;
    unsigned labelId = 0;
    std::uint32_t style = ButtonStyle::kPush;
    std::uint32_t state = ButtonState::kEnabled;
};

// The id of the auto-repeat timer.
inline constexpr int kRepeatTimerId = 3627;

class CKyrToolbarControl final : public QWidget, private ToolbarStripHost {
public:
    CKyrToolbarControl();
    ~CKyrToolbarControl() override;

    // Makes the strip a visible child of `parent`, which becomes its owner, at `rect` ((0, 0, 10,
    // 10) when none), and adds the buttons; a dialog bar parent forwards the commands of every
    // non-static button to the window it serves. False at the first button that fails.
    bool Create(QWidget* parent, const QRect* rect, std::span<const ToolbarButtonSpec> buttons);
    bool IsCreated() const { return m_created; }

    // --- Buttons (1 on success, 0 when not found or a picture or text cannot be had) ---------
    int AddButton(std::int32_t commandId, int bitmapId, unsigned labelId, std::uint32_t style,
                  std::uint32_t state);
    int AddButtonBitmap(std::int32_t commandId, const QImage& picture, const char* label,
                        std::uint32_t style, std::uint32_t state);
    // Deletes every button and drop-down; no relayout, no repaint.
    void RemoveAllButtons();
    int ButtonCount() const { return m_model.Count(); }
    CToolbarButton& Button(int index);

    // --- Layout ------------------------------------------------------------------------------
    void SetLayout(int rows, int columns, bool vertical);
    bool CalcLayoutSize(QRect& size);
    // Shows the strip at a non-empty rectangle (with `show`), else hides it; then lays it out.
    bool SetWindowRect(const QRect& rect, bool show);
    void RecalcLayout();
    bool GetButtonRect(int index, QRect& rect) const;
    bool GetButtonRectById(std::int32_t commandId, QRect& rect) const;
    void RedrawButton(int index) override;

    // --- State -------------------------------------------------------------------------------
    int SetCheck(std::int32_t commandId, bool check) { return m_model.SetCheck(commandId, check); }
    int SetCheckByIndex(int index, bool check) { return m_model.SetCheckByIndex(index, check); }
    int GetCheck(std::int32_t commandId) const { return m_model.GetCheck(commandId); }
    int IsChecked(std::int32_t commandId) const { return m_model.IsChecked(commandId); }
    int IsEnabled(std::int32_t commandId) const { return m_model.IsEnabled(commandId); }
    int EnableButton(std::int32_t commandId, bool enable) {
        return m_model.EnableButton(commandId, enable);
    }
    int ShowButton(std::int32_t commandId, bool show, bool relayout);
    int SetPressed(std::int32_t commandId, bool pressed) {
        return m_model.SetPressed(commandId, pressed);
    }
    void UncheckAll() { m_model.UncheckAll(); }
    std::int32_t GetCheckedInGroup(std::int32_t commandId) const {
        return m_model.GetCheckedInGroup(commandId);
    }
    int GetCheckedIndexInGroup(std::int32_t commandId) const {
        return m_model.GetCheckedIndexInGroup(commandId);
    }
    int SetButtonText(std::int32_t commandId, const char* text);
    int SetButtonTextId(std::int32_t commandId, unsigned textId);
    int SetButtonBitmap(std::int32_t commandId, const QImage& picture);
    int SetButtonBitmapId(std::int32_t commandId, int bitmapId);
    int SetNotifyOnPress(std::int32_t commandId, bool notify) {
        return m_model.SetNotifyOnPress(commandId, notify);
    }
    int SetCheckedDither(std::int32_t commandId, bool dither);
    void SetAutoRepeat(bool repeat) { m_model.SetAutoRepeat(repeat); }

    // --- Drop-downs --------------------------------------------------------------------------
    // The button's drop-down, made empty on first use; null for an unknown id.
    CKyrToolbarPopup* GetPopup(std::int32_t commandId);
    int ClearPopupItems(std::int32_t buttonId);
    int AddPopupItem(std::int32_t buttonId, std::int32_t itemId, int bitmapId, unsigned labelId);
    int AddPopupItemBitmap(std::int32_t buttonId, std::int32_t itemId, const QImage& picture,
                           const char* label);
    int AddPopupColorItem(std::int32_t buttonId, std::int32_t itemId, int width, int height,
                          std::int32_t color, bool offForBlack);
    int SetPopupMargin(std::int32_t buttonId, int margin);
    int SetPopupLayout(std::int32_t buttonId, int rows, int columns, bool vertical);
    // SetPopupLayout keeping the rows and the fill direction.
    int SetPopupColumns(std::int32_t buttonId, int columns);
    int SetPopupMinItemSize(std::int32_t buttonId, int width, int height);
    int SetPopupUpdatesBitmap(std::int32_t buttonId, bool on);
    int SetPopupUpdatesText(std::int32_t buttonId, bool on);
    int SelectPopupItemByIndex(std::int32_t buttonId, int index);
    int SelectPopupItemById(std::int32_t buttonId, std::int32_t itemId);
    int SelectPopupItemByValue(std::int32_t buttonId, std::int32_t value);
    int GetPopupSelectedIndex(std::int32_t buttonId);
    std::int32_t GetPopupSelectedId(std::int32_t buttonId);
    std::int32_t GetPopupSelectedValue(std::int32_t buttonId);
    // A drop-down of this strip closed (its choice is read from it).
    void OnPopupClosed(std::int32_t buttonId);
    // The open drop-down, null when none.
    CKyrToolbarPopup* OpenPopup() const;

    // --- Owner, timers, painting -------------------------------------------------------------
    QWidget* Owner() const { return m_owner; }
    // True while a command a click posted has not reached its receiver: the strip's checks are
    // then a person's newest, which a copy of the owner's older state must leave alone.
    bool HasUndeliveredCommand() const { return m_undeliveredCommands > 0; }
    // The source of the repeat timer (tests step one by hand); the Qt timers by default.
    void SetTimerSource(TimerSource& source);
    // Paints the strip (the buttons' cached looks and the face between them).
    void PaintStrip(QPainter& painter);
    // The tool tip and the prompt of the button under a point; empty when none.
    std::string ToolTipAt(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // ToolbarStripHost
    void RedrawAll() override;
    void PostCommand(std::int32_t commandId, CommandRoute route) override;
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void TakeFocus() override;
    void StartRepeatTimer(int intervalMs) override;
    void KillRepeatTimer() override;
    bool HasPopup(int index) override;
    void ShowPopup(int index) override;

    CKyrToolbarPopup* PopupOf(std::int32_t buttonId);
    void CopyChoiceOntoButton(int index);
    void ShowPrompt(int tool);
    void UpdateUncovered();

    ToolbarStripModel m_model;
    std::vector<std::unique_ptr<CKyrToolbarPopup>> m_popups; // parallel to the buttons
    QPointer<QWidget> m_owner;
    bool m_created = false;
    TimerSource* m_timerSource;
    std::unique_ptr<ControlTimer> m_repeatTimer;
    QRegion m_uncovered;             // the client area no visible button covers
    std::optional<QPoint> m_pressAt; // screen point of the press being handled
    int m_promptTool = -1;           // the button whose prompt the status line shows
    int m_undeliveredCommands = 0;   // posted commands still queued
};

} // namespace ostra
