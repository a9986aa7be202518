// `fcs_dialogs_demo`: the count-rate display, the automatic pinhole adjustment and the z-scan
// dialogs against the registered mavik on the offline instrument, opened from a small window
// with one button each, for looking at them and clicking them by hand. Not run by ctest.
#include <data-server/correlation/dialogs/ui/auto_pinhole_adjust_dialog.h>
#include <data-server/correlation/dialogs/ui/count_rate_display_dialog.h>
#include <data-server/correlation/dialogs/ui/z_scan_dialogs.h>

#include <data-server/core/error_box_host.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_measure_control.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/application.h>

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <iostream>

namespace {

using namespace ostra;
using platform::ComPtr;
using platform::IDispatch;

// Connects the correlation dialogs to a booted mavik and lets a person open them from three
// buttons. The start-up goes from the document through its hardware objects to the correlation
// controller, which DemoControl then hands to the measure parameters used by the z-scan. The
// count-rate window is one object reused by its button, whereas the pinhole and z-scan dialogs are
// made anew for a click and run modally. Results go to the console, and so do error reports, which
// a timer collects from the recording host. At the end the window is closed and the control
// detached before the local objects are destroyed.
class DemoControl final : public IFcsMeasureControl {
public:
    explicit DemoControl(ComPtr<IDispatch> controller) : m_controller(std::move(controller)) {}
    CFcsDevice* GetFcsDevice() override { return m_device.get(); }
    CMavikFcsControllerDriver GetFcsController() override { return m_controller; }
    IFcsHardwareUi* GetHardwareUi() override { return nullptr; }

private:
    CMavikFcsControllerDriver m_controller;
    ComPtr<CFcsDevice> m_device = platform::makeCom<CFcsDevice>();
};

} // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    // Set up before the first createObject, which has to reach a mavik in another process.
    platform::remote::installActivation();
    testing::FakeErrorBoxHost host;
    CErrorHostRegistration registration(host, platform::uiQueue());
    auto document = platform::createObject(mavik::kMavikDocumentProgId);
    // A failed call becomes -1, so errors and any answer other than 1 end the program here. The
    // document is tested first because the call dereferences it.
    if (!document || platform::call<mavik::IMavik::bBootAll>(*document, 2).valueOr(-1) != 1) {
        std::fprintf(stderr, "no booted mavik (run mavik /register first)\n");
        return 1;
    }
    const ComPtr<IDispatch> hardware =
        platform::call<mavik::IMavik::pHardwareObjects>(*document).valueOr(nullptr);
    const ComPtr<IDispatch> controller =
        platform::call<mavik::IHardware::pFcsController>(hardware).valueOr(nullptr);
    // Declared before the parameters, which are given its address, and therefore destroyed after
    // them.
    DemoControl control(controller);
    auto parameters = platform::makeCom<CFcsMeasureParameters>();
    (void)parameters->AttachController(&control);
    // Prepares one detector with its pinhole under index 0 and starts the focus initialisation,
    // before a dialog can be opened.
    const CMavikFcsControllerDriver fcs(controller);
    (void)fcs.Put<IFcsController::DetectorCount>(std::int32_t{1});
    (void)fcs.Put<IFcsController::DetectorPinholeName>(std::int32_t{0}, std::string("FCS_PH1"));
    (void)fcs.Call<IFcsController::StartInitializeFocus>();

    CCountRateDisplayDialog countRate;
    QWidget launcher;
    launcher.setWindowTitle("Correlation dialogs");
    // The layout and the buttons are children of the launcher, which deletes them, so the plain
    // new needs no matching delete.
    auto* layout = new QVBoxLayout(&launcher);
    auto* rate = new QPushButton("Count rate", &launcher);
    auto* pinhole = new QPushButton("Pinhole X", &launcher);
    auto* zscan = new QPushButton("Z-Scan", &launcher);
    for (QPushButton* b : {rate, pinhole, zscan})
        layout->addWidget(b);
    QObject::connect(rate, &QPushButton::clicked,
                     [&] { (void)countRate.SetChannel(0, true, true); });
    QObject::connect(pinhole, &QPushButton::clicked, [&] {
        CAutoPinholeAdjustDialog dialog(&launcher, 0, "X");
        dialog.SinglePass = true;
        dialog.WideFirstScan = true;
        const int result = dialog.DoModal();
        std::cout << "pinhole adjustment ended with " << result << " at X "
                  << dialog.Positions()[kAxisX] << std::endl;
    });
    QObject::connect(zscan, &QPushButton::clicked, [&] {
        // These are locals of the click, so each click starts again from 50 to 200 micrometres,
        // written in metres, whatever was entered before.
        double start = 0.00005, end = 0.00020, z = 0.0;
        std::int32_t positions = 10, channel = 0;
        (void)parameters->GetCurrentFocusPosition(z);
        CZScanSetupDialog setup(&launcher);
        if (!setup.Run(&start, &end, &positions, &channel, true, z))
            return;
        // The set-up may have changed start and end through the pointers, so the test uses the
        // values as they are now. Leaving the set-up or declining the warning returns before a run
        // is made.
        if (ZScanNeedsWarning(start, end, z)) {
            CZScanWarningDialog warning(&launcher, start, end);
            if (warning.DoModal() != int(kIdOk))
                return;
        }
        CZScanRunDialog run(&launcher, parameters.get(), channel, ZScanRunPositions(positions),
                            start, end);
        run.resize(640, 440);
        (void)run.DoModal();
        (void)parameters->GetCurrentFocusPosition(z);
        std::cout << "z-scan closed, focus at " << z << " m" << std::endl;
    });
    // The reports, as they arrive (the boxes are recorded, not shown).
    QTimer reports;
    // Counts the reports already printed and lives outside the timer's function. With 3 printed
    // and 5 recorded, the next tick prints the fourth and fifth.
    std::size_t printed = 0;
    QObject::connect(&reports, &QTimer::timeout, [&] {
        const auto texts = host.texts();
        for (; printed < texts.size(); ++printed)
            std::cerr << "reported: " << texts[printed] << std::endl;
    });
    reports.start(300);
    launcher.move(20, 20);
    launcher.show();
    const int code = app.exec();
    // The event loop has ended by now, so the count-rate window, which may still be open, is
    // closed explicitly.
    countRate.DestroyWindow();
    parameters->AttachController(nullptr);
    return code;
}
