// The drop-down of a strip button: a borderless popup window beside the button with a grid of
// items (pictures, labels or colour swatches) drawn with the strip's button looks. It reports
// back to its strip when it closes; the strip then updates the button and notifies its bar.
#pragma once

#include <data-server/panels/controls/toolbar_popup_model.h>
#include <data-server/panels/controls/ui/popup_window.h>

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

class CKyrToolbarControl;
class CToolbarButton;

class CKyrToolbarPopup final : public PopupWindow {
public:
    // `strip` becomes the popup's parent window.
    explicit CKyrToolbarPopup(QWidget* strip);
    ~CKyrToolbarPopup() override;

    // --- Items (1 on success, 0 when a picture or text cannot be had) ------------------------
    int AddItem(std::int32_t itemId, int bitmapId, unsigned labelId);
    int AddItemBitmap(std::int32_t itemId, const QImage& picture, const char* label);
    // A framed swatch of the colour (0x00BBGGRR) without label; the colour is the item's value.
    int AddColorItem(std::int32_t itemId, int width, int height, std::int32_t color,
                     bool offForBlack);
    void RemoveAllItems();
    int ItemCount() const { return m_model.Count(); }

    // --- Layout and selection ----------------------------------------------------------------
    void SetLayout(int rows, int columns, bool vertical);
    // The column count alone, keeping the rows and the fill direction.
    void SetColumns(int columns) { SetLayout(m_model.Rows(), columns, m_model.Vertical()); }
    void SetMargin(int margin);
    void SetMinItemSize(int width, int height);
    void SelectByIndex(int index) { m_model.SelectByIndex(index); }
    void SelectById(std::int32_t itemId) { m_model.SelectById(itemId); }
    void SelectByValue(std::int32_t value) { m_model.SelectByValue(value); }
    int GetSelectedIndex() const { return m_model.SelectedIndex(); }
    std::int32_t GetSelectedId() const { return m_model.GetSelectedId(); }
    std::int32_t GetSelectedValue() const { return m_model.GetSelectedValue(); }
    // A copy of the item's picture; null when out of range or without picture.
    QImage CopyItemBitmap(int index) const;
    // The item's label; false when out of range.
    bool GetItemText(std::string& text, int index) const;
    void SetUpdatesPicture(bool on) { m_model.updatesPicture = on; }
    void SetUpdatesLabel(bool on) { m_model.updatesLabel = on; }
    bool UpdatesPicture() const { return m_model.updatesPicture; }
    bool UpdatesLabel() const { return m_model.updatesLabel; }
    // An item was chosen in the last showing.
    bool Chosen() const { return m_model.Chosen(); }
    int HotIndex() const { return m_model.HotIndex(); }

    // --- Showing -----------------------------------------------------------------------------
    // Opens beside the button (screen rectangle) on the screen that holds it; `pressAt` is the
    // screen point of the click that opened it (the cursor when none). 1 when shown.
    int Show(CKyrToolbarControl* strip, std::int32_t buttonId, const QRect& buttonScreenRect,
             std::optional<QPoint> pressAt = std::nullopt);
    // Ends the showing: the strip hears of it at once, then the popup hides.
    void Close();
    // Ends a showing without telling the strip (the strip is going away).
    void Detach();

    // The items' rectangle in the popup's client area (for tests and the strip).
    QRect ItemRect(int index) const;
    CToolbarButton& Item(int index);

    // The size and place the popup takes beside a button on a desktop area.
    QRect PlaceBeside(const QRect& buttonScreenRect, const QRect& desktop);

    void PaintPopup(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    int ItemAtPoint(ControlPoint point) const override { return m_model.ItemAt(point); }
    void OnShowingStarts(std::optional<ControlPoint> parkedAt) override {
        m_model.BeginShowing(parkedAt);
    }
    PopupPointer::Outcome OnPointerDown(ControlPoint point) override {
        return m_model.OnLButtonDown(point);
    }
    PopupPointer::Outcome OnPointerUp(ControlPoint point) override {
        return m_model.OnLButtonUp(point);
    }
    PopupPointer::Outcome OnPointerMove(ControlPoint point) override {
        return m_model.OnMouseMove(point);
    }
    PopupPointer::Outcome OnDismiss() override { return m_model.OnDismiss(); }
    void OnShowingEnded(int chosen) override;

private:
    void Relayout();
    void TellStripAndHide();

    ToolbarPopupModel m_model;
    QPointer<CKyrToolbarControl> m_strip;
    std::int32_t m_buttonId = 0;
};

} // namespace ostra
