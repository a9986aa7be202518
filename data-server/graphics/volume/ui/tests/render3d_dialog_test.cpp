// The "3D Renderer" dialog offscreen with a scripted probe: the choice it opens with, the
// probes' texts in their fields, the Direct3D part hidden, a click that changes the choice, and
// OK and Cancel as a person gives them.
#include <data-server/graphics/volume/ui/render3d_dialog.h>

#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace ostra {
namespace {

class OneFailingProbe final : public IRender3dProbe {
public:
    std::optional<OpenGlIdentity> ProbeOpenGl(int mode) override {
        if (mode == 5)
            return std::nullopt;
        return OpenGlIdentity{"Tessel", "Tessel Raster", "2.1 Tessel 9"};
    }
    std::optional<std::string> ProbeDirect3d(int) override { return "Facade"; }
};

QString TextOf(QWidget* dialog, int id) {
    auto* label = qobject_cast<QLabel*>(platform::findControl(dialog, id));
    return label ? label->text() : QStringLiteral("<none>");
}

QAbstractButton* Button(QWidget* dialog, int id) {
    return qobject_cast<QAbstractButton*>(platform::findControl(dialog, id));
}

TEST(Render3dDialog, ItOpensOnHardwareOpenGlAndShowsWhatEachProbeFound) {
    OneFailingProbe probe;
    CRender3dDialog dialog(nullptr, &probe);
    ASSERT_TRUE(dialog.ensureCreated());
    EXPECT_EQ(dialog.windowTitle(), "3D Renderer");
    ASSERT_TRUE(Button(&dialog, 1920));
    EXPECT_TRUE(Button(&dialog, 1920)->isChecked());
    EXPECT_FALSE(Button(&dialog, 1919)->isChecked());
    EXPECT_EQ(TextOf(&dialog, 2145), "Tessel");
    EXPECT_EQ(TextOf(&dialog, 2147), "2.1 Tessel 9");
    for (const int failed : {2148, 2149, 2150})
        EXPECT_EQ(TextOf(&dialog, failed), "Not available");
    // Direct3D: filled, never shown.
    for (const int hidden : {1921, 1922, 1923, 2164, 2165, 2166}) {
        ASSERT_TRUE(platform::findControl(&dialog, hidden)) << hidden;
        EXPECT_TRUE(platform::findControl(&dialog, hidden)->isHidden()) << hidden;
    }
    EXPECT_EQ(TextOf(&dialog, 2165), "Facade");
}

struct RunCase {
    int button; // the button that ends the run
    int result;
};

TEST(Render3dDialog, AClickChoosesAndOkOrCancelEndsTheRun) {
    for (const RunCase c : {RunCase{1, 1}, RunCase{2, 2}}) {
        SCOPED_TRACE(c.button);
        OneFailingProbe probe;
        CRender3dDialog dialog(nullptr, &probe);
        dialog.SetChoice(1);
        QTimer::singleShot(0, [&] {
            Button(&dialog, 1919)->click();
            Button(&dialog, c.button)->click();
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.GetChoice(), 0);
    }
}

} // namespace
} // namespace ostra
