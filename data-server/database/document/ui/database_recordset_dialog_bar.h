// CDatabaseRecordsetDialogBar: the navigation bar at the top of a database window: "Recordset",
// the position in an edit field, "of <count>", the first and previous buttons, a slider and the
// next and last buttons. The strips and the slider show only in the form view with more than
// one record.
#pragma once

#include <data-server/database/document/database_window_layout.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <cstdint>
#include <memory>

class QIntValidator;
class QLineEdit;
class QSlider;

namespace ostra {

class CKyrToolbarControl;

class CDatabaseRecordsetDialogBar final : public CExtendedDialogBar {
public:
    CDatabaseRecordsetDialogBar();
    ~CDatabaseRecordsetDialogBar() override;

    bool Create(QWidget* frame);
    void SetRecordCount(std::int32_t count);
    // Shown as index + 1 (0 without records).
    void SetPosition(std::int32_t index);
    // The position the user chose in the edit field or with the slider, 1-based.
    std::int32_t Position() const { return m_position; }
    std::int32_t GetCurrentIndex() const { return m_position < 1 ? 0 : m_position - 1; }
    void SetFormMode(bool formMode);

    // The layout the bar has for the frame's client width.
    NavigationBarLayout Layout(std::int32_t wantedWidth) const;
    QString RecordsetText() const;
    QString CountText() const;
    QLineEdit* Edit() const { return m_edit; }
    QSlider* Slider() const { return m_slider; }
    CKyrToolbarControl& FirstStrip() { return *m_first; }
    CKyrToolbarControl& SecondStrip() { return *m_second; }

    QSize CalcLayoutSize(int width, int height) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void RefreshControls();
    void OnEdited();
    void OnSlid(int value);

    std::unique_ptr<CKyrToolbarControl> m_first;
    std::unique_ptr<CKyrToolbarControl> m_second;
    QLineEdit* m_edit = nullptr;
    QSlider* m_slider = nullptr;
    QIntValidator* m_validator = nullptr;
    NavigationBarItems m_natural;
    NavigationBarLayout m_layout;
    std::int32_t m_count = 0;
    std::int32_t m_position = 0;
    bool m_formMode = true;
    bool m_refreshing = false;
};

} // namespace ostra
