// `fluctor_look`: a module dialog with a position table, a power slider, an 8 x 12 carrier map and
// the stand-in camera's live picture, for a look on a display and for driving it with real
// mouse clicks and keys. It prints, for a driver outside: "band x0 y0 x1 y1" (screen points of a
// band over B-2 ... C-4), "slider x y" and "camera x y" (the slider's and the camera picture's
// centres), "map x y w h" (the map's area on the screen), "chamber i x y" (each chamber's
// centre, relative to the map), "marked n" after each change of the marks and "power <text>"
// after each change of the power slider.
// `fluctor_look --modal` runs the dialog modal over a main window "Look Main" instead, as the
// user interface opens the module's dialogs; a double click on the camera picture closes it
// with OK (the camera's close event), and "closed <answer>" is printed.
#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_position_table.h>
#include <correlation-module/ui/carrier_map_painter.h>
#include <correlation-module/ui/fcs_camera.h>
#include <correlation-module/ui/fcs_camera_control.h>
#include <correlation-module/ui/fcs_module_dialog.h>
#include <correlation-module/ui/fcs_sliders.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/application.h>
#include <platform/ui/pack_slider.h>
#include <table-control/interface/table_interface.h>
#include <table-control/ui/table_control.h>
#include <table-control/ui/table_widget.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    const bool modal = argc > 1 && std::strcmp(argv[1], "--modal") == 0;
    QMainWindow main;
    fluctor::CFcsDataServer server(nullptr, nullptr);
    if (modal) {
        main.setWindowTitle("Look Main");
        main.resize(900, 700);
        main.show();
    }
    fluctor::CFcsModuleDialog dialog(100, nullptr);
    dialog.AttachDataServer(&server);
    dialog.setWindowTitle("Carrier Look");
    auto control = platform::makeCom<tabulon::CTableControl>();
    const platform::ComPtr<platform::IDispatch> face(control);
    // What the dialog's template sets: four editable columns, lines that can be selected.
    (void)platform::putProperty(face, tabulon::ITable::Editable.id, std::int32_t{1});
    (void)platform::putProperty(face, tabulon::ITable::NumberOfColumns.id, std::int32_t{4});
    (void)platform::putProperty(face, tabulon::ITable::NumberOfRows.id, std::int32_t{5});
    // Black titles on the title buttons (the control's own default is white).
    (void)platform::putProperty(face, tabulon::ITable::TitleTextColor.id, std::int32_t{0});
    (void)platform::putProperty(face, tabulon::ITable::LineSelectable.id, std::int32_t{1});
    fluctor::CPositionTable table{face};
    table.Setup(nullptr);
    table.AppendPosition(10, 20, 30);
    table.AppendPosition(-5.5, 0, 12);
    auto* slider = new platform::PackSlider(&dialog);
    auto* text = new QLabel(&dialog);
    fluctor::CFcsModuleDialog::SetControlId(text, 2001);
    fluctor::CPowerSlider power(slider);
    power.Setup(&dialog, 2001);
    QObject::connect(slider, &platform::PackSlider::valueChanged, &dialog, [&power, text](double) {
        power.ShowValue();
        std::printf("power %s\n", text->text().toUtf8().constData());
        std::fflush(stdout);
    });
    auto* map = new fluctor::CCarrierMapView(&dialog);
    map->setFixedSize(254, 160);
    QObject::connect(map, &fluctor::CCarrierMapView::marksChanged, [map] {
        int marked = 0;
        for (int i = 0; i < map->Map().ChamberCount(); ++i)
            marked += map->Map().IsMarked(i);
        std::printf("marked %d\n", marked);
        std::fflush(stdout);
    });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(control->Widget());
    auto* row = new QHBoxLayout;
    row->addWidget(slider);
    row->addWidget(text);
    layout->addLayout(row);
    auto* maps = new QHBoxLayout;
    maps->addWidget(map);
    auto camera = platform::makeCom<fluctor::CFcsCameraControl>();
    maps->addWidget(camera->Widget());
    layout->addLayout(maps);
    fluctor::CCamera live(camera);
    live.Connect(fluctor::CCamera::kEventCloseHost,
                 [&dialog](fluctor::ControlEventArgs) { dialog.accept(); });
    const auto started = [&] {
        live.WindowShown();
        live.StartLive();
        map->Load({8, 12, 0.009, 0.009, -1, -1});
        // Where a band over B-2 ... C-4 starts and ends on the screen, for driving it from outside.
        QTimer::singleShot(300, map, [map, slider, picture = camera->Widget()] {
            const fluctor::MapRect b2 = map->Map().ChamberRect(13);
            const fluctor::MapRect c4 = map->Map().ChamberRect(27);
            const QPoint from = map->mapToGlobal(QPoint(b2.left - 2, b2.top - 2));
            const QPoint to = map->mapToGlobal(QPoint(c4.right + 1, c4.bottom + 1));
            std::printf("band %d %d %d %d\n", from.x(), from.y(), to.x(), to.y());
            const QPoint knob = slider->mapToGlobal(slider->rect().center());
            std::printf("slider %d %d\n", knob.x(), knob.y());
            const QPoint shown = picture->mapToGlobal(picture->rect().center());
            std::printf("camera %d %d\n", shown.x(), shown.y());
            const QPoint corner = map->mapToGlobal(QPoint(0, 0));
            std::printf("map %d %d %d %d\n", corner.x(), corner.y(), map->width(), map->height());
            for (int i = 0; i < map->Map().ChamberCount(); ++i) {
                const fluctor::MapPoint centre = map->Map().ChamberCentrePixels(i);
                std::printf("chamber %d %d %d\n", i, centre.x, centre.y);
            }
            std::fflush(stdout);
        });
    };
    if (modal) {
        QTimer::singleShot(0, &dialog, started);
        const int answer = dialog.DoModal();
        std::printf("closed %d\n", answer);
        std::fflush(stdout);
        return 0;
    }
    dialog.show();
    started();
    return app.exec();
}
