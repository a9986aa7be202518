// Serial port tests against a simulated instrument on a pseudo-terminal.
#include <platform/hwlink/serial_port.h>

#include <platform/hwlink/hwlink_errors.h>

#include "pty_instrument.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace platform::hwlink {
namespace {

using testing::PtyInstrument;

// Answers "Tv" with a version line, "LONG" with 300 characters and no terminator, stays silent
// on "SILENT", and echoes everything else in upper case.
std::optional<std::string> answerCommand(const std::string& command) {
    // PtyInstrument passes the line with its carriage return still attached, so the comparisons
    // here need it too.
    if (command == "Tv\r") {
        return std::string("PIV2.13\r");
    }
    if (command == "SILENT\r") {
        return std::nullopt;
    }
    if (command == "LONG\r") {
        return std::string(300, 'x');
    }
    std::string answer = command;
    for (char& c : answer) {
        // toupper is undefined for negative values other than EOF, hence the cast to unsigned
        // char. The carriage return passes through unchanged, so an echo still ends its line.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return answer;
}

// Every test gets its own pseudo-terminal with an instrument thread behind it and an open port on
// the slave side, so no bytes carry over from one test to the next.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_instrument.ready()) << "no pseudo-terminal available";
        Expected<std::unique_ptr<SerialPort>> port =
            SerialPort::open(m_instrument.slavePath(), SerialSettings{});
        ASSERT_TRUE(port.ok()) << port.error().message;
        m_port = std::move(port).value();
    }

    // Members are destroyed in reverse order, so the port closes before the instrument goes away.
    // Swapping these two would pull the terminal from under an open port.
    PtyInstrument m_instrument{answerCommand};
    std::unique_ptr<SerialPort> m_port;
};

TEST_F(SerialPortTest, CommandIsAnsweredWithLineIncludingTerminator) {
    ASSERT_TRUE(m_port->sendString("Tv\r").ok());
    Expected<std::string> answer = m_port->readLine('\r');
    ASSERT_TRUE(answer.ok()) << answer.error().message;
    // The terminator is part of the returned line, unlike the answers of the CAN carrier.
    EXPECT_EQ(*answer, "PIV2.13\r");
    // The instrument records a command before it answers, so once the answer has been read the
    // list is sure to hold it.
    EXPECT_EQ(m_instrument.commands(), std::vector<std::string>{"Tv\r"});
}

TEST_F(SerialPortTest, LineReadStopsAtOtherTerminatorAndKeepsTheRest) {
    ASSERT_TRUE(m_port->sendString("ab;cd\r").ok());
    // The echo "AB;CD\r" may arrive in one piece. Bytes after the semicolon must be kept for the
    // next read; if they were dropped, the second readLine would time out.
    Expected<std::string> first = m_port->readLine(';');
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(*first, "AB;");
    Expected<std::string> rest = m_port->readLine('\r');
    ASSERT_TRUE(rest.ok()) << rest.error().message;
    EXPECT_EQ(*rest, "CD\r");
}

TEST_F(SerialPortTest, LineWithoutTerminatorIsCutAtTheRoom) {
    ASSERT_TRUE(m_port->sendString("LONG\r").ok());
    // A full line buffer ends the read as a success, not an error, so a caller must look at the
    // last character to know whether the line is complete.
    Expected<std::string> first = m_port->readLine('\r');
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(*first, std::string(kDefaultLineRoom, 'x'));
    // 46 more characters have to be waiting, so of the 300 sent the default room may take at most
    // 254.
    Expected<std::string> rest = m_port->readLine('\r', 46);
    ASSERT_TRUE(rest.ok()) << rest.error().message;
    EXPECT_EQ(*rest, std::string(46, 'x'));
}

TEST_F(SerialPortTest, ReadTimesOutAfterTheSetTimeAndWorksAgainAfterReset) {
    ASSERT_TRUE(m_port->setTimeout(150).ok());
    ASSERT_TRUE(m_port->sendString("SILENT\r").ok());
    // The clock starts after the send, so it measures the read alone. The check below sets a lower
    // bound only, which keeps a slow machine from failing the test.
    const auto start = std::chrono::steady_clock::now();
    Expected<std::string> answer = m_port->readLine('\r');
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().code, error::timedOut);
    EXPECT_GE(waited, std::chrono::milliseconds(150));

    ASSERT_TRUE(m_port->setTimeout(kDefaultSerialTimeoutMs).ok());
    EXPECT_EQ(m_port->timeout(), 1000);
    // A timeout must leave the port usable: the next command gets its own answer with nothing
    // stale in front of it.
    ASSERT_TRUE(m_port->sendString("Tv\r").ok());
    Expected<std::string> next = m_port->readLine('\r');
    ASSERT_TRUE(next.ok()) << next.error().message;
    EXPECT_EQ(*next, "PIV2.13\r");
}

TEST_F(SerialPortTest, CharactersGoOutAndComeBackOneByOne) {
    // The instrument replies when it sees the carriage return, so all three characters must be
    // written before the first read.
    for (char c : std::string("ok\r")) {
        ASSERT_TRUE(m_port->writeChar(c).ok());
    }
    std::string received;
    for (int i = 0; i < 3; ++i) {
        Expected<char> c = m_port->readChar();
        ASSERT_TRUE(c.ok()) << c.error().message;
        received.push_back(*c);
    }
    EXPECT_EQ(received, "OK\r");
    // With the three characters consumed and no waiting time allowed, an empty line reports a
    // timeout.
    ASSERT_TRUE(m_port->setTimeout(0).ok());
    Expected<char> none = m_port->readChar();
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().code, error::timedOut);
}

TEST_F(SerialPortTest, FlushDiscardsAnUnreadAnswer) {
    ASSERT_TRUE(m_port->sendString("stale\r").ok());
    // The first character proves the stale answer has arrived before it is flushed.
    Expected<char> first = m_port->readChar();
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(*first, 'S');
    // "TALE\r" is what remains of the stale answer. Without the flush, the readLine below would
    // return it in place of the version line.
    ASSERT_TRUE(m_port->flush().ok());
    ASSERT_TRUE(m_port->sendString("Tv\r").ok());
    Expected<std::string> answer = m_port->readLine('\r');
    ASSERT_TRUE(answer.ok()) << answer.error().message;
    EXPECT_EQ(*answer, "PIV2.13\r");
    EXPECT_TRUE(m_port->release().ok());
}

TEST_F(SerialPortTest, SecondOpenOfAHeldPortIsRefusedUntilClosed) {
    // The fixture already holds this port, so a second open must fail with a busy error instead of
    // sharing the line.
    Expected<std::unique_ptr<SerialPort>> second =
        SerialPort::open(m_instrument.slavePath(), SerialSettings{});
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().code, error::busy);
    m_port->close();
    EXPECT_FALSE(m_port->isOpen());
    // Using a closed port gives an error result, and closing is what lets the third open succeed.
    EXPECT_EQ(m_port->sendString("x").code(), error::closed);
    Expected<std::unique_ptr<SerialPort>> third =
        SerialPort::open(m_instrument.slavePath(), SerialSettings{});
    EXPECT_TRUE(third.ok()) << third.error().message;
}

TEST(SerialPortSettings, UnsupportedSettingsAreRefusedBeforeTheDeviceIsTouched) {
    PtyInstrument instrument(answerCommand);
    ASSERT_TRUE(instrument.ready());
    struct Case {
        const char* what;
        SerialSettings settings;
    };
    // The fields are baud rate, byte size, parity, stop bits and flow code. Each row spoils one
    // field of an otherwise valid 9600, 8, 'n', 1, 0, so a refusal can be traced to that field.
    const Case cases[] = {
        {"odd baud rate", {12345, 8, 'n', 1, 0}}, {"byte size 9", {9600, 9, 'n', 1, 0}},
        {"mark parity", {9600, 8, 'm', 1, 0}},    {"three stop bits", {9600, 8, 'n', 3, 0}},
        {"flow code 3", {9600, 8, 'n', 1, 3}},
    };
    for (const Case& c : cases) {
        Expected<std::unique_ptr<SerialPort>> port =
            SerialPort::open(instrument.slavePath(), c.settings);
        ASSERT_FALSE(port.ok()) << c.what;
        EXPECT_EQ(port.error().code, error::unsupported) << c.what;
    }
    // Each as the line reports it back: parity word 0 is none, 0 stop bits one, and DTR/DSR
    // leaves no trace in the line settings. A pseudo-terminal always reports 8 bits without
    // parity, so those two are not compared.
    struct Accepted {
        const char* what;
        SerialSettings settings;
        SerialSettings readBack;
    };
    // Flow codes 2 for RTS/CTS and 4 for XON/XOFF add up to 6 for both, and 6 reads back as 6.
    const Accepted accepted[] = {
        {"even 7 bits two stops RTS/CTS", {19200, 7, 'e', 2, 2}, {19200, 8, 'n', 2, 2}},
        {"odd parity XON/XOFF", {115200, 8, 'o', 1, 4}, {115200, 8, 'n', 1, 4}},
        {"unknown parity word DTR/DSR", {9600, 8, 0, 0, 1}, {9600, 8, 'n', 1, 0}},
        {"RTS/CTS and XON/XOFF", {9600, 8, 'n', 1, 6}, {9600, 8, 'n', 1, 6}},
    };
    for (const Accepted& c : accepted) {
        // The port is destroyed at the end of each round, which frees the terminal; otherwise the
        // next open would be refused as busy.
        Expected<std::unique_ptr<SerialPort>> port =
            SerialPort::open(instrument.slavePath(), c.settings);
        ASSERT_TRUE(port.ok()) << c.what << ": " << port.error().message;
        Expected<SerialSettings> now = (*port)->currentSettings();
        ASSERT_TRUE(now.ok()) << c.what;
        EXPECT_EQ(now->baudRate, c.readBack.baudRate) << c.what;
        EXPECT_EQ(now->stopBits, c.readBack.stopBits) << c.what;
        EXPECT_EQ(now->flowControl, c.readBack.flowControl) << c.what;
    }
}

TEST_F(SerialPortTest, AvailableReadsReturnAtOnceWithWhatHasArrived) {
    const auto start = std::chrono::steady_clock::now();
    Expected<std::string> nothing = m_port->readAvailable(100);
    // Having nothing to read is a success with an empty string here, where readLine and readChar
    // would report a timeout.
    ASSERT_TRUE(nothing.ok());
    EXPECT_EQ(*nothing, "");
    // 100 ms is far below the default timeout of 1000 ms, so a call that waited for data would
    // fail this.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    ASSERT_TRUE(m_port->sendString("LONG\r").ok());
    std::string got;
    // At most 120 characters come per call, so 300 need at least three reads. The limit of 500
    // rounds, with 2 ms of sleep after an empty one, keeps a missing answer from hanging the test.
    for (int i = 0; i < 500 && got.size() < 300; ++i) {
        Expected<std::string> part = m_port->readAvailable(120);
        ASSERT_TRUE(part.ok());
        EXPECT_LE(part->size(), 120u);
        got += *part;
        if (part->empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(got, std::string(300, 'x'));
    m_port->close();
    // After closing, the call fails rather than returning an empty string, so a closed port cannot
    // be mistaken for a quiet one.
    EXPECT_FALSE(m_port->readAvailable(1).ok());
}

TEST(SerialPortOpen, DevicesThatAreNoTerminalsAreRefused) {
    Expected<std::unique_ptr<SerialPort>> null = SerialPort::open("/dev/null", SerialSettings{});
    ASSERT_FALSE(null.ok());
    // /dev/null opens without trouble and is a character device, so it takes a terminal check to
    // refuse it.
    EXPECT_EQ(null.error().code, error::wrongDevice);
    Expected<std::unique_ptr<SerialPort>> missing =
        SerialPort::open("/dev/ttyKyrMissing", SerialSettings{});
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("/dev/ttyKyrMissing"), std::string::npos);
}

} // namespace
} // namespace platform::hwlink
