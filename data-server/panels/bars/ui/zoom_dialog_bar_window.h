// CZoomDialogBarWindow: the zoom bar's window: its button strip, the zoom slider (eleven steps,
// 1/16 at the top) and the read-only field that shows the factor. Every slider step posts the
// slider's command to the frame; letting the slider go only updates the field.
#pragma once

#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>

class QLabel;
class QSlider;

namespace ostra {

class CZoomDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CZoomDialogBarWindow(CZoomDialogBar& bar);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    QSlider* Slider() const { return m_slider; }
    QLabel* Field() const { return m_field; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    CZoomDialogBar& m_bar;
    QSlider* m_slider = nullptr;
    QLabel* m_field = nullptr;
};

} // namespace ostra
