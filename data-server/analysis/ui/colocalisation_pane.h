// CColocalisationPane: what the image panes of the colocalisation and histogram displays share:
// the xy view drawn in the pane's own display kind (the masked image or the scatter diagram, and
// the histogram's area measure), which is applied again before every drawing because the
// document's painter serves other views too, with the overlay shown on the scatter diagram only
// unless the pane says otherwise, and the Delete and Space keys left to the display.
//
// User-interface thread only.
#pragma once

#include <data-server/views/ui/recording_view_xy.h>

#include <cstdint>

class QKeyEvent;

namespace ostra {

class CColocalisationPane : public CRecordingViewXY {
public:
    // The pane's kind: 0x50 or 0x90, or 0x2051 or 0x2091 for recordings of one line per plane.
    void ApplyDisplayKind();
    bool SelectTile(std::uint32_t index) override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // The xy view's refresh, then the pane's kind and overlay visibility.
    void RefreshDisplayState() override;

protected:
    CColocalisationPane(bool scatter, QWidget* parent);

    // The preset of the pane's kind (an index of DisplayKindPresets) and whether it shows the
    // overlay; by default the masked image or the scatter diagram, the overlay on the latter.
    virtual int KindPreset();
    virtual bool ShowsOverlay() const { return m_scatter; }

    // The pane's kind and overlay visibility, laid out at them.
    void TakeDisplayKind();
    void OnDraw(QPainter& painter) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_scatter;
};

} // namespace ostra
