// "Pinhole & Collimator Control" on the real servers, offscreen: opened modal from the expert
// window's pinhole command on the offline instrument, its collimator part moves mavik's
// collimator to its default and PH1Z to 7, and a drag of its slider writes the current
// recording's collimator positions, which the automation server hands on to the collimator.
#include <user-interface/configuration/ui/pinhole_collimator_form.h>

#include <user-interface/hardware-admin/ui/collimator_panel.h>
#include <user-interface/hardware-admin/ui/pinhole_panel.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>
#include <user-interface/program_shell.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <hardware-control/interface/collimator_interface.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using platform::testing::WaitProcessingEvents;
using V = platform::Variant;

class PinholeCollimatorFormProcessTest : public test_support::ProgramProcessFixture {
protected:
    // A member of a hardware object of mavik, read by name.
    V Read(const char* collection, const std::string& item, const char* member) {
        V answer;
        (void)EndsSilently([&] {
            const Object kind = CallByName(m_shell->state.hardwareObjects, collection)
                                    .toDispatch()
                                    .valueOr(nullptr);
            const Object object = CallByName(kind, "pItem", item).toDispatch().valueOr(nullptr);
            answer = CallByName(object, member);
        });
        return answer;
    }
    std::int32_t Value(const char* collection, const std::string& item) {
        return Read(collection, item, "lValue").toI4().valueOr(-1);
    }
    // The collimator positions of the current recording's tracks that use `collimator`.
    std::vector<std::int32_t> TrackPositions(const std::string& collimator) {
        std::vector<std::int32_t> positions;
        const Object& recording = m_shell->state.recording;
        const std::int32_t count = Call<IOstraRecording::TrackCount>(recording);
        for (std::int32_t i = 0; i < count; ++i) {
            V found(std::int16_t{0});
            const Object track =
                Call<IOstraRecording::TrackObjectByIndex>(recording, i, V::byRef(found));
            if (!track || found.toI4().valueOr(0) == 0)
                continue;
            if (Call<IOstraTrack::Collimator1>(track) == collimator)
                positions.push_back(Call<IOstraTrack::Collimator1Position>(track));
            if (Call<IOstraTrack::Collimator2>(track) == collimator)
                positions.push_back(Call<IOstraTrack::Collimator2Position>(track));
        }
        return positions;
    }
};

TEST_F(PinholeCollimatorFormProcessTest, TheWindowMovesTheCollimatorAndWritesTheTracks) {
    ExpertMainFrm& expert = OpenExpertMode();
    bool checked = false;
    // The window runs modal, as a person sees it; what it does is checked from inside its run.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        PinholeCollimatorForm* form = m_shell->programForms.pinholeCollimatorForm.ifLoaded();
        if (form == nullptr || !form->isShownModal())
            return;
        poll.stop();
        platform::setNonInteractive(true); // the boxes inside it answer alone
        const auto closeAtEnd =
            qScopeGuard([form] { QTest::mouseClick(form->CmdClose, Qt::LeftButton); });
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->isShownModal());
        EXPECT_EQ(form->windowTitle(), "Pinhole & Collimator Control");
        EXPECT_TRUE(m_shell->state.open.pinholeCollimatorForm);
        EXPECT_TRUE(form->CollimatorFrame->isVisible());
        ASSERT_GE(form->CmbPinhole->listCount(), 4);
        ASSERT_GE(form->CmbCollimator->listCount(), 2);
        // The alphabetically first names.
        EXPECT_EQ(form->CmbPinhole->listIndex(), 0);
        EXPECT_EQ(form->CmbCollimator->text(), "CollUV");
        EXPECT_EQ(form->LCollimatorSummary->text(), "Collimator of the UV line");
        CollimatorPanel& panel = *form->User_Collimator1;
        ASSERT_TRUE(panel.BtnDef->isEnabled()) << form->CmbCollimator->text().toStdString();
        EXPECT_EQ(panel.StaSrv->Text(), "ready");

        // Away from its default by another caller: the slider follows mavik's event.
        const std::int32_t standard =
            Read("pCollimators", "CollUV", "lDefaultValue").toI4().valueOr(-1);
        ASSERT_GT(standard, 0);
        const std::int32_t away = standard - 100;
        (void)EndsSilently([&] {
            const Object kind = CallByName(m_shell->state.hardwareObjects, "pCollimators")
                                    .toDispatch()
                                    .valueOr(nullptr);
            const Object uv =
                CallByName(kind, "pItem", std::string("CollUV")).toDispatch().valueOr(nullptr);
            (void)platform::put<mavik::ICollim::lValue>(uv, away);
        });
        EXPECT_TRUE(WaitProcessingEvents([&] { return Value("pCollimators", "CollUV") == away; }));
        EXPECT_TRUE(WaitProcessingEvents([&] { return panel.SldSrv->value() == away; }))
            << panel.SldSrv->value();

        // "Move to Default": the collimator to its default, PH1Z to 7, read back through mavik.
        QTest::mouseClick(panel.BtnDef, Qt::LeftButton);
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return Value("pCollimators", "CollUV") == standard && Value("pServos", "PH1Z") == 7;
        })) << Value("pCollimators", "CollUV")
            << " " << Value("pServos", "PH1Z");
        EXPECT_TRUE(WaitProcessingEvents([&] { return panel.StaSrv->Text() == "ready"; }));

        // A drag writes the tracks that use it, not the collimator.
        ASSERT_FALSE(TrackPositions("CollUV").empty());
        test_support::DragThumb(*panel.SldSrv, 0.9);
        const auto dragged = static_cast<std::int32_t>(panel.SldSrv->value());
        EXPECT_NE(dragged, standard);
        for (const std::int32_t position : TrackPositions("CollUV"))
            EXPECT_EQ(position, dragged);
        // The automation server hands the current track's position to the collimator: busy
        // until its servo's event.
        EXPECT_TRUE(WaitProcessingEvents([&] {
            return Value("pCollimators", "CollUV") == dragged;
        })) << Value("pCollimators", "CollUV");
        EXPECT_TRUE(WaitProcessingEvents([&] { return panel.StaSrv->Text() == "ready"; }));
        EXPECT_EQ(panel.SldSrv->value(), dragged);
        checked = true;
    });
    poll.start();
    platform::setNonInteractive(false);
    QTest::mouseClick(expert.Control("CmdPinhole"), Qt::LeftButton);
    platform::setNonInteractive(true);
    EXPECT_TRUE(checked);
    EXPECT_EQ(m_shell->programForms.pinholeCollimatorForm.ifLoaded(), nullptr);
    EXPECT_FALSE(m_shell->state.open.pinholeCollimatorForm);
}

} // namespace
} // namespace kyr710
