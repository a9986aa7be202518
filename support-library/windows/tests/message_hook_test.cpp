// The shared window procedure over a fake window: which clients run, when the previous
// procedure runs, what the window's property list holds, clients that detach while they run or
// end without detaching, and the current message of nested dispatches.
#include <support-library/interface/windows_rows.h>
#include <support-library/testing/expect_error.h>
#include <support-library/windows/message_hook.h>

#include <platform/automation/dispatch_map.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::ComPtr;
using platform::makeCom;
using testing::raisedBy;

// Keeps the properties in a plain map that tests can compare as a whole or search by name.
class HookedWindow : public WindowPropertyList {
public:
    void writeProperty(const std::string& name, std::int32_t value) override {
        properties[name] = value;
    }
    void removeProperty(const std::string& name) override { properties.erase(name); }
    // A missing property and one stored as 0 both read as 0, so tests that must tell them apart
    // ask the map itself with contains or at.
    std::int32_t read(const std::string& name) const {
        auto it = properties.find(name);
        return it == properties.end() ? 0 : it->second;
    }
    std::map<std::string, std::int32_t> properties;
};

// What happened in one dispatch, in order: "old", or a client's name.
using Log = std::vector<std::string>;

// Writes its name into the log it shares with the fake previous procedure, so one list shows the
// order in which the two kinds ran. The log is held by reference and must outlive the client.
class Client : public platform::IUnknown, public ISubclassClient {
public:
    Client(std::string name, Log& log, std::int32_t response = emrConsume)
        : m_name(std::move(name)), m_log(log), response(response) {}
    std::int32_t MsgResponse() override { return response; }
    std::int32_t WindowProc(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        m_log.push_back(m_name);
        // Runs after the name is logged and before the answer is returned, so a test can detach
        // the client, change its response or dispatch again from inside the call.
        if (during)
            during();
        return answer;
    }

    std::string m_name;
    Log& m_log;
    std::int32_t response;
    // Differs from the -1 of the fake previous procedure, so a dispatch result shows whose answer
    // was returned.
    std::int32_t answer = 7;
    std::function<void()> during;
};

// Appears in decimal in the property names: registrations are counted in "C1234", clients of
// message 276 in "1234#276C".
constexpr std::int32_t kHwnd = 1234;
constexpr std::int32_t kMsg = 276;

class MessageHookTest : public ::testing::Test {
protected:
    ComPtr<Client> client(const std::string& name, std::int32_t response = emrConsume) {
        return makeCom<Client>(name, log, response);
    }
    // Dispatches with the fixed parameters 1 and 2 and checks that the previous procedure receives
    // them unchanged, together with the window and the message.
    std::int32_t dispatch(std::int32_t msg = kMsg) {
        return hook.dispatch(
            msg, 1, 2, [&](std::int32_t hwnd, std::int32_t m, std::int32_t w, std::int32_t l) {
                EXPECT_EQ(hwnd, kHwnd);
                EXPECT_EQ(m, msg);
                EXPECT_EQ(w, 1);
                EXPECT_EQ(l, 2);
                log.push_back("old");
                return -1;
            });
    }

    // Declared before the hook, which is constructed with it, and therefore destroyed after it.
    HookedWindow window;
    MessageHook hook{kHwnd, window};
    Log log;
};

// The result is that of whichever ran last: 7 when a client ends the dispatch, -1 when the
// previous procedure does. In the last row both ends ask for the previous procedure; the first
// client wins, so "old" is logged once, before a.
TEST_F(MessageHookTest, ResponsesOfTheFirstAndLastClientPlaceThePreviousProcedure) {
    const struct {
        const char* name;
        std::vector<std::int32_t> responses;
        Log expected;
        std::int32_t result;
    } cases[] = {
        {"first preprocesses", {emrPreprocess, emrConsume}, {"old", "a", "b"}, 7},
        {"last post-processes", {emrConsume, emrPostProcess}, {"a", "b", "old"}, -1},
        {"both consume", {emrConsume, emrConsume}, {"a", "b"}, 7},
        {"middle answers are never asked",
         {emrConsume, emrPreprocess, emrConsume},
         {"a", "b", "c"},
         7},
        {"one client post-processes", {emrPostProcess}, {"a", "old"}, -1},
        {"pre and post: once, before", {emrPreprocess, emrPostProcess}, {"old", "a", "b"}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageHook fresh(kHwnd, window);
        std::vector<ComPtr<Client>> clients;
        for (std::size_t i = 0; i < c.responses.size(); ++i) {
            // Names follow the position: index 0 is "a", index 2 is "c".
            clients.push_back(client(std::string(1, static_cast<char>('a' + i)), c.responses[i]));
            fresh.attach(clients.back(), kMsg);
        }
        log.clear();
        const std::int32_t result = fresh.dispatch(kMsg, 1, 2, [&](auto...) {
            log.push_back("old");
            return -1;
        });
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(result, c.result);
        // The rows share one window, so each row takes its registrations out again before the next
        // hook uses the same property names.
        for (const auto& each : clients)
            fresh.detach(each.get(), kMsg);
    }
}

TEST_F(MessageHookTest, AOneClientAnswerChangedInsideWindowProcIsReadAgainAfterIt) {
    auto a = client("a", emrConsume);
    // The client says consume when the dispatch starts and post-process when its procedure
    // returns. Had only the first answer counted, the log would hold "a" alone.
    a->during = [&] { a->response = emrPostProcess; };
    hook.attach(a, kMsg);
    dispatch();
    EXPECT_EQ(log, (Log{"a", "old"}));
}

TEST_F(MessageHookTest, TheWindowsPropertiesCountRegistrationsAsWindowsWritesThem) {
    auto a = client("a");
    auto b = client("b");
    // Four registrations by two clients: message 257 has a at position 1 and b at position 2,
    // while 256 and 276 have a alone.
    hook.attach(a, 256);
    hook.attach(a, 257);
    hook.attach(b, 257);
    hook.attach(a, 276);
    EXPECT_EQ(hook.windowCount(), 4);
    EXPECT_NE(window.read("1234"), 0);
    EXPECT_EQ(window.read("C1234"), 4);
    EXPECT_EQ(window.read("1234#257C"), 2);
    EXPECT_EQ(window.read("1234#257#1"), window.read("1234#256#1")) << "one value per client";
    const std::int32_t tokenOfB = window.read("1234#257#2");
    EXPECT_NE(tokenOfB, window.read("1234#257#1"));
    // Positions stay without gaps: when a leaves position 1, b's value is written there, position
    // 2 is removed and the count falls from 2 to 1.
    hook.detach(a.get(), 257);
    EXPECT_EQ(window.read("1234#257C"), 1);
    EXPECT_EQ(window.read("1234#257#1"), tokenOfB) << "b moved down";
    EXPECT_FALSE(window.properties.contains("1234#257#2"));
    // Of the four registrations one is already gone; these two leave only b on 257.
    for (std::int32_t msg : {256, 276})
        hook.detach(a.get(), msg);
    EXPECT_EQ(hook.windowCount(), 1);
    hook.detach(b.get(), 257);
    EXPECT_EQ(hook.windowCount(), 0);
    EXPECT_FALSE(window.properties.contains("1234"));
    EXPECT_FALSE(window.properties.contains("C1234"));
    EXPECT_EQ(window.properties.at("1234#257C"), 0) << "the message count stays, with 0";
}

TEST_F(MessageHookTest, AttachingTwiceFailsAndChangesNothingWhileOtherMessagesAreAccepted) {
    auto a = client("a");
    hook.attach(a, kMsg);
    // A copy of all properties, so that the comparison after the failure also covers counts and
    // positions.
    const auto before = window.properties;
    const auto raised = raisedBy([&] { hook.attach(a, kMsg); });
    EXPECT_EQ(raised.code, -2147208422);
    EXPECT_EQ(raised.description, "Message already handled by another class");
    EXPECT_EQ(raised.source, "Calivox.WindowProc");
    EXPECT_EQ(window.properties, before);
    // Only the same client on the same message of the same window is refused. Another message is
    // accepted, and so is the same message on another window, whose registration does not add to
    // this hook's count.
    hook.attach(a, kMsg + 1);
    MessageHook other(99, window);
    other.attach(a, kMsg);
    EXPECT_EQ(hook.windowCount(), 2);
    // Detaching what is not registered does nothing.
    auto stranger = client("x");
    // Two different misses: a client that was never attached, and an attached client with a
    // message it is not registered for.
    hook.detach(stranger.get(), kMsg);
    hook.detach(a.get(), 999);
    EXPECT_EQ(hook.windowCount(), 2);
}

TEST_F(MessageHookTest, AMessageWithoutClientsGoesStraightToThePreviousProcedure) {
    auto a = client("a");
    hook.attach(a, 256);
    EXPECT_EQ(dispatch(257), -1);
    EXPECT_EQ(log, (Log{"old"}));
}

TEST_F(MessageHookTest, AClientDetachingItselfLeavesTheCountReadAtTheStart) {
    auto a = client("a");
    auto b = client("b");
    auto c = client("c");
    for (const auto& each : {a, b, c})
        hook.attach(each, kMsg);
    // a leaves at position 1: b moves into the visited position 1 and is not called; c runs at
    // position 2; position 3 is empty and calls the previous procedure.
    a->during = [&] { hook.detach(a.get(), kMsg); };
    // The result is -1, not c's 7, because the empty third position makes the previous procedure
    // run last.
    EXPECT_EQ(dispatch(), -1);
    EXPECT_EQ(log, (Log{"a", "c", "old"}));
    EXPECT_EQ(hook.windowCount(), 2);
}

TEST_F(MessageHookTest,
       TheLastClientLeavingInsideEndsTheWindowAndPostProcessesWithItsOldProcedure) {
    auto a = client("a", emrPostProcess);
    hook.attach(a, kMsg);
    // The detach removes the last registration while the dispatch is still running. The client's
    // response and the previous procedure must both remain usable after that, or "old" would be
    // missing from the log.
    a->during = [&] {
        hook.detach(a.get(), kMsg);
        EXPECT_EQ(hook.windowCount(), 0);
        EXPECT_FALSE(window.properties.contains("C1234"));
    };
    EXPECT_EQ(dispatch(), -1);
    EXPECT_EQ(log, (Log{"a", "old"}));
}

TEST_F(MessageHookTest, AClientThatEndedWithoutDetachingIsAnEmptyPositionUntilTheNextAttach) {
    auto a = client("a");
    {
        // Attaching does not keep a client alive: it ends with this scope although it is still
        // registered.
        auto gone = client("gone");
        hook.attach(gone, kMsg);
    }
    hook.attach(a, kMsg + 1); // another message keeps the ended entry of kMsg
    EXPECT_EQ(dispatch(), -1);
    EXPECT_EQ(log, (Log{"old"}));
    EXPECT_EQ(window.read("1234#276C"), 1);
    // The ended client still counts, next to a's registration for the following message.
    EXPECT_EQ(hook.windowCount(), 2);
    // Attaching to the message itself clears its ended entry: one is dropped and one added, so the
    // message count stays 1 and the window count 2.
    hook.attach(a, kMsg);
    EXPECT_EQ(window.read("1234#276C"), 1) << "the ended entry was dropped";
    EXPECT_EQ(window.read("C1234"), 2);
    log.clear();
    dispatch();
    EXPECT_EQ(log, (Log{"a"}));
}

TEST_F(MessageHookTest, CurrentMessageOfANestedDispatchAndAfterItIsTheOuterOne) {
    EXPECT_EQ(callOldWindowProc(kHwnd, kMsg, 0, 0), 0) << "before any dispatch";
    auto outer = client("outer");
    auto inner = client("inner");
    hook.attach(outer, kMsg);
    hook.attach(inner, 300);
    std::vector<std::int32_t> seen;
    inner->during = [&] { seen.push_back(currentMessage()); };
    // Samples the current message before and after the nested dispatch, then calls the previous
    // procedure by hand with the parameters the fixture expects.
    outer->during = [&] {
        seen.push_back(currentMessage());
        dispatch(300);
        seen.push_back(currentMessage());
        seen.push_back(callOldWindowProc(kHwnd, kMsg, 1, 2));
    };
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::int32_t>{kMsg, 300, kMsg, -1}));
    // The two calls differ once the dispatch is over: the current message keeps its last value,
    // but the previous procedure can no longer be reached and the call gives 0.
    EXPECT_EQ(currentMessage(), kMsg);
    EXPECT_EQ(callOldWindowProc(kHwnd, kMsg, 1, 2), 0) << "its procedure ended with it";
}

TEST_F(MessageHookTest, ADispatchClientAnswersByItsMembers) {
    // Any automation object with MsgResponse and WindowProc, called late-bound.
    struct Late : platform::DispatchObject<Late> {
        // The map is built once and shared by all objects of the type. Its setter for MsgResponse
        // accepts a value and drops it, so the answer stays emrPreprocess.
        static const platform::DispatchMap& dispatchMap() {
            static const platform::DispatchMap map(
                IiSubclass::kName, IiSubclass::kRows,
                {platform::bindProperty<IiSubclass::MsgResponse>(
                     [](Late&) { return std::int32_t{emrPreprocess}; }, [](Late&, std::int32_t) {}),
                 platform::bind<IiSubclass::WindowProc>(
                     [](Late& l, std::int32_t, std::int32_t msg, std::int32_t, std::int32_t) {
                         l.calls.push_back(msg);
                         return std::int32_t{42};
                     })});
            return map;
        }
        std::vector<std::int32_t> calls;
    };
    auto late = makeCom<Late>();
    hook.attach(late, kMsg);
    // The previous procedure runs first because of the preprocess response, and its -1 is then
    // replaced by the client's 42.
    EXPECT_EQ(dispatch(), 42);
    EXPECT_EQ(log, (Log{"old"}));
    EXPECT_EQ(late->calls, (std::vector<std::int32_t>{kMsg}));
}

} // namespace
} // namespace calivox
