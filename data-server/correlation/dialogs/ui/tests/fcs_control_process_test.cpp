// The correlation members of "Ostra.Document" called by name, as a macro calls them, in a data
// server whose hardware is a separate mavik on the offline instrument: the correlation objects
// answer, the simulated stage moves and reports where it is, a z-scan runs through its dialogs
// with preset answers, and the method information prints over two pages into a PDF file.
#include <data-server/correlation/dialogs/ui/fcs_control_windows.h>
#include <data-server/correlation/dialogs/ui/method_info_dialog.h>

#include "dialog_test_support.h"
#include "fcs_session_process_fixture.h"

#include <data-server/core/profile.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/print_target.h>

#include <QFile>
#include <QPageSize>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// The host of a program with windows for the correlation control, silent otherwise.
class WindowedFcsHost final : public testing::SilentDataServerHost {
public:
    std::unique_ptr<IFcsControlDialogs> MakeFcsControlDialogs() override {
        return std::make_unique<CFcsControlWindows>();
    }
};

using FcsControlProcess = testing::FcsSessionProcess<WindowedFcsHost>;

TEST_F(FcsControlProcess, ObjectsStageZScanAndMethodInformationThroughTheSession) {
    const ComPtr<IDispatch> parameters = Call("FcsMeasureParameters").toDispatch().valueOr(nullptr);
    ASSERT_TRUE(parameters);
    EXPECT_TRUE(Call("FcsDevice").toDispatch().valueOr(nullptr));
    EXPECT_TRUE(Call("FcsMethodDatabase").toDispatch().valueOr(nullptr));
    EXPECT_EQ(Call("FcsIsStageOrFocusBusy").toI2().valueOr(1), 0);

    // The simulated stage, initialised after the warning, goes where it is sent and says so.
    platform::presetAnswer("Warning", 1, 1);
    EXPECT_EQ(Call("FcsCheckStageInitialization").toI2().valueOr(0), -1) << LastShown();
    EXPECT_EQ(Call("FcsMoveStageToPosition", 0.0012, 0.0021).toI2().valueOr(0), -1);
    Variant x(0.0), y(0.0);
    ASSERT_TRUE(testing::PumpUntil([&] {
        if (Call("FcsGetCurrentStagePosition", Variant::byRef(x), Variant::byRef(y))
                .toI2()
                .valueOr(0) != -1)
            return false;
        return std::fabs(x.toR8().valueOr(0) - 0.0012) < 1e-6 &&
               std::fabs(y.toR8().valueOr(0) - 0.0021) < 1e-6;
    })) << x.toR8().valueOr(-1)
        << " " << y.toR8().valueOr(-1);

    // A z-scan with the set-up started and the run closed, as a person would answer.
    platform::presetAnswer("Z-Scan", 1);
    platform::presetAnswer("Warning", 1);
    EXPECT_EQ(Call("FcsZScanDialog").toI2().valueOr(0), -1);
    int zScanDialogs = 0;
    for (const platform::DialogLogEntry& entry : platform::dialogLog())
        zScanDialogs += entry.caption == "Z-Scan" ? 1 : 0;
    EXPECT_EQ(zScanDialogs, 2) << "the set-up and the run";
    EXPECT_GT(GetProfileLong("ZScan", "NumberPositions", 0, 0, 1000), 0);

    // The method information of the session's parameters over two pages of a PDF file.
    std::string comment;
    for (int i = 0; i < 80; ++i)
        comment += "line " + std::to_string(i) + " of a long comment\r\n";
    const auto commentId = platform::dispIdOfName(parameters.get(), "MethodComment");
    ASSERT_TRUE(commentId);
    ASSERT_TRUE(platform::putProperty(parameters, *commentId, comment));
    auto* method = dynamic_cast<CFcsMeasureParameters*>(parameters.get());
    ASSERT_NE(method, nullptr) << "the data server runs in this process";
    CMethodInfoDialog dialog;
    dialog.SetMethod(method);
    ASSERT_TRUE(dialog.ensureCreated());
    const QString pdf = QString::fromStdString((m_folder / "method.pdf").string());
    auto target = platform::PrintTarget::pdf(pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait);
    platform::presetAnswer("Print Setup", 1);
    ASSERT_TRUE(dialog.Print(target.get()));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(file.readAll());
    EXPECT_EQ(content.count(QRegularExpression("/Type\\s*/Page[^s]")), 2);
}

} // namespace
} // namespace ostra
