// CDatabaseDialogBar: the tool bar at the right edge of a database window: one column of
// buttons (the three views, Load, Subset, Reuse, Refresh, Copy, Paste, the two filter buttons
// and Delete) whose commands go to the window it serves.
#pragma once

#include <data-server/ui/extended_dialog_bar.h>

#include <QRect>

#include <cstdint>
#include <memory>

namespace ostra {

class CDatabaseDocument;
class CKyrToolbarControl;

class CDatabaseDialogBar final : public CExtendedDialogBar {
public:
    CDatabaseDialogBar();
    ~CDatabaseDialogBar() override;

    // Makes the buttons and the bar under the frame that receives their commands.
    bool Create(QWidget* frame);
    // 0 checks "Form", 1 "Table", 2 "Gallery".
    void SetViewButton(int type);
    void EnableButton(std::int32_t command, bool enable);
    void EnableFilterSwitch(bool enable);
    void CheckFilterSwitch(bool check);
    bool IsFilterOn() const;
    // Every button takes the state the document keeps for it.
    void ShowStates(const CDatabaseDocument& document);

    CKyrToolbarControl& Strip() { return *m_strip; }
    QSize CalcLayoutSize(int width, int height) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CKyrToolbarControl> m_strip;
    QRect m_stripRect;
};

} // namespace ostra
