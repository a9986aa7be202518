// The recording and track objects before they are bound: every method answers its empty value
// (a cancelled dialog for the ratio dialog) and reaches no server, and an object lookup leaves
// Success 0.
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::InvokeKind;
using platform::MemberInfo;
using platform::Variant;
using platform::VarType;
using test_support::Shown;

// Gives a value of the parameter's type so that the call gets past argument conversion; what it
// says hardly matters with no server behind the object. Objects are passed as null, and types not
// listed get the integer 0.
Variant ArgumentOf(VarType type) {
    switch (type) {
    case VarType::Bstr:
        return Variant(std::string("Ch1"));
    case VarType::R8:
        return Variant(1.0);
    case VarType::Bool:
        return Variant(true);
    case VarType::Dispatch:
        return Variant(ComPtr<IDispatch>());
    default:
        return Variant(std::int32_t{0});
    }
}

// The empty answer of each result type.
Variant EmptyOf(VarType type) {
    // A type without a case of its own is expected to come back as an empty Variant.
    switch (type) {
    case VarType::Bstr:
        return Variant(std::string());
    case VarType::R8:
        return Variant(0.0);
    case VarType::Bool:
        return Variant(false);
    case VarType::Date:
        return Variant(platform::OleDate{0.0});
    case VarType::I4:
        return Variant(std::int32_t{0});
    default:
        return Variant();
    }
}

// Calls every method row of `rows` on an unbound object made by `make`.
template <class Object, std::size_t N>
void ExpectUnboundMethods(const std::array<const MemberInfo*, N>& rows) {
    // The rows come from the interface's own table, so a method added there is called here without
    // a change to the test.
    auto root = std::make_shared<test_support::TestRoot>();
    auto object = platform::makeCom<Object>();
    // The object gets a root but no server object, which is the unbound state under test.
    object->Attach(root, nullptr);
    const ComPtr<IDispatch> dispatch(object);
    for (const MemberInfo* row : rows) {
        // Rows that are not purely methods are passed over, and so is the interface name, which
        // has an answer even when unbound and is tested separately below.
        if (row->kinds != platform::kMethod || row->id == kInterfaceNameOfDerived.id)
            continue;
        SCOPED_TRACE(row->name);
        // The arguments refer to elements of this container. A deque leaves its elements in place
        // when it grows at the end; a vector could move them and leave earlier arguments dangling.
        std::deque<Variant> outs;
        std::vector<Variant> args;
        for (const auto& param : row->parameters()) {
            if (param.byRef) {
                // Starts at 7 so that a 0 found afterwards must have been written by the call.
                outs.push_back(Variant(static_cast<std::int16_t>(7)));
                args.push_back(Variant::byRef(outs.back()));
            } else {
                args.push_back(ArgumentOf(param.type));
            }
        }
        Variant result;
        // A failed call ends the function, so the remaining rows go unchecked; the trace above
        // names the method.
        ASSERT_TRUE(dispatch->Invoke(row->id, InvokeKind::Method, args, &result));
        // The ratio dialog is the one method whose answer is not the empty value of its type: it
        // gives 2, the cancel answer, instead of 0.
        const bool cancelledDialog = std::string(row->name) == "RatioDlg";
        if (row->result == VarType::Dispatch) {
            EXPECT_FALSE(result.toDispatch().valueOr(nullptr));
            // By-reference arguments are checked only for methods that return an object. For a
            // method with no result, it is enough that the call succeeds.
            for (const Variant& success : outs)
                EXPECT_EQ(success.toI4().valueOr(-1), 0);
        } else if (row->result != VarType::Empty) {
            EXPECT_EQ(Shown(result),
                      Shown(cancelledDialog ? Variant(std::int32_t{2}) : EmptyOf(row->result)));
        }
    }
}

TEST(UnboundSetObjects, EveryRecordingMethodAnswersItsEmptyValue) {
    ExpectUnboundMethods<OstraRecording>(IOstraRecording::kRows);
}

TEST(UnboundSetObjects, EveryTrackMethodAnswersItsEmptyValue) {
    ExpectUnboundMethods<OstraTrack>(IOstraTrack::kRows);
}

TEST(UnboundSetObjects, InterfaceNamesAreTheClassNames) {
    // The name is asked of an object that was never attached, so it must not depend on a root or a
    // server.
    EXPECT_EQ(platform::makeCom<OstraRecording>()->GetInterfaceName(), "OstraRecording");
    EXPECT_EQ(platform::makeCom<OstraTrack>()->GetInterfaceName(), "OstraTrack");
}

} // namespace
} // namespace kyr7vba
