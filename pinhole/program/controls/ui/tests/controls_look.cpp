// irisett_controls_look: the sample form with each of the program's in-house controls in a window
// of its own, for a look on a display and for the screenshot test under Xvfb. Prints where its
// parts lie on the screen ("<part> x y w h"), then "ready"; prints "checked <line> <0|1>" and
// "selected <line>" as a person clicks the lists.
#include <pinhole/program/controls/ui/tests/sample_form.h>

#include <platform/ui/application.h>

#include <QTimer>

#include <cstdio>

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
    QTimer::singleShot(500, [&] {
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
