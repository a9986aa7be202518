// CTopographyParameterLineView: the base of the topography diagram panes with a parameter line
// below the diagram (the height histogram's Rsk and Rku, the gradient histogram's Rdq). It draws
// the diagram above the line, offers "Copy parameters to clipboard" on a right click on the line,
// and prints the line as a part of its own.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/topography/topography_diagrams.h>
#include <data-server/analysis/topography/ui/topography_diagram_view.h>
#include <data-server/analysis/topography/ui/topography_parameter_line.h>

#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CTopographyParameterLineView : public CTopographyDiagramView {
public:
    using CTopographyDiagramView::CTopographyDiagramView;

    // The line's cells; none without a bar, an image or its statistics.
    virtual std::optional<std::vector<ParameterCell>> ParameterCells() = 0;
    // What "Copy parameters to clipboard" puts there; none as above.
    virtual std::optional<std::string> ParameterText() = 0;
    // The copy itself (text on the clipboard); false when there is nothing to copy.
    bool CopyParametersToClipboard();
    // Where the line lies in the client area now; empty without one.
    QRect ParameterLineRect();

    std::optional<PrintExtent> GetPrintExtent(std::int32_t part) override;
    std::optional<PrintArrangement> ArrangeForPrint(std::int32_t part, const QRect& page) override;
    bool DrawForPrint(QPainter& painter, std::int32_t part, const QRect& rect, double scaleX,
                      double scaleY) override;
    bool DrawForCopy(QPainter& painter, const QRect& rect) override;

protected:
    void OnDraw(QPainter& painter) override;
    void OnRightButton(const QPoint& at) override;

private:
    // Diagram and line laid out in `client` on the screen: the line's rectangle (empty without
    // a line) and its cells.
    struct Screen {
        QRect line;
        std::optional<std::vector<ParameterCell>> cells;
        std::optional<ParameterLineLayout> layout;
    };
    Screen layoutScreen(QPainter& painter, const QRect& client);
    void drawScreen(QPainter& painter, const QRect& client);
};

} // namespace ostra
