// The vector overlay object on a fake data-server overlay: every member reaches its overlay
// member with its arguments in order, puts are written without a comparison, and an unbound
// object answers its defaults (-1 for counts, indexes, modes and element sizes) without a call.
#include <automation/object-model/data-server-objects/ostra_vector_overlay.h>

#include <automation/object-model/data-server-objects/tests/forwarding_cases.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <data-server/interface/ole_vector_overlay_interface.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::ForwardCase;
using test_support::Long;
using test_support::TestRoot;
using test_support::Text;

using test_support::kCall;
using test_support::kGet;
using test_support::kPut;

// Each row holds the object's member name, its id and call kind there, then the id and kind
// expected at the overlay, and last the answer of an unbound object. The second kind is kCall in
// every row, so property reads and writes also arrive as plain method calls: a put of LineWidth,
// id 3, must arrive as a call of 11, and a get of it as a call of 10. Both table-driven tests walk
// these rows, so a changed id or default belongs here.
std::vector<ForwardCase> OverlayCases() {
    // An empty result, used for the puts and for the methods that answer nothing.
    const Variant none;
    const Variant no(false);
    // Not every number falls back to -1: LineWidth and Color of the whole overlay answer 0, while
    // ElementLineWidth and ElementColor answer -1.
    const Variant minusOne = Long(-1);
    return {
        {"DrawingMode", 1, kGet, 5, kCall, minusOne},
        {"DrawingMode", 1, kPut, 6, kCall, none},
        {"OverlayEnabled", 2, kGet, 9, kCall, no},
        {"OverlayEnabled", 2, kPut, 8, kCall, none},
        {"LineWidth", 3, kGet, 10, kCall, Long(0)},
        {"LineWidth", 3, kPut, 11, kCall, none},
        {"Color", 4, kGet, 12, kCall, Long(0)},
        {"Color", 4, kPut, 13, kCall, none},
        {"FontName", 5, kGet, 14, kCall, Text("")},
        {"FontName", 5, kPut, 15, kCall, none},
        {"FontSize", 6, kGet, 16, kCall, minusOne},
        {"FontSize", 6, kPut, 17, kCall, none},
        {"MeasureMode", 7, kGet, 18, kCall, no},
        {"MeasureMode", 7, kPut, 19, kCall, none},
        {"GetNumberDrawingElements", 8, kCall, 1, kCall, minusOne},
        {"GetIndexOfCurrentDrawingElement", 9, kCall, 2, kCall, minusOne},
        {"SetCurrentDrawingElement", 10, kCall, 3, kCall, no},
        {"RemoveAllDrawingElements", 11, kCall, 4, kCall, none},
        {"ShowNumbers", 12, kCall, 7, kCall, none},
        {"AddTextDrawingElement", 13, kCall, 20, kCall, no},
        {"AddDrawingElement", 14, kCall, 21, kCall, no},
        {"AddSimpleDrawingElement", 15, kCall, 22, kCall, no},
        {"GetKnot", 16, kCall, 23, kCall, no},
        {"GetDrawingElemetType", 17, kCall, 24, kCall, minusOne},
        {"RemoveDrawingElement", 18, kCall, 25, kCall, none},
        {"MoveDrawingElement", 19, kCall, 26, kCall, no},
        {"MakeRoiMask", 20, kCall, 39, kCall, none},
        {"OneElementRoiMask", 21, kCall, 40, kCall, none},
        {"ElementEnabled", 22, kGet, 28, kCall, no},
        {"ElementEnabled", 22, kPut, 27, kCall, none},
        {"ElementLineWidth", 23, kGet, 29, kCall, minusOne},
        {"ElementLineWidth", 23, kPut, 30, kCall, none},
        {"ElementColor", 24, kGet, 31, kCall, minusOne},
        {"ElementColor", 24, kPut, 32, kCall, none},
        {"ElementFontName", 25, kGet, 33, kCall, Text("")},
        {"ElementFontName", 25, kPut, 34, kCall, none},
        {"ElementFontSize", 26, kGet, 35, kCall, minusOne},
        {"ElementFontSize", 26, kPut, 36, kCall, none},
        {"ElementMeasureMode", 27, kGet, 37, kCall, no},
        {"ElementMeasureMode", 27, kPut, 38, kCall, none},
    };
}

class VectorOverlayTest : public ::testing::Test {
protected:
    // Declared before m_overlay, whose initializer passes it on; members are built in declaration
    // order, so swapping the two would hand the fake an empty pointer.
    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
    ComPtr<FakeServerObject> m_overlay = platform::makeCom<FakeServerObject>(m_log, "overlay");
};

// The helper gets both the object's dispatch map and the overlay's own rows, so a case is held
// against the two tables as well as against the call that was logged.
TEST_F(VectorOverlayTest, EveryMemberReachesItsOverlayMemberWithItsArgumentsInOrder) {
    const auto object =
        test_support::MakeObject<OstraVectorOverlay>(m_root, ComPtr<IDispatch>(m_overlay));
    for (const ForwardCase& c : OverlayCases())
        test_support::ExpectPassedThrough(c, OstraVectorOverlay::dispatchMap(),
                                          ostra::kIOleVectorOverlayRows, object, *m_overlay,
                                          *m_log);
}

// Binding to nullptr leaves m_overlay unattached, and the shared log is handed along to show
// whether a call was made all the same.
TEST_F(VectorOverlayTest, AnUnboundOverlayAnswersItsDefaultsWithoutACall) {
    const auto unbound = test_support::MakeObject<OstraVectorOverlay>(m_root, nullptr);
    for (const ForwardCase& c : OverlayCases())
        test_support::ExpectUnboundAnswer(c, OstraVectorOverlay::dispatchMap(), unbound, *m_log);
}

TEST_F(VectorOverlayTest, APutIsWrittenEvenWhenTheValueIsAlreadySet) {
    // Id 10 is the overlay's getter for LineWidth, so a read before the write would find the very
    // 3 that is about to be put.
    m_overlay->values[10] = Long(3);
    const auto object =
        test_support::MakeObject<OstraVectorOverlay>(m_root, ComPtr<IDispatch>(m_overlay));
    std::vector<Variant> value{Long(3)};
    ASSERT_TRUE(object->Invoke(3, kPut, value, nullptr));
    // Exactly one call, with id 11, rules out both a skipped write and a preceding read through
    // 10. The size is asserted first because the next line indexes the list.
    const auto calls = m_overlay->callsTo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 11);
}

TEST_F(VectorOverlayTest, ASimpleLineGoesOverUnchanged) {
    // The fake answers member 22 with a 16-bit -1, the Automation form of true, which the object
    // must hand back as a result that converts to true.
    m_overlay->values[22] = Variant(std::int16_t{-1});
    const auto object =
        test_support::MakeObject<OstraVectorOverlay>(m_root, ComPtr<IDispatch>(m_overlay));
    std::vector<Variant> args{Long(ostra::eDrawingModeLine), Long(0), Long(0), Long(10), Long(10)};
    Variant result;
    ASSERT_TRUE(object->Invoke(15, kCall, args, &result));
    EXPECT_TRUE(result.toBool().valueOr(false));
    const auto calls = m_overlay->callsTo();
    ASSERT_EQ(calls.size(), 1u);
    // An argument that is no number turns into -99, which occurs nowhere in the expected list and
    // so fails the comparison.
    std::vector<std::int32_t> sent;
    for (const Variant& arg : calls[0].args)
        sent.push_back(arg.toI4().valueOr(-99));
    // The leading 2 is the value of eDrawingModeLine; the two points follow in the order they were
    // given, neither swapped nor scaled.
    EXPECT_EQ(sent, (std::vector<std::int32_t>{2, 0, 0, 10, 10}));
    // Both names are available on fresh objects, with no root and no overlay attached. The two
    // differ only in the leading C.
    EXPECT_EQ(platform::makeCom<OstraVectorOverlay>()->GetInterfaceName(), "OstraVectorOverlay");
    EXPECT_EQ(COstraVectorOverlay().GetName(), "COstraVectorOverlay");
}

} // namespace
} // namespace kyr7vba
