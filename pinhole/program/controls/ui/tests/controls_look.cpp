// irisett_controls_look: the sample form with each of the program's in-house controls in a window
// of its own, and the curve plot with a scan line and "Done" in another, for a look on a display
// and for the screenshot test under Xvfb. Prints where their parts lie on the screen ("<part> x
// y w h"), then "ready"; prints "checked <line> <0|1>" and "selected <line>" as a person clicks
// the lists.
#include <pinhole/program/controls/ui/cx_curve_plot.h>
#include <pinhole/program/controls/ui/tests/sample_form.h>

#include <platform/ui/application.h>

#include <QTimer>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

void Print(const char* part, const QWidget& widget, QRect area = {}) {
    if (area.isNull())
        area = widget.rect();
    const QPoint at = widget.mapToGlobal(area.topLeft());
    std::printf("%s %d %d %d %d\n", part, at.x(), at.y(), area.width(), area.height());
}

} // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    irisett::test_support::SampleForm sample;
    sample.form.setWindowTitle("Irisett controls");
    sample.form.move(0, 0);
    sample.form.show();
    sample.beamPaths->onCheckChanged = [](std::int32_t line, bool checked) {
        std::printf("checked %d %d\n", line, checked ? 1 : 0);
        std::fflush(stdout);
    };
    sample.history->onSelectionChanged = [](std::int32_t line) {
        std::printf("selected %d\n", line);
        std::fflush(stdout);
    };
    irisett::CXCurvePlot plot;
    plot.setWindowTitle("Irisett plot");
    plot.resize(400, 600);
    plot.move(600, 0);
    plot.show();
    plot.SetGrid(4, 4);
    irisett::CXPlotCurve* curve = plot.AddCurve(0xFFFFFF);
    curve->SetRange(0, 255, 512);
    curve->Enable(true);
    std::vector<double> line(512);
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = 110.0 + 70.0 * std::sin(static_cast<double>(i) / 45.0);
    curve->SetData(line);
    plot.ShowFocus(12.5);
    plot.ShowPinholeX(131.0);
    plot.ShowPinholeY(117.0);
    plot.ShowAiry(1.0);
    plot.ShowIntensity(127.0);
    plot.ShowChannel("1/2");
    plot.ShowMessage("Done", 20, 0x00FF00);
    QTimer::singleShot(500, [&] {
        Print("plot", plot);
        Print("message", plot, plot.MessageLayer()->Rect());
        Print("form", sample.form);
        Print("caption", *sample.caption);
        Print("label", *sample.label);
        for (std::size_t i = 0; i < sample.lamps.size(); ++i)
            Print(("lamp" + std::to_string(i)).c_str(), *sample.lamps[i]);
        Print("checkbox1", *sample.beamPaths->viewport(), sample.beamPaths->CheckBoxRect(1));
        Print("history1", *sample.history->viewport(),
              QRect(20, irisett::kColorListLineHeight, 40, irisett::kColorListLineHeight));
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.exec();
}
