// The channel page's pinhole control on the real servers, offscreen: the data server and the
// automation server in this process, mavik in its own on the offline instrument. A diameter typed
// with Enter becomes the recording's, the Airy units follow the server's report, and "1" finds
// the diameter of one Airy unit.
#include <user-interface/program_shell.h>
#include <user-interface/scan/ui/ch_pinhole.h>
#include <user-interface/scan/ui/scan_control.h>
#include <user-interface/scan/ui/tests/scan_control_process_fixture.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/interface/mavik_filter_object_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>

#include <platform/base/vb.h>
#include <platform/database/database.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <filesystem>
#include <string>

namespace kyr710 {
namespace {

namespace fs = std::filesystem;
using kyr7vba::IOstraDetectionChannel;

class ChPinholeProcessTest : public test_support::ScanControlProcessFixture {
protected:
    ScanControl* OpenChannelPage() {
        ScanControl* form = OpenScanControl();
        if (form != nullptr)
            form->RbDisplayMode[2]->click();
        return form;
    }
};

TEST_F(ChPinholeProcessTest, ATypedDiameterAndOneAiryUnitReachTheRecording) {
    ScanControl* form = OpenChannelPage();
    ASSERT_NE(form, nullptr);
    ChPinhole& pinhole = *form->ChPinhole;
    ASSERT_TRUE(pinhole.Model().PinholeKnown()) << "the offline channel names its pinhole";
    ASSERT_TRUE(pinhole.EdPinhole->isVisibleTo(form));
    const Object channel = pinhole.Model().Channel();
    const Object track = pinhole.Model().Track();
    const double min = pinhole.SlPinhole->min();
    const double max = pinhole.SlPinhole->max();
    ASSERT_LT(min, max);
    const double wanted = std::round((min + 2 * max) / 3);
    const double before = Call<IOstraDetectionChannel::PinholeDiameter>(channel);
    ASSERT_NE(before, wanted);

    const QString airyBefore = pinhole.LAiry->text();
    pinhole.EdPinhole->setFocus();
    pinhole.EdPinhole->selectAll();
    QTest::keyClicks(pinhole.EdPinhole, QString::number(wanted));
    QTest::keyClick(pinhole.EdPinhole, Qt::Key_Return);
    // The hardware sets the nearest diameter it can.
    const double set = Call<IOstraDetectionChannel::PinholeDiameter>(channel);
    EXPECT_NEAR(set, wanted, (max - min) / 50);
    // The server's report of the new diameter makes the control show its Airy units.
    const std::string shown =
        platform::vb::Format(Call<IOstraDetectionChannel::CalculateAiryUnits>(channel, track),
                             "0.00") +
        " Airy Units";
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return pinhole.LAiry->text().toStdString() == shown;
    })) << pinhole.LAiry->text().toStdString()
        << " instead of " << shown;
    EXPECT_NE(pinhole.LAiry->text(), airyBefore);

    // The Airy units shown are the closed form over the instrument's own values: the diameter
    // projected into the specimen, D / (M x fPH / fSC), over the Airy disc 1.22 x lambda / NA.
    {
        using Revolver = kyr7vba::IMavikObjectiveRevolver;
        using Sets = kyr7vba::IMavikFilterSets;
        const ShellState& state = m_shell->state;
        const Object& revolver = state.proxy(HardwareProxy::ObjectiveRevolver);
        const std::int32_t position = Call<Revolver::RevolverPosition>(revolver);
        const double na = Call<Revolver::Aperture>(revolver, position);
        const double magnification = Call<Revolver::Magnification>(revolver, position);
        auto db = platform::Database::open(fs::path(KYR_TEST_STAGE_DIR) / "Database" /
                                               "System_Configurations_Offline.mdb",
                                           platform::OpenMode::ReadOnly);
        ASSERT_TRUE(db.ok());
        const std::string pinholeName = Call<IOstraDetectionChannel::Pinhole>(channel);
        const auto lenses = db->query(
            "SELECT \"f PH\", \"f SC\" FROM \"Mavik Pinholes\" WHERE \"ID Available\" = ?",
            {platform::Value(pinholeName)});
        ASSERT_TRUE(lenses.ok());
        ASSERT_EQ(lenses->size(), 1u) << pinholeName;
        const double fPH = (*lenses)[0][0].toDouble().valueOr(0);
        const double fSC = (*lenses)[0][1].toDouble().valueOr(0);
        // The channel's emission wavelength: a long pass 20 nm above its edge, a band pass its
        // centre, a short pass 20 nm below its edge.
        const std::string filter = Call<IOstraDetectionChannel::Filter1>(channel);
        const Object& sets = state.proxy(HardwareProxy::FilterSets);
        ASSERT_TRUE(Call<Sets::Select>(sets, Call<IOstraDetectionChannel::FilterSet1>(channel)));
        double lambda = 0;
        const std::string kind = filter.substr(0, 2);
        if (kind == "BP")
            lambda = Call<Sets::FilterWaveLengthFromName>(sets, filter);
        else if (kind == "LP")
            lambda = std::stoi(filter.substr(3)) + 20;
        else if (kind == "KP")
            lambda = std::stoi(filter.substr(3)) - 20;
        ASSERT_GT(lambda, 0) << filter;
        const double d = Call<IOstraDetectionChannel::PinholeDiameter>(channel);
        const double airy = d * na / (1.22 * lambda / 1000 * magnification * fPH / fSC);
        EXPECT_EQ(pinhole.LAiry->text().toStdString(),
                  platform::vb::Format(airy, "0.00") + " Airy Units")
            << "D " << d << " NA " << na << " M " << magnification << " lambda " << lambda
            << " fPH " << fPH << " fSC " << fSC;

        // The optical slice: the axial widths 0.88 x lambda / (n - sqrt(n^2 - NA^2)) combined with
        // the geometric term sqrt(2) x n x projected diameter / NA. The offline track has no laser
        // line on, so the emission wavelength stands for both.
        const auto immersion =
            db->query("SELECT \"Immersion Medium Refractive Index\" FROM "
                      "\"Potential Objective Lenses\" WHERE \"Summary\" = ?",
                      {platform::Value(Call<Revolver::Name>(revolver, position))});
        ASSERT_TRUE(immersion.ok());
        ASSERT_EQ(immersion->size(), 1u);
        const double n = (*immersion)[0][0].toDouble().valueOr(0);
        const double l = lambda / 1000;
        const double m = n - std::sqrt(n * n - na * na);
        const double w = 0.88 * l / m;
        const double g = std::sqrt(2.0) * n * (d / (magnification * fPH / fSC)) / na;
        const double big = std::sqrt(g * g + w * w);
        const double slice = big * big / std::sqrt(w * w + big * big);
        EXPECT_EQ(pinhole.LZRes->text().toStdString(),
                  platform::vb::Format(slice, "0.0") + " \u00b5m")
            << "n " << n;
    }

    // "1": the diameter of one Airy unit.
    QTest::mouseClick(pinhole.Cmd1Airy, Qt::LeftButton);
    const double airy = Call<IOstraDetectionChannel::CalculateAiryUnits>(channel, track);
    EXPECT_NEAR(airy, 1.0, 0.01);
    const std::string one = platform::vb::Format(airy, "0.00") + " Airy Units";
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return pinhole.LAiry->text().toStdString() == one;
    })) << pinhole.LAiry->text().toStdString()
        << " instead of " << one;

    // A diameter beyond the pinhole's range is refused; the recording keeps its diameter.
    const double kept = Call<IOstraDetectionChannel::PinholeDiameter>(channel);
    pinhole.EdPinhole->selectAll();
    QTest::keyClicks(pinhole.EdPinhole, QString::number(max * 2));
    QTest::keyClick(pinhole.EdPinhole, Qt::Key_Return);
    EXPECT_EQ(Call<IOstraDetectionChannel::PinholeDiameter>(channel), kept);
    EXPECT_EQ(pinhole.EdPinhole->text().toStdString(), platform::vb::CStr(kept));
}

} // namespace
} // namespace kyr710
