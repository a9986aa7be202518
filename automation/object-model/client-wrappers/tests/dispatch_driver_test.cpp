// The client wrapper against a scripted server: what reaches the server for each kind of
// argument, who holds which reference, and how failures reach the caller.
#include <automation/object-model/client-wrappers/dispatch_driver.h>

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/scanner_interface.h>
#include <hardware-control/interface/shutter_interface.h>

#include <platform/automation/hresult.h>
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Status;
using platform::Variant;
using V = platform::VarType;
using Shutter = mavik::FamilyCommonRows<mavik::kShutterIds>;

// Rows of the recording and image-document shapes the wrappers must carry: a DATE property and
// a property with six arguments, the last two written by the server.
struct DocumentRows {
    static constexpr platform::MemberInfo StartScanTime{32, "StartScanTime", platform::kProperty,
                                                        V::Date};
    // Read, the property takes six arguments; written, it takes the new value as a seventh.
    static constexpr platform::MemberInfo ScanLine{
        5,
        "ScanLine",
        platform::kProperty,
        V::Variant,
        {platform::param("lChannelNumber", V::I4), platform::param("lStackNumber", V::I4),
         platform::param("lPlaneNumber", V::I4), platform::param("lLineNumber", V::I4),
         platform::outParam("plSamplesPerLine", V::I4),
         platform::outParam("plBytesPerPixel", V::I4)}};
};

// Gathers rows of several interfaces on one face so that a single driver can exercise them all.
// kName is visible to callers: it is the first half of an exception's source, as in
// "ITest.lCount".
struct TestFace {
    static constexpr const char* kName = "ITest";
    static constexpr std::array<const platform::MemberInfo*, 8> kRows{
        &Shutter::lCount,
        &Shutter::bExists,
        &Shutter::pItem,
        &Shutter::strName,
        &mavik::IMavik::bBootAll,
        &mavik::IScanner::ReadCalibrationTable,
        &DocumentRows::StartScanTime,
        &DocumentRows::ScanLine};
};

// A server whose answers the test writes; it records every call it gets.
class ScriptedServer : public IDispatch {
public:
    struct Call {
        DispId id;
        InvokeKind kind;
        std::vector<Variant> args;
    };
    // Left empty, a call succeeds and its result is not touched. The answer gets the live
    // arguments next to the recorded call, because writing to by-reference arguments has to reach
    // the caller's variables.
    std::function<Status(const Call&, std::span<Variant> args, Variant* result)> answer;
    std::vector<Call> calls;

    // No name is ever known here, so the results the tests read back show that the driver calls by
    // the row's DISPID without asking for it first. Lookups are not added to calls.
    platform::Expected<DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
        // Recorded before the answer runs, so a call that ends in failure is on the list too. The
        // answer receives a reference into the vector, which is valid only until the next call is
        // added.
        calls.push_back({id, kind, {args.begin(), args.end()}});
        return answer ? answer(calls.back(), args, result) : Status();
    }
};

class DispatchDriverTest : public ::testing::Test {
protected:
    // Declared before the driver because the driver's initializer uses it. The fixture keeps its
    // own reference, so the server can still be inspected after the driver has released its
    // object.
    ComPtr<ScriptedServer> server = platform::makeCom<ScriptedServer>();
    CDispatchDriver<TestFace> driver{ComPtr<IDispatch>(server)};
};

// Covers a driver that never had an object and one that gave its object up. In both cases a call
// yields the result type's empty value, 0, "" or a null pointer, instead of throwing, and a put
// does nothing.
TEST_F(DispatchDriverTest, WithoutAnObjectNothingIsSentAndTheEmptyValueComesBack) {
    CDispatchDriver<TestFace> unbound;
    EXPECT_FALSE(unbound.IsBound());
    EXPECT_EQ(unbound.Call<Shutter::lCount>(), 0);
    EXPECT_EQ(unbound.Call<Shutter::strName>(), "");
    EXPECT_FALSE(unbound.Call<Shutter::pItem>(Variant(std::int32_t{0})));
    unbound.Put<DocumentRows::StartScanTime>(platform::OleDate{1.0});

    driver.ReleaseDispatch();
    EXPECT_EQ(driver.Call<mavik::IMavik::bBootAll>(2), 0);
    // The zero from bBootAll alone could have been a server's answer; the empty call list shows
    // that nothing was sent.
    EXPECT_TRUE(server->calls.empty());
}

TEST_F(DispatchDriverTest, AnEmptyNameTravelsAsAnEmptyStringAndTheAnswerComesBack) {
    server->answer = [](const ScriptedServer::Call&, std::span<Variant>, Variant* result) {
        *result = Variant(std::int16_t{1});
        return Status();
    };
    EXPECT_EQ(driver.Call<Shutter::bExists>(""), 1);
    ASSERT_EQ(server->calls.size(), 1u);
    EXPECT_EQ(server->calls[0].id, 3);
    EXPECT_EQ(server->calls[0].kind, InvokeKind::Method);
    ASSERT_EQ(server->calls[0].args.size(), 1u);
    EXPECT_EQ(server->calls[0].args[0].type(), V::Bstr);
    // The fallback "x" keeps a failed conversion from passing as the empty string.
    EXPECT_EQ(server->calls[0].args[0].toString().valueOr("x"), "");
}

TEST_F(DispatchDriverTest, ItemsByPositionAndByNameEachHoldOneReferenceReleasedOnce) {
    ComPtr<ScriptedServer> item = platform::makeCom<ScriptedServer>();
    // The lambda captures item by reference and so holds no count of its own. Each answer creates
    // one new reference that travels out in the result.
    server->answer = [&](const ScriptedServer::Call&, std::span<Variant>, Variant* result) {
        *result = Variant(ComPtr<IDispatch>(item));
        return Status();
    };
    // The baseline is taken before any call, so the later counts show only what the wrappers hold.
    const std::uint32_t alone = item->refCount();
    {
        auto byPosition = driver.Step<TestFace, Shutter::pItem>(Variant(std::int32_t{0}));
        auto byName = driver.Step<TestFace, Shutter::pItem>(Variant("Shutter 1"));
        EXPECT_EQ(byPosition.GetDispatch().get(), item.get());
        EXPECT_EQ(byName.GetDispatch().get(), item.get());
        // Exactly two more, one per wrapper: the Variants that carried the results have left no
        // reference behind.
        EXPECT_EQ(item->refCount(), alone + 2);
        byPosition.ReleaseDispatch();
        EXPECT_EQ(item->refCount(), alone + 1);
    }
    // At the end of the block byName releases its reference, while byPosition, already released by
    // hand, must not release a second time. Either mistake would move the count away from the
    // baseline.
    EXPECT_EQ(item->refCount(), alone);
    ASSERT_EQ(server->calls.size(), 2u);
    EXPECT_EQ(server->calls[0].args.at(0).type(), V::I4);
    EXPECT_EQ(server->calls[1].args.at(0).type(), V::Bstr);
}

TEST_F(DispatchDriverTest, FailuresThrowTheirCodeAndTextAndTheWrapperKeepsItsObject) {
    struct Case {
        const char* what;
        std::function<Status(Variant*)> answer;
        platform::HResult code;
        std::string text; // part of the text the caller sees
    };
    // The cases cover three sources of failure: an error the server returns, a lost connection,
    // and a call that succeeds but whose string result can't become a number. The last has no
    // expected text, and since an empty string is found in any text, only its code and source are
    // really checked.
    const Case cases[] = {
        {"an exception the server raised",
         [](Variant*) { return platform::automationError(0x1600704B, "Scan is running."); },
         0x1600704B, "Scan is running."},
        {"a server that has gone",
         [](Variant*) {
             return platform::automationError(platform::RPC_E_DISCONNECTED, "peer closed");
         },
         platform::RPC_E_DISCONNECTED, "peer closed"},
        {"a result that does not convert",
         [](Variant* result) {
             *result = Variant("many");
             return Status();
         },
         platform::DISP_E_TYPEMISMATCH, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->answer = [&](const ScriptedServer::Call&, std::span<Variant>, Variant* result) {
            return c.answer(result);
        };
        // Caught by hand because the code, text and source of the exception are all examined,
        // which EXPECT_THROW alone doesn't allow.
        try {
            (void)driver.Call<Shutter::lCount>();
            ADD_FAILURE() << "no exception";
        } catch (const platform::DispatchException& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_NE(e.description().find(c.text), std::string::npos) << e.description();
            EXPECT_EQ(e.source(), "ITest.lCount");
        }
        // The wrapper stays bound after a failure, and the next case relies on that by calling
        // through the same driver.
        EXPECT_EQ(driver.GetDispatch().get(), server.get());
    }
}

// A null result is not treated as a mismatch: for a string it reads as "", whereas text that isn't
// a number makes a numeric call throw.
TEST_F(DispatchDriverTest, AStringTheServerLeavesNullReadsEmpty) {
    server->answer = [](const ScriptedServer::Call&, std::span<Variant>, Variant* result) {
        *result = Variant::null();
        return Status();
    };
    EXPECT_EQ(driver.Call<Shutter::strName>(), "");
}

TEST_F(DispatchDriverTest, DatesTravelAsDatesBothWays) {
    Variant stored;
    // One answer plays the whole property: a put keeps its only argument, any other kind returns
    // what was kept.
    server->answer = [&](const ScriptedServer::Call& call, std::span<Variant> args,
                         Variant* result) {
        if (call.kind == InvokeKind::PropertyPut)
            stored = args[0];
        else
            *result = stored;
        return Status();
    };
    driver.Put<DocumentRows::StartScanTime>(platform::OleDate{45000.25});
    // The type has to be Date and not a bare double, although an OLE date is held as one.
    EXPECT_EQ(stored.type(), V::Date);
    // Exact comparison works because 45000.25 has an exact binary form. The quarter is a quarter
    // of a day, 06:00.
    EXPECT_EQ(driver.Call<DocumentRows::StartScanTime>().value, 45000.25);
    EXPECT_EQ(server->calls.back().kind, InvokeKind::PropertyGet);
}

TEST_F(DispatchDriverTest, ArraysComeBackThroughVariantOutArguments) {
    server->answer = [](const ScriptedServer::Call&, std::span<Variant> args, Variant* result) {
        // deref reaches the caller's variable behind the by-reference argument. Assigning to
        // args[0] itself would replace only the server's view of it.
        args[0].deref() = Variant(std::int32_t{3});
        for (std::size_t i = 1; i < 4; ++i) {
            auto array = platform::SafeArray::create1D(V::R8, 3);
            args[i].deref() = Variant(std::move(*array));
        }
        *result = Variant(std::int16_t{1});
        return Status();
    };
    Variant count, frequencies, amplitudes, phases;
    EXPECT_EQ(driver.Call<mavik::IScanner::ReadCalibrationTable>(
                  Variant::byRef(count), Variant::byRef(frequencies), Variant::byRef(amplitudes),
                  Variant::byRef(phases)),
              1);
    EXPECT_EQ(count.toI4().valueOr(0), 3);
    // The null check is fatal because the next two lines read through the pointer.
    for (const Variant* array : {&frequencies, &amplitudes, &phases}) {
        ASSERT_NE(array->array(), nullptr);
        EXPECT_EQ(array->array()->elementType(), V::R8);
        EXPECT_EQ(array->array()->bound(0).count, 3u);
    }
}

TEST_F(DispatchDriverTest, ScanLinePutSendsItsSixArgumentsThenTheLine) {
    // Positions 4 and 5 are the two out parameters of the row, and they are filled during a put
    // just as they could be during a get.
    server->answer = [](const ScriptedServer::Call&, std::span<Variant> args, Variant*) {
        args[4].deref() = Variant(std::int32_t{512});
        args[5].deref() = Variant(std::int32_t{2});
        return Status();
    };
    Variant samples, bytes;
    const std::uint8_t line[] = {1, 2, 3, 4};
    driver.Put<DocumentRows::ScanLine>(0, 0, 7, 9, Variant::byRef(samples), Variant::byRef(bytes),
                                       Variant(platform::SafeArray::fromBytes(line)));
    ASSERT_EQ(server->calls.size(), 1u);
    const ScriptedServer::Call& call = server->calls[0];
    EXPECT_EQ(call.id, 5);
    EXPECT_EQ(call.kind, InvokeKind::PropertyPut);
    // Six arguments plus the new value, which therefore sits at index 6.
    ASSERT_EQ(call.args.size(), 7u);
    EXPECT_EQ(call.args[2].toI4().valueOr(0), 7);
    EXPECT_EQ(call.args[3].toI4().valueOr(0), 9);
    ASSERT_NE(call.args[6].array(), nullptr);
    EXPECT_EQ(call.args[6].array()->bound(0).count, 4u);
    EXPECT_EQ(samples.toI4().valueOr(0), 512);
    EXPECT_EQ(bytes.toI4().valueOr(0), 2);
}

} // namespace
} // namespace kyr7vba
