// The parameter-line panes: the diagram above its line on the screen, in copies and in print, and
// the line's popup menu.
#include <data-server/analysis/topography/ui/topography_parameter_line_view.h>

#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <platform/ui/noninteractive.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Lays a diagram out above one line of text cells and shows, copies and prints the pair. A single
// layout function places the line for painting, for judging right clicks and for the print sizes,
// so these agree on where it lies. Subclasses supply the cells and the clipboard text; without
// cells the line has height 0 and leaves the area to the diagram. In print the base class draws
// the diagram as part 0, while part 1, the line, is measured anew at the print size.
constexpr double kTopographyParameterLineViewScreen = -1.0;
constexpr double kPrintLineSize = 8.0; // x the x print scale
constexpr int kPrintLineWidthFactor = 12;
constexpr int kPrintLineHeightFactor = 10;

} // namespace

bool CTopographyParameterLineView::CopyParametersToClipboard() {
    const std::optional<std::string> text = ParameterText();
    if (!text)
        return false;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(*text));
    return true;
}

CTopographyParameterLineView::Screen
CTopographyParameterLineView::layoutScreen(QPainter& painter, const QRect& client) {
    Screen s;
    s.cells = ParameterCells();
    if (s.cells)
        s.layout = MeasureParameterLine(painter, *s.cells, kTopographyParameterLineViewScreen,
                                        client.right() + 1);
    const int height = s.layout ? s.layout->height : 0;
    // QRect::bottom() is the last row inside, hence the + 1: a client 300 high from 0 with a line
    // of 20 puts the top at 280.
    int top = client.bottom() + 1 - height;
    // Never over the diagram's minimum height.
    if (CDiagramWithText* diagram = Diagram()) {
        ChartRect minimum;
        // In a low pane this pushes the line down, even past the client's bottom: at a height of
        // 100, with a minimum of 90 and a line of 20, the top moves from 80 to 90.
        if (diagram->CalcMinimumRect(&painter, minimum, true))
            top = std::max(top, client.top() + minimum.Height());
    }
    s.line = QRect(client.left(), top, client.width(), height);
    return s;
}

void CTopographyParameterLineView::drawScreen(QPainter& painter, const QRect& client) {
    const Screen s = layoutScreen(painter, client);
    (void)DrawDiagramAt(painter, QRect(client.topLeft(), QPoint(client.right(), s.line.top() - 1)),
                        kTopographyParameterLineViewScreen, true);
    if (s.layout && s.cells && !s.line.isEmpty()) {
        // If a cell fails, the whole line is wiped to white instead of staying half drawn.
        if (!DrawParameterLine(painter, s.line, *s.cells, *s.layout,
                               kTopographyParameterLineViewScreen))
            painter.fillRect(s.line, Qt::white);
    }
}

void CTopographyParameterLineView::OnDraw(QPainter& painter) {
    PaintThroughPicture(painter, [this](QPainter& p) { drawScreen(p, rect()); });
}

QRect CTopographyParameterLineView::ParameterLineRect() {
    // A one-pixel image supplies a painter for measuring text outside a paint event.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    return layoutScreen(painter, rect()).line;
}

void CTopographyParameterLineView::OnRightButton(const QPoint& at) {
    // A click can come before there is a diagram, and the layout needs one to respect its minimum
    // height.
    if (!Diagram() && !BuildDiagram(true, true))
        return;
    const QRect line = ParameterLineRect();
    // Only the height of the click counts; whatever lies above the line gets the base class's
    // handling.
    if (line.isEmpty() || at.y() < line.top()) {
        CTopographyDiagramView::OnRightButton(at);
        return;
    }
    const char* item = FindResourceText(StringId::kTopographyCopyParameters);
    bool chosen = false;
    if (platform::isNonInteractive()) {
        // No preset answer counts as a menu closed without a choice.
        chosen = platform::takePresetAnswer("TopographyParameters", item).value_or(0) ==
                 TopographyPaneCommand::kCopyParameters;
        platform::logDialog({"menu", "TopographyParameters", item, chosen ? 1484 : 0, {}});
    } else {
        QMenu menu(this);
        menu.addAction(QString::fromUtf8(item));
        chosen = menu.exec(mapToGlobal(at)) != nullptr;
    }
    if (chosen)
        (void)CopyParametersToClipboard();
}

// ---- printing: part 0 the diagram, part 1 the line ----

std::optional<CTopographyDiagramView::PrintExtent>
CTopographyParameterLineView::GetPrintExtent(std::int32_t part) {
    if (part == 0) {
        std::optional<PrintExtent> e = CTopographyDiagramView::GetPrintExtent(0);
        // Makes room for the line below the diagram at ten times its screen height, the height
        // part 1 gets too.
        if (e)
            e->rect.setHeight(e->rect.height() + ParameterLineRect().height() * 10);
        return e;
    }
    if (part != 1 || Bar() == nullptr)
        return std::nullopt;
    const QSize line = ParameterLineRect().size();
    const std::optional<std::vector<ParameterCell>> cells = ParameterCells();
    if (!cells)
        return std::nullopt;
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    const std::optional<ParameterLineLayout> layout =
        MeasureParameterLine(painter, *cells, kTopographyParameterLineViewScreen, line.width());
    if (!layout)
        return std::nullopt;
    return PrintExtent{QRect(0, 0, layout->size.width() * kPrintLineWidthFactor,
                             layout->size.height() * kPrintLineHeightFactor),
                       1.0, false};
}

std::optional<CTopographyDiagramView::PrintArrangement>
CTopographyParameterLineView::ArrangeForPrint(std::int32_t part, const QRect& page) {
    if (Bar() == nullptr || (part != 0 && part != 1))
        return std::nullopt;
    // The client area with the line below it, fitted into the page at one scale and centred in
    // the direction that has room to spare.
    const QRect client = rect();
    // The lower limits of 1 keep the divisions below valid for an empty pane or a missing line.
    const int lineHeight = std::max(1, ParameterLineRect().height());
    const double w = std::max(1, client.width());
    const double h = std::max(1, client.height()) + lineHeight;
    // The smaller ratio wins so that both directions fit: a client of 400 x 280 with a line of 20
    // on a page of 1000 x 900 gives min(2.5, 3) = 2.5. The pair is then 1000 x 750 and starts 75
    // down, with 700 for the diagram and the line from 775.
    const double s = std::min(page.width() / w, page.height() / h);
    const int fittedWidth = int(std::trunc(w * s));
    const int fittedLeft = page.left() + (page.width() - fittedWidth) / 2;
    const int fittedTop = page.top() + int(std::trunc((page.height() - h * s) / 2));
    const int diagramHeight = int(std::trunc(std::max(1, client.height()) * s));
    if (part == 0)
        return CTopographyDiagramView::ArrangeForPrint(
            0, QRect(fittedLeft, fittedTop, fittedWidth, diagramHeight));
    PrintArrangement a;
    // The line's rectangle is given in units of a tenth of the fitted scale. In the example above
    // the scale is 0.25, so the line becomes 4000 wide and 20 x 2.5 / 0.25 = 200 high.
    double scale = fittedWidth / std::max<double>(client.width(), 1) * 0.1;
    // A page without width would give 0 here, and the sizes below are divided by the scale.
    if (scale < 1e-20)
        scale = 1.0;
    a.scaleX = a.scaleY = scale;
    const int lineWidth = int(std::trunc(fittedWidth / scale));
    const int height = int(std::trunc(lineHeight * s / scale));
    const int right = fittedLeft + lineWidth;
    const int shift =
        int(std::trunc((fittedLeft + (fittedLeft + fittedWidth) - right * scale) / 2));
    a.rect = QRect(fittedLeft + shift, fittedTop + diagramHeight, lineWidth, height);
    a.first = a.second = true;
    return a;
}

bool CTopographyParameterLineView::DrawForPrint(QPainter& painter, std::int32_t part,
                                                const QRect& rect, double scaleX, double scaleY) {
    if (part == 0)
        return CTopographyDiagramView::DrawForPrint(painter, 0, rect, scaleX, scaleY);
    if (part != 1)
        return false;
    const std::optional<std::vector<ParameterCell>> cells = ParameterCells();
    if (!cells)
        return false;
    // The print scale enters through the text size, so the widths are measured with the text as
    // printed and not enlarged from the screen: a scale of 0.25 gives size 2.
    const double size = scaleX * kPrintLineSize;
    const std::optional<ParameterLineLayout> layout =
        MeasureParameterLine(painter, *cells, size, rect.right() + 1);
    return layout && DrawParameterLine(painter, rect, *cells, *layout, size);
}

bool CTopographyParameterLineView::DrawForCopy(QPainter& painter, const QRect& rect) {
    // A copy may be asked for before the pane has a diagram, so it is built on demand.
    if (!Diagram() && !BuildDiagram(true, true))
        return false;
    drawScreen(painter, rect);
    return true;
}

} // namespace ostra
