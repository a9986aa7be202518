// CTopographyDialogBarWindow: the topography bar's window over its state: nine strips with their
// drop-downs, six rows of slider and field bound to the state's values (the profile distance
// stepped through its table, heights shown in micrometres), and the section labels of what the
// chosen display shows. Clicks, choices and values go to the state; the window copies the state
// after every change there.
#pragma once

#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QSlider;

namespace ostra {

class CKyrToolbarControl;

class CTopographyDialogBarWindow final : public CExtendedDialogBar {
public:
    explicit CTopographyDialogBarWindow(CTopographyDialogBar& state);
    ~CTopographyDialogBarWindow() override;

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    QSize CalcLayoutSize(int width, int height) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CTopographyDialogBar& State() const { return m_state; }
    CKyrToolbarControl* StripWindow(TopographyStrip strip) const {
        return m_strips[static_cast<std::size_t>(strip)];
    }
    QLineEdit* Edit(std::int32_t id) const;
    QSlider* Slider(std::int32_t id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The stepped profile-distance slider; the identity for the others.
    class SliderMapping final : public PositionMapping {
    public:
        double PositionToValue(unsigned controlId, double position) const override;
        double ValueToPosition(unsigned controlId, double value) const override;
    };

    bool CreatePopups();
    bool CreateRows();
    bool Measure();
    void Sync();
    void ApplyFactors();
    void Place();
    bool IsLabelShown(TopographyLabel label) const;
    CKyrToolbarControl* StripHolding(std::int32_t id) const;

    CTopographyDialogBar& m_state;
    SliderMapping m_mapping;
    std::array<CKyrToolbarControl*, kTopographyStripCount> m_strips{};
    std::string m_title;
    std::array<std::string, kTopographyLabelCount> m_labels;
    std::vector<std::pair<std::int32_t, CKyrToolbarControl*>> m_popupStrips; // button, strip
    TopographyBarLayout m_placed;
    int m_layoutsSeen = 0;
    int m_factorsSeen = -1;
    bool m_syncing = false;
};

} // namespace ostra
