// "Load with reduction in size": sliders on powers of two, typed factors kept as typed, the
// profile written only after "Load".
#include <data-server/files/dialogs/ui/load_reduction_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/ui/tests/toolkit_fixture.h>

#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>

#include <QLineEdit>
#include <QSlider>
#include <QTimer>

namespace ostra {
namespace {

// Checks the reduction dialog through AskLoadReduction, which opens it modally and returns whether
// it ended with OK. Each test queues a zero-delay timer first; it fires inside the modal loop,
// finds the dialog as the active modal widget and works its controls. Afterwards the filled
// request and, where it matters, the values in the temporary registry are compared. A slider at
// position n stands for the factor 2 to the power n.
class LoadReductionDialogTest : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        platform::setNonInteractive(false); // real modal runs, driven from timers
        SetProfileStore(m_registry);
    }
    void TearDown() override {
        SetProfileStore(nullptr);
        ToolkitTest::TearDown();
    }
    // Gives null for a control that is not a slider, so callers check the result before use.
    static const QSlider* Slider(const QWidget& dialog, unsigned id) {
        return qobject_cast<QSlider*>(platform::findControl(&dialog, int(id)));
    }

    testing::TempFolder m_folder;
    // Uses the path of m_folder, so it must stay declared after it.
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
};

TEST_F(LoadReductionDialogTest, StoredFactorsPlaceTheSlidersOnTheirPowerOfTwo) {
    ASSERT_TRUE(WriteProfileLong("LoadReduction", "EveryNthPixel", 16));
    // Three is no power of two: the slider takes the one below, position 1 for 2, while the edit
    // field and the request keep 3. Sixteen is position 4, the slider's end.
    ASSERT_TRUE(WriteProfileLong("LoadReduction", "EveryNthPlane", 3));
    ImageFileRequest request;
    int pixelAt = -1, pixelEnd = -1, planeAt = -1;
    std::string planeText;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CLoadReductionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QSlider* pixel = Slider(*dialog, kReductionPixelSlider);
        const QSlider* plane = Slider(*dialog, kReductionPlaneSlider);
        ASSERT_TRUE(pixel && plane);
        pixelAt = pixel->value();
        pixelEnd = pixel->maximum();
        planeAt = plane->value();
        planeText = dialog->GetItemText(kReductionPlaneEdit).value_or("");
        dialog->OnCmdMsg(kIdOk, 0, nullptr);
    });
    ASSERT_TRUE(AskLoadReduction(nullptr, request));
    EXPECT_EQ(pixelEnd, 4);
    EXPECT_EQ(pixelAt, 4);
    EXPECT_EQ(planeAt, 1) << "the slider of 3 shows 2";
    EXPECT_EQ(planeText, "3");
    EXPECT_EQ(request.reductionXY, 16);
    EXPECT_EQ(request.reductionZ, 3);
    EXPECT_EQ(request.reductionT, 2) << "the default";
}

TEST_F(LoadReductionDialogTest, SliderMovesStepThroughPowersAndOnlyLoadStoresThem) {
    // Cancel comes first because both rounds share one registry; after an OK round the stored 8
    // would hide whether Cancel wrote anything.
    for (const int ending : {int(kIdCancel), int(kIdOk)}) {
        SCOPED_TRACE(ending);
        ImageFileRequest request;
        request.recordingId = 12;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CLoadReductionDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* slider = const_cast<QSlider*>(Slider(*dialog, kReductionStackSlider));
            ASSERT_NE(slider, nullptr);
            slider->setValue(3);
            dialog->OnCmdMsg(kReductionForce8BitCheck, 0, nullptr);
            dialog->SetCheck(kReductionForce8BitCheck, 1);
            dialog->OnCmdMsg(kReductionForce8BitCheck, 0, nullptr);
            dialog->OnCmdMsg(unsigned(ending), 0, nullptr);
        });
        const bool loaded = AskLoadReduction(nullptr, request);
        EXPECT_EQ(loaded, ending == int(kIdOk));
        EXPECT_EQ(request.recordingId, 12);
        EXPECT_EQ(request.reductionT, loaded ? 8 : 1);
        EXPECT_EQ(request.load12BitAs8Bit, loaded);
        // A value never stored reads back as the default -1, which is what Cancel must leave.
        EXPECT_EQ(GetProfileLong("LoadReduction", "EveryNthStack", -1, -1, 100), loaded ? 8 : -1);
        EXPECT_EQ(GetProfileLong("LoadReduction", "Force8Bit", -1, -1, 1), loaded ? 1 : -1);
    }
}

} // namespace
} // namespace ostra
