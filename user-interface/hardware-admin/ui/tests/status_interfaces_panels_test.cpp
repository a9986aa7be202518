// The status and interface panels' windows offscreen over their models on fake hardware, used as a
// person uses them: the rows and the byte drawn, "Read", typing a command and clicking "Send"
// with and without "with answer", "ReadErrorbyte", what each link and boot mode hides, a refused
// command, and that no caption is cut.
#include <user-interface/hardware-admin/ui/interfaces_panel.h>
#include <user-interface/hardware-admin/ui/status_panel.h>

#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/tests/cut_texts.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using Strings = std::vector<std::string>;
using V = platform::Variant;

class StatusInterfacesWindowsTest : public test_support::AdminFixture {
protected:
    StatusInterfacesWindowsTest() {
        platform::setNonInteractive(true);
        shared.adminPanelReady = true;
    }
    static void ClickIndicator(QWidget& box) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(7, box.height() / 2));
    }
    // The commands the link was sent, in order.
    Strings Commands() const {
        Strings sent;
        for (const auto& call : *log)
            if (call.member.starts_with("bSendCmd"))
                sent.push_back(call.member + " " + call.args.at(0).toString().valueOr("?"));
        return sent;
    }
};

TEST_F(StatusInterfacesWindowsTest, TheStatusWindowDrawsTheRowsAndReadReadsAgain) {
    auto status = NewItem(mavik::kStatusInterface, "Status1");
    const Strings names{"Door", "Interlock", "Key", "Fan", "Temp"};
    status->handlers["strAvailableStatus"] = [&](std::span<V> args) {
        const auto i = static_cast<std::size_t>(args[0].deref().toI4().valueOr(-1));
        return V(i < names.size() ? names[i] : std::string());
    };
    status->values["bIsStatus"] = V(std::int16_t{1});
    status->values["bReadSignal"] = V(std::int16_t{0xA3});
    StatusPanelModel model{shared};
    StatusPanel window{nullptr, model};
    window.show();
    ChooseAsForm(model, status);
    EXPECT_EQ(window.Status_Characteristic[1]->text(), "Interlock");
    EXPECT_EQ(window.Status_IsStatus[4]->text(), "1");
    EXPECT_EQ(window.Status_Characteristic[6]->text(), "");
    EXPECT_EQ(window.Status_IsStatus[6]->text(), "0");
    EXPECT_EQ(window.Status_StatusByte->text(), "A3");
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});
    status->values["bReadSignal"] = V(std::int16_t{0x05});
    QTest::mouseClick(window.Status_ReadAll, Qt::LeftButton);
    EXPECT_EQ(window.Status_StatusByte->text(), "05");
    // A device name is drawn as text, never as markup.
    status->handlers["strAvailableStatus"] = [](std::span<V>) { return V("<b>Hot</b>"); };
    QTest::mouseClick(window.Status_ReadAll, Qt::LeftButton);
    EXPECT_EQ(window.Status_Characteristic[0]->textFormat(), Qt::PlainText);
}

class InterfacesWindowTest : public StatusInterfacesWindowsTest {
protected:
    InterfacesWindowTest() {
        state.bootMode = 1;
        for (auto* link : {&can, &com}) {
            (*link)->values["strFirmwareVersion"] = V("FW " + (*link)->name());
            (*link)->handlers["bSendCmdWait4Answer"] = [](std::span<V> args) {
                const std::string command = args[0].deref().toString().valueOr("");
                args[1].deref() = V(command == "Eb" ? std::string("E=00") : "OK " + command);
                return V(std::int16_t{1});
            };
        }
        window.show();
    }
    bool Shown(QWidget* control) const { return control->isVisibleTo(&window); }

    platform::ComPtr<FakeDevice> can = NewItem(mavik::kInterfacesInterface, "CANI");
    platform::ComPtr<FakeDevice> com = NewItem(mavik::kInterfacesInterface, "COM1");
    InterfacesPanelModel model{state, shared};
    InterfacesPanel window{nullptr, model};
};

TEST_F(InterfacesWindowTest, ACommandTypedAndSentWithAndWithoutAnswer) {
    ChooseAsForm(model, can);
    EXPECT_EQ(window.Version->text(), "FW CANI");
    window.Command->setFocus();
    QTest::keyClicks(window.Command, "XY1");
    ClickIndicator(*window.check_answer);
    QTest::mouseClick(window.Send, Qt::LeftButton);
    EXPECT_EQ(window.Answer->text(), "OK XY1");
    ClickIndicator(*window.check_answer);
    QTest::mouseClick(window.Send, Qt::LeftButton);
    EXPECT_EQ(window.Answer->text(), "");
    QTest::mouseClick(window.ReadError, Qt::LeftButton);
    EXPECT_EQ(window.Answer->text(), "E=00");
    EXPECT_EQ(Commands(),
              (Strings{"bSendCmdWait4Answer XY1", "bSendCmd XY1", "bSendCmdWait4Answer Eb"}));
    EXPECT_EQ(platform::testing::CutTexts(window), Strings{});
}

TEST_F(InterfacesWindowTest, TheControlsFollowTheLinkAndTheBootMode) {
    ChooseAsForm(model, can);
    QTest::keyClicks(window.Command, "XY1");
    ChooseAsForm(model, com);
    EXPECT_FALSE(Shown(window.ReadError));
    EXPECT_FALSE(Shown(window.Version) || Shown(window.Label3));
    EXPECT_TRUE(Shown(window.Command) && Shown(window.Send) && Shown(window.check_answer));
    EXPECT_EQ(window.Command->text(), "");
    ChooseAsForm(model, can);
    EXPECT_TRUE(Shown(window.ReadError) && Shown(window.Version));
    state.bootMode = 0;
    ChooseAsForm(model, can);
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             window.Command, window.Label1, window.Answer, window.Label2, window.Send,
             window.check_answer, window.ReadError})
        EXPECT_FALSE(Shown(hidden)) << hidden->objectName().toStdString();
    EXPECT_TRUE(Shown(window.Version) && Shown(window.Label3));
}

TEST_F(InterfacesWindowTest, APastedCommandWithAControlCharacterIsRefusedAndNothingSent) {
    ChooseAsForm(model, can);
    for (const char* pasted : {"XY1\tXY2", "XY1\rXY2", "XY1\nXY2"}) {
        QApplication::clipboard()->setText(pasted);
        window.Command->setFocus();
        window.Command->selectAll();
        QTest::keyClick(window.Command, Qt::Key_V, Qt::ControlModifier);
        ui.shown.clear();
        QTest::mouseClick(window.Send, Qt::LeftButton);
        ASSERT_FALSE(ui.shown.empty()) << pasted;
        EXPECT_TRUE(ui.shown.back().starts_with("info: Command not sent|")) << pasted;
    }
    EXPECT_TRUE(Commands().empty());
}

} // namespace
} // namespace kyr710
