// The status and interface panels without their windows, on fake status objects and links: the
// rows and the byte the status panel shows, the interface panel's arrangement by boot mode and
// link, what its buttons send and show, and the commands it refuses to send. The form clears the
// ready flag around Choose and Update; the tests do the same.
#include <user-interface/hardware-admin/interfaces_panel_model.h>
#include <user-interface/hardware-admin/status_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using V = platform::Variant;
using Strings = std::vector<std::string>;

class LinkStatusPanelTest : public test_support::AdminFixture {
protected:
    LinkStatusPanelTest() { shared.adminPanelReady = true; }
};

// ---- status ------------------------------------------------------------------------------

class StatusPanelTest : public LinkStatusPanelTest {
protected:
    // A status object with the signals given, and the byte it reads.
    void Signals(const Strings& names, std::int16_t byte) {
        status->handlers["strAvailableStatus"] = [names](std::span<V> args) {
            const auto i = static_cast<std::size_t>(args[0].deref().toI4().valueOr(-1));
            return V(i < names.size() ? names[i] : std::string());
        };
        // A signal is on when its bit is set in the byte; a name the object does not know is off.
        status->handlers["bIsStatus"] = [this, names](std::span<V> args) {
            const std::string name = args[0].deref().toString().valueOr("");
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == name)
                    return V(static_cast<std::int16_t>((m_byte >> i) & 1));
            return V(std::int16_t{0});
        };
        m_byte = byte;
        status->values["bReadSignal"] = V(byte);
    }

    platform::ComPtr<FakeDevice> status = NewItem(mavik::kStatusInterface, "Status1");
    StatusPanelModel panel{shared};
    std::int16_t m_byte = 0;
};

TEST_F(StatusPanelTest, TheByteShowsAsTwoUpperCaseHexDigits) {
    struct Case {
        std::int16_t byte;
        const char* shown;
    };
    for (const Case& c : {Case{0x05, "05"}, Case{0xA3, "A3"}, Case{0, "00"}, Case{0xFF, "FF"},
                          Case{0x1FF, "1FF"}, Case{-1, "FFFF"}}) {
        Signals({"Ready"}, c.byte);
        ChooseAsForm(panel, status);
        EXPECT_EQ(panel.Shown().statusByte, c.shown) << c.byte;
    }
}

TEST_F(StatusPanelTest, FiveSignalsLeaveTheLastThreeRowsWithoutNameAndOff) {
    Signals({"Ready", "Laser", "Door", "Cool", "Power"}, 0x15);
    ChooseAsForm(panel, status);
    EXPECT_EQ(panel.Shown().names,
              (std::array<std::string, 8>{"Ready", "Laser", "Door", "Cool", "Power", "", "", ""}));
    EXPECT_EQ(panel.Shown().states,
              (std::array<std::string, 8>{"1", "0", "1", "0", "1", "0", "0", "0"}));
    // The empty rows are not asked about: the hardware program logs every unknown name.
    for (const auto& call : *log) {
        if (call.member == "bIsStatus") {
            EXPECT_FALSE(call.args[0].toString().valueOr("").empty());
        }
    }
}

TEST_F(StatusPanelTest, ANameTheObjectDoesNotKnowShowsOff) {
    Signals({"Ready"}, 0x01);
    status->handlers["strAvailableStatus"] = [](std::span<V> args) {
        return V(args[0].deref().toI4().valueOr(-1) == 0 ? "Unheard" : "");
    };
    ChooseAsForm(panel, status);
    EXPECT_EQ(panel.Shown().names[0], "Unheard");
    EXPECT_EQ(panel.Shown().states[0], "0");
}

TEST_F(StatusPanelTest, ReadAndEveryEventReadAgainAndBootRebootsWithoutReading) {
    Signals({"Ready"}, 0x00);
    ChooseAsForm(panel, status);
    Signals({"Ready"}, 0x01);
    {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Update(7, V(std::int32_t{123}));
    }
    EXPECT_EQ(panel.Shown().states[0], "1");
    EXPECT_EQ(panel.Shown().statusByte, "01");
    Signals({"Ready"}, 0x00);
    panel.ReadAll_Click();
    EXPECT_EQ(panel.Shown().statusByte, "00");
    EXPECT_TRUE(shared.adminPanelReady);
    EXPECT_TRUE(panel.Idle());
    log->clear();
    Signals({"Ready"}, 0x01);
    panel.Boot_Click();
    EXPECT_EQ(Acts(), Strings{"Status1.bRebootAll()"});
    EXPECT_EQ(log->size(), 1u);
    EXPECT_EQ(panel.Shown().statusByte, "00");
}

TEST_F(StatusPanelTest, AFailedReadBeepsAndLeavesTheFlagsAsTheyWere) {
    Signals({"Ready"}, 0x01);
    status->failing.insert("bReadSignal");
    ChooseAsForm(panel, status);
    EXPECT_EQ(ui.shown, Strings{"beep"});
    EXPECT_TRUE(shared.adminPanelReady);
    EXPECT_TRUE(panel.Idle());
}

// ---- interfaces --------------------------------------------------------------------------

class InterfacesPanelTest : public LinkStatusPanelTest {
protected:
    InterfacesPanelTest() {
        state.bootMode = 1;
        for (auto* link : {&can, &can2, &com})
            (*link)->values["strFirmwareVersion"] = V("FW " + (*link)->name());
        // The CAN device answers its error byte; any other command gets "OK <command>".
        for (auto* link : {&can, &can2, &com})
            (*link)->handlers["bSendCmdWait4Answer"] = [](std::span<V> args) {
                const std::string command = args[0].deref().toString().valueOr("");
                args[1].deref() = V(command == "Eb" ? std::string(" E00\x01 ") : "OK " + command);
                return V(std::int16_t{1});
            };
    }
    void Type(const std::string& command, bool withAnswer) {
        panel.EditCommand(command);
        panel.CheckAnswer(withAnswer);
    }

    platform::ComPtr<FakeDevice> can = NewItem(mavik::kInterfacesInterface, "CANI");
    platform::ComPtr<FakeDevice> can2 = NewItem(mavik::kInterfacesInterface, "CAN2");
    platform::ComPtr<FakeDevice> com = NewItem(mavik::kInterfacesInterface, "COM1");
    InterfacesPanelModel panel{state, shared};
};

TEST_F(InterfacesPanelTest, ReadErrorbyteOnACanLinkShowsTheAnswerAsItCame) {
    ChooseAsForm(panel, can);
    const auto& shown = panel.Shown();
    EXPECT_TRUE(shown.commandShown);
    EXPECT_TRUE(shown.readErrorShown);
    EXPECT_TRUE(shown.versionShown);
    EXPECT_EQ(shown.version, "FW CANI");
    panel.ReadError_Click();
    EXPECT_EQ(Acts(), Strings{"CANI.bSendCmdWait4Answer(Eb,)"});
    EXPECT_EQ(shown.answer, std::string(" E00\x01 "));
    EXPECT_TRUE(panel.Idle());
}

TEST_F(InterfacesPanelTest, SendWithAndWithoutAnswer) {
    ChooseAsForm(panel, can);
    Type("XY1", true);
    panel.Send_Click();
    EXPECT_EQ(panel.Shown().answer, "OK XY1");
    // Without "with answer" the answer is emptied before the command goes, and stays empty.
    std::string answerWhileSending = "?";
    can->handlers["bSendCmd"] = [&](std::span<V>) {
        answerWhileSending = panel.Shown().answer;
        return V(std::int16_t{1});
    };
    Type("XY2", false);
    panel.Send_Click();
    EXPECT_EQ(answerWhileSending, "");
    EXPECT_EQ(panel.Shown().answer, "");
    EXPECT_EQ(Acts(), (Strings{"CANI.bSendCmdWait4Answer(XY1,)", "CANI.bSendCmd(XY2)"}));
}

TEST_F(InterfacesPanelTest, AfterAnOfflineBootOnlyTheFirmwareVersionShows) {
    state.bootMode = 0;
    for (const auto& link : {can, com}) {
        ChooseAsForm(panel, link);
        EXPECT_FALSE(panel.Shown().commandShown) << link->name();
        EXPECT_FALSE(panel.Shown().readErrorShown) << link->name();
        EXPECT_TRUE(panel.Shown().versionShown) << link->name();
        EXPECT_EQ(panel.Shown().version, "FW " + link->name());
    }
}

TEST_F(InterfacesPanelTest, ASerialPortAfterACanLinkHidesItsControlsAndClearsTheFields) {
    ChooseAsForm(panel, can);
    Type("XY1", true);
    panel.Send_Click();
    ChooseAsForm(panel, com);
    const auto& shown = panel.Shown();
    EXPECT_FALSE(shown.readErrorShown);
    EXPECT_FALSE(shown.versionShown);
    EXPECT_TRUE(shown.commandShown);
    EXPECT_EQ(shown.command, "");
    EXPECT_EQ(shown.answer, "");
    EXPECT_FALSE(shown.withAnswer);
    // A serial port clears them every time; back on a CAN link everything shows again.
    Type("S1", true);
    ChooseAsForm(panel, com);
    EXPECT_EQ(shown.command, "");
    ChooseAsForm(panel, can);
    EXPECT_TRUE(shown.readErrorShown);
    EXPECT_TRUE(shown.versionShown);
}

TEST_F(InterfacesPanelTest, ACanLinkClearsTheFieldsOnlyTheFirstTimeAfterTheFormOpened) {
    Type("typed before", true);
    ChooseAsForm(panel, can);
    EXPECT_EQ(panel.Shown().command, "");
    EXPECT_FALSE(panel.Shown().withAnswer);
    Type("XY1", true);
    panel.Send_Click();
    ChooseAsForm(panel, can2);
    EXPECT_EQ(panel.Shown().command, "XY1");
    EXPECT_EQ(panel.Shown().answer, "OK XY1");
    EXPECT_TRUE(panel.Shown().withAnswer);
    EXPECT_EQ(panel.Shown().version, "FW CAN2");
    // The form opens again: the first CAN link starts empty once more.
    shared.canInterfaceShown = false;
    ChooseAsForm(panel, can);
    EXPECT_EQ(panel.Shown().command, "");
}

TEST_F(InterfacesPanelTest, ACommandWithALineEndOrAControlCharacterIsRefusedAndNothingSent) {
    ChooseAsForm(panel, can);
    for (const std::string& typed :
         {std::string("XY1\r"), std::string("XY1\nXY2"), std::string("X\tY"),
          std::string("\x1b[2J", 4), std::string("A\0B", 3), std::string("A\x7f"),
          std::string("A\xc2\x85"
                      "B")}) {
        for (const bool withAnswer : {false, true}) {
            ui.shown.clear();
            Type(typed, withAnswer);
            panel.Send_Click();
            ASSERT_EQ(ui.shown.size(), 2u);
            EXPECT_EQ(ui.shown[0], "beep");
            EXPECT_TRUE(ui.shown[1].starts_with("info: Command not sent|")) << ui.shown[1];
        }
    }
    EXPECT_TRUE(Acts().empty());
    // The refusal names what it found.
    EXPECT_NE(CommandTextRefusal("XY\r").value_or("").find("line end"), std::string::npos);
    EXPECT_NE(CommandTextRefusal("X\tY").value_or("").find("character 9 at position 2"),
              std::string::npos);
}

TEST_F(InterfacesPanelTest, AnyOtherTextGoesOutAsTypedWhateverItsLength) {
    ChooseAsForm(panel, can);
    const std::string longCommand(200, 'Q');
    for (const std::string& typed :
         {longCommand, std::string(" a b "), std::string("Zoom µm ä"), std::string()}) {
        log->clear();
        Type(typed, false);
        panel.Send_Click();
        ASSERT_EQ(log->size(), 1u) << typed;
        EXPECT_EQ(log->back().args[0].toString().valueOr(""), typed);
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(InterfacesPanelTest, ClicksThatComeWhileTheLinkWaitsForItsAnswerAreDropped) {
    ChooseAsForm(panel, can);
    Type("XY1", true);
    can->handlers["bSendCmdWait4Answer"] = [this](std::span<V> args) {
        EXPECT_FALSE(panel.Idle());
        panel.Send_Click();
        panel.ReadError_Click();
        args[1].deref() = V("late");
        return V(std::int16_t{1});
    };
    panel.Send_Click();
    EXPECT_EQ(Acts(), Strings{"CANI.bSendCmdWait4Answer(XY1,)"});
    EXPECT_EQ(panel.Shown().answer, "late");
    EXPECT_TRUE(panel.Idle());
}

TEST_F(InterfacesPanelTest, AFailedSendBeepsAndLeavesThePanelIdle) {
    ChooseAsForm(panel, can);
    can->failing.insert("bSendCmd");
    Type("XY", false);
    panel.Send_Click();
    EXPECT_EQ(ui.shown, Strings{"beep"});
    EXPECT_TRUE(panel.Idle());
}

} // namespace
} // namespace kyr710
