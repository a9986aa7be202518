// CFcsCoincidenceDiagramView: the coincidence diagram pane: the false-colour histogram of the
// count rates of channels 1 and 2 of the document's current curve, with a count-rate axis in kHz
// along the bottom and the left edge of a square plot area. The image (an 8-bit indexed QImage of
// at most 256 x 256 pixels) and the axes are made once per curve change (1382, UpdateContents)
// and stretched into the square without smoothing whenever the pane draws; they exist together or
// not at all, and without them the pane is white and is left out of Copy Graphs.
#pragma once

#include <data-server/correlation/presentation/ui/fcs_view.h>

#include <QImage>

#include <cstdint>
#include <memory>

namespace ostra {

class CDiagramAxis;
struct ClipRect;

class CFcsCoincidenceDiagramView final : public CFcsView {
public:
    static constexpr int kPreferredWidth = 240;
    static constexpr int kPreferredHeight = 180;

    explicit CFcsCoincidenceDiagramView(CFcsView& parent);
    ~CFcsCoincidenceDiagramView() override;

    // Image and axes for the curve (index, repeat -1 for the average); false (none kept) when the
    // curve gives no histogram.
    bool BuildImage(std::int32_t index, std::int32_t repeat);
    // Axes and image into `rect` at `scale` (negative: the screen); false when nothing could be
    // drawn (the rectangle is then white).
    bool Draw(QPainter& painter, const QRect& rect, double scale);
    bool DrawXAxis(QPainter& painter, const ClipRect& square, bool quiet);
    bool DrawYAxis(QPainter& painter, const ClipRect& square, bool quiet);
    void OnCurveChanged();

    const QImage& Image() const { return m_image; }
    bool HasImage() const { return !m_image.isNull() && m_xAxis && m_yAxis; }
    CDiagramAxis* XAxis() const { return m_xAxis.get(); }
    CDiagramAxis* YAxis() const { return m_yAxis.get(); }

    // ---- CFcsView ----
    void UpdateContents() override { OnCurveChanged(); }
    void OnCommand(std::uint32_t command) override;
    std::optional<ControlSize> GetPreferredSize() override;
    bool CanRenderToDC() const override { return HasImage(); }
    bool RenderToDC(QPainter& painter, const QRect& rect, double fontScale,
                    double lineScale) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Clear();

    QImage m_image;
    std::unique_ptr<CDiagramAxis> m_xAxis;
    std::unique_ptr<CDiagramAxis> m_yAxis;
};

// The pane as a child of `parent` (the coincidence view); false (the view null) when it cannot be
// made.
bool CreateCoincidenceDiagramPane(CFcsCoincidenceDiagramView*& view, CFcsView& parent);

} // namespace ostra
