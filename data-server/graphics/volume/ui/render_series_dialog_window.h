// CRenderSeriesDialogWindow: the "Render Series" dialog of a 3-D window over
// CRenderSeriesDialog: the mode, the number of views, the first and the difference angle with
// their quick buttons, the start and end views, and the dial of a turn's viewing angles, which
// the left button drags by its first or last ray and the right button turns.
#pragma once

#include <data-server/graphics/volume/render_series_dialog.h>
#include <data-server/panels/dialogs/ui/display_dialog_window.h>

#include <QImage>

#include <array>

namespace ostra {

// The dial into `image` (the dial's size): the background, a frame and, with `rays`, one black
// line from the centre per view.
void DrawSeriesDial(QImage& image, const QColor& background, std::int32_t views, double first,
                    double difference, bool rays);

class CRenderSeriesDialogWindow final : public CDisplayDialogWindow {
public:
    CRenderSeriesDialogWindow(CRenderSeriesDialog& state, QWidget* owner);

    void RefreshDialogValues() override;
    const SeriesArrangement& Arrangement() const { return m_arrangement; }
    SeriesDial Dial() const { return {m_arrangement.dial}; }
    QImage DialImage() const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundValuesEdited() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Arrange();

    CRenderSeriesDialog& m_state;
    SeriesMeasures m_measures; // as described, before any arrangement
    QRect m_firstRowPlace[4];  // the first-angle row's controls as described
    SeriesArrangement m_arrangement;
    // The bound values as last shown: the fan's and the current view's.
    std::int32_t m_shownViews = 0;
    std::array<double, 2> m_shownFan{};
    SeriesView m_shownView;
};

} // namespace ostra
