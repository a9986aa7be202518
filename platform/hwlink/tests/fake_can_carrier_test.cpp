// Tests of the scripted CAN carrier.
#include <platform/hwlink/fake_can_carrier.h>

#include <platform/hwlink/can_framing.h>
#include <platform/hwlink/hwlink_errors.h>

#include <gtest/gtest.h>

namespace platform::hwlink {
namespace {

TEST(FakeCanCarrier, RecordsEverySendAndAnswersPerAddress) {
    FakeCanCarrier carrier;
    // Replies are given without framing: the carrier puts "P" and the address in front, so "V2.13"
    // is read as "PIV2.13". An exact command match goes before the default reply.
    carrier.setReply('I', "Tv\r", "V2.13");
    carrier.setDefaultReply('I', "0");
    carrier.setModule('H', [](const std::string& command) -> std::optional<std::string> {
        // The command arrives with its carriage return, so the comparison must include it;
        // returning nothing means silence.
        return command == "Eb\r" ? std::optional<std::string>("64") : std::nullopt;
    });

    ASSERT_TRUE(carrier.sendCommand("I", kCanVersionQuery).ok());
    ASSERT_TRUE(carrier.sendCommand("I", kCanErrorByteQuery).ok());
    ASSERT_TRUE(carrier.sendCommand("H", kCanErrorByteQuery).ok());
    ASSERT_TRUE(carrier.sendCommand("H", kCanVersionQuery).ok()); // module stays silent
    ASSERT_TRUE(carrier.sendCommand("A", kCanEmptyCommand).ok()); // nobody at A

    // Five sends leave three answers, in sending order. The silent module and the empty address
    // leave no gap or placeholder in the queue.
    const char* expected[] = {"PIV2.13", "PI0", "PH64"};
    for (const char* line : expected) {
        Expected<std::string> answer = carrier.readAnswer(kCanAnswerTerminator, 1000);
        ASSERT_TRUE(answer.ok()) << line;
        EXPECT_EQ(*answer, line);
    }
    // Once the queue is empty a read reports a timeout, and the carrier keeps the requested time
    // for the test to check.
    Expected<std::string> none = carrier.readAnswer(kCanAnswerTerminator, 250);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().code, error::timedOut);
    EXPECT_EQ(carrier.lastReadTimeout(), 250);

    std::vector<FakeCanCarrier::Sent> sent = carrier.sent();
    // Commands that got no answer are recorded as well.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].framed, "IPTv\r");
    EXPECT_EQ(sent[2].address, 'H');
    EXPECT_EQ(sent[2].command, "Eb\r");
    EXPECT_EQ(sent[4].framed, "AP\r");
}

TEST(FakeCanCarrier, QueuedLinesFailedSendsAndFlushAreScriptable) {
    FakeCanCarrier carrier;
    carrier.setDefaultReply('I', "1");
    // A queued line is delivered exactly as given, so a test can fake an answer from the wrong
    // address.
    carrier.queueLine("PHwrong");
    carrier.failSends(1);
    EXPECT_FALSE(carrier.sendCommand("I", "Tv\r").ok());
    EXPECT_TRUE(carrier.sendCommand("I", "Tv\r").ok());
    EXPECT_EQ(carrier.sent().size(), 2u) << "failed sends are recorded too";
    EXPECT_EQ(carrier.readAnswer('\r', 1000).value(), "PHwrong");
    // Just the "PI1" from the second send is left; the failed send produced no answer.
    EXPECT_EQ(carrier.pendingAnswers(), 1u);
    carrier.flushLine();
    EXPECT_EQ(carrier.pendingAnswers(), 0u);
    EXPECT_EQ(carrier.flushCount(), 1);

    carrier.setStatus(Status::failure(error::closed, "unplugged"));
    EXPECT_EQ(carrier.carrierStatus().message(), "unplugged");
}

TEST(FakeCanCarrier, ModuleMayScriptTheCarrierWhileAnswering) {
    FakeCanCarrier carrier;
    // The module calls back into the carrier from inside sendCommand, so the carrier must not hold
    // a non-recursive lock while it runs a module, or this would deadlock. The line queued inside
    // comes first because the returned answer is added after the module has finished.
    carrier.setModule('I', [&carrier](const std::string&) -> std::optional<std::string> {
        carrier.queueLine("PIfirst");
        return "second";
    });
    ASSERT_TRUE(carrier.sendCommand("I", "x\r").ok());
    EXPECT_EQ(carrier.readAnswer('\r', 0).value(), "PIfirst");
    EXPECT_EQ(carrier.readAnswer('\r', 0).value(), "PIsecond");
}

} // namespace
} // namespace platform::hwlink
