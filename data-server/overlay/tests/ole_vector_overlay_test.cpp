// The overlay automation object, called through IDispatch as clients call it: its table, the
// drawing-mode numbers, element arrays, knots, masks and the object outliving its model.
#include <data-server/overlay/ole_vector_overlay.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::SafeArray;
using platform::Variant;
using platform::VarType;

// Builds a one-dimensional array of the given element type and wraps it as an argument. The checks
// are EXPECT because ASSERT returns without a value and so cannot be used in a function that
// returns one.
Variant arrayOf(VarType type, const std::vector<Variant>& values) {
    SafeArray a = SafeArray::create1D(type, std::uint32_t(values.size())).value();
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(a.put(std::int32_t(i), values[i]).ok());
    return Variant(std::move(a));
}

class OleVectorOverlay : public ::testing::Test {
protected:
    // Calls a member by number and gives its integer result. An empty result reads as 0, which
    // lets members that return nothing go through here too; a call that fails is recorded as a
    // test failure and also gives 0.
    std::int64_t callI(DispId id, auto&&... args) {
        auto v = platform::callMethod(overlay, id, std::forward<decltype(args)>(args)...);
        EXPECT_TRUE(v.ok());
        return v.ok() && !v->isEmpty() ? v->integerValue() : 0;
    }

    void addRectangle() {
        const OverlayPoint corners[] = {{10, 10}, {20, 20}};
        ASSERT_TRUE(model->AddElement(OverlayMode::kRectangle, 2, corners));
    }

    // The order matters: the error box host is in place before the model is made, and the
    // automation object comes from that model. Members go away in reverse, after TearDown, so the
    // automation object is still held when the model is released.
    testing::RegisteredFakeHost app;
    CVectorOverlayModel* model = new CVectorOverlayModel;
    ComPtr<IDispatch> overlay = model->GetAutomationObject();

    void TearDown() override {
        // A test that released the model itself sets the pointer to null, which prevents a second
        // release.
        if (model)
            model->Release();
    }
};

TEST_F(OleVectorOverlay, TableBindsEveryRowUnderTheNamesClientsUse) {
    EXPECT_TRUE(COleVectorOverlay::dispatchMap().validate().ok());
    struct Row {
        const char* name;
        platform::DispId id;
    };
    // The second name is written in lower case on purpose: names are looked up without regard to
    // case. Its spelling, like that of the parameters below, is part of the interface, and a
    // corrected one would not be found.
    for (const Row& r : {Row{"GetNumberDrawingElements", 1}, Row{"getdrawingelemettype", 24},
                         Row{"AddDrawingElement", 21}, Row{"GetKnot", 23}, Row{"MakeRoiMask", 39},
                         Row{"OneElementRoiMask", 40}}) {
        auto id = overlay->GetIDsOfNames(r.name);
        ASSERT_TRUE(id.ok()) << r.name;
        EXPECT_EQ(*id, r.id) << r.name;
    }
    EXPECT_STREQ(IOleVectorOverlay::GetKnot.params[2].name, "CoorinateX");
    EXPECT_STREQ(IOleVectorOverlay::GetKnot.params[3].name, "CoorinateY");
    EXPECT_EQ(model->GetAutomationObject().get(), overlay.get()); // one object per model
}

TEST_F(OleVectorOverlay, DrawingModesMapBothWays) {
    struct Case {
        std::int32_t client;
        std::int32_t internal;
    };
    // Each pair holds the client's number and the model's. The two orders differ, as in client 2
    // for internal 11, so a number passed through unmapped would be noticed.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 11}, {3, 14}, {4, 10}, {5, 8},   {6, 9},  {7, 3},
                          {8, 2}, {9, 5}, {10, 4}, {11, 7}, {12, 6}, {13, 12}, {14, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        // One call sets by the client's number and the model must hold the internal one; reading
        // back must then return the client's number again.
        callI(6, std::int32_t(c.client)); // SetDrawingMode
        EXPECT_EQ(model->DrawingMode(), c.internal);
        EXPECT_EQ(callI(5), c.client); // GetDrawingMode
    }
    // Modes clients have no number for read as none; unknown numbers set none.
    for (std::int32_t internal : {13, 15, 17, 18}) {
        model->SetDrawingMode(internal, false);
        EXPECT_EQ(callI(5), 0) << internal;
    }
    // 15 is the first number past the table. The loop left the model in mode 18, so the 0 below
    // shows that the call set the mode and was not merely ignored.
    callI(6, std::int32_t(15));
    EXPECT_EQ(model->DrawingMode(), 0);
}

TEST_F(OleVectorOverlay, AddDrawingElementTakesNumericArraysOnly) {
    struct Case {
        const char* what;
        VarType type;
        std::vector<Variant> xs;
        bool added;
    };
    const std::vector<Variant> variants = {Variant(std::int16_t(1)), Variant(2.5),
                                           Variant(std::uint8_t(40))};
    // The same two x values in each element type. An array of variants is judged by its contents:
    // mixed number types pass, while one text among them refuses the whole element.
    const Case cases[] = {
        {"I2", VarType::I2, {Variant(std::int16_t(1)), Variant(std::int16_t(9))}, true},
        {"I4", VarType::I4, {Variant(std::int32_t(1)), Variant(std::int32_t(9))}, true},
        {"I1", VarType::I1, {Variant(std::int8_t(1)), Variant(std::int8_t(9))}, true},
        {"UI1", VarType::UI1, {Variant(std::uint8_t(1)), Variant(std::uint8_t(9))}, true},
        {"UI2", VarType::UI2, {Variant(std::uint16_t(1)), Variant(std::uint16_t(9))}, true},
        {"UI4", VarType::UI4, {Variant(std::uint32_t(1)), Variant(std::uint32_t(9))}, true},
        {"R4", VarType::R4, {Variant(1.0f), Variant(9.0f)}, true},
        {"R8", VarType::R8, {Variant(1.0), Variant(9.0)}, true},
        {"VARIANT of numbers", VarType::Variant, {Variant(std::int16_t(1)), Variant(9.0)}, true},
        {"VARIANT holding a text",
         VarType::Variant,
         {Variant(1.0), Variant(std::string("9"))},
         false},
        {"BSTR", VarType::Bstr, {Variant(std::string("1")), Variant(std::string("9"))}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Elements pile up from case to case, so each case compares with the count just before it.
        const std::int32_t before = model->GetNumberElements();
        Variant xs = arrayOf(c.type, c.xs);
        // The y values are doubles throughout, which leaves the type of the x array as the only
        // thing that varies.
        Variant ys = arrayOf(VarType::R8, {Variant(2.0), Variant(4.0)});
        EXPECT_EQ(callI(21, std::int32_t(eDrawingModeLine), std::int32_t(2), xs, ys),
                  c.added ? -1 : 0);
        EXPECT_EQ(model->GetNumberElements(), before + (c.added ? 1 : 0));
    }
    OverlayPoint p;
    // Element 0 comes from the first case, with x values 1 and 9 and y values 2 and 4, so its
    // second knot is (9, 4). This shows that the arrays are paired by position and not swapped.
    ASSERT_TRUE(model->GetKnot(0, 1, p));
    EXPECT_EQ(p, (OverlayPoint{9, 4}));
}

TEST_F(OleVectorOverlay, AddDrawingElementChecksCountsTypesAndReferences) {
    Variant three = arrayOf(VarType::I4, {Variant(std::int32_t(10)), Variant(std::int32_t(40)),
                                          Variant(std::int32_t(25))});
    Variant ys = arrayOf(VarType::I4, {Variant(std::int32_t(10)), Variant(std::int32_t(10)),
                                       Variant(std::int32_t(40))});
    // Each of these calls has a single fault: four points claimed for arrays of three, a text, the
    // select mode, which draws nothing, and a plain number in place of the x array.
    EXPECT_EQ(callI(21, std::int32_t(eDrawingModeClosedPolyLine), std::int32_t(4), three, ys), 0);
    EXPECT_EQ(callI(21, std::int32_t(eDrawingModeText), std::int32_t(3), three, ys), 0);
    EXPECT_EQ(callI(21, std::int32_t(eDrawingModeSelect), std::int32_t(3), three, ys), 0);
    EXPECT_EQ(
        callI(21, std::int32_t(eDrawingModeClosedPolyLine), std::int32_t(3), std::int32_t(1), ys),
        0);
    EXPECT_EQ(model->GetNumberElements(), 0);

    // An array passed by reference, as a macro's Dim'd array arrives.
    EXPECT_EQ(callI(21, std::int32_t(eDrawingModeClosedPolyLine), std::int32_t(3),
                    Variant::byRef(three), ys),
              -1);
    // Exactly one element, so none of the refused calls left a part behind.
    ASSERT_EQ(model->GetNumberElements(), 1);
    EXPECT_EQ(model->GetElementType(0), OverlayMode::kClosedPolyline);
    // The three points finish the polyline without any closing call, and as a closed shape it
    // counts as enclosing an area.
    EXPECT_TRUE(model->Element(0)->Finished());
    EXPECT_TRUE(model->AnyEnclosesArea());
}

TEST_F(OleVectorOverlay, SimpleElementsRefuseKindsThatNeedMorePoints) {
    // The four numbers are two points, (1, 2) and (30, 40). None and select make no element at
    // all, and the other kinds cannot be made from just these two points.
    for (std::int32_t refused :
         {eDrawingModeNone, eDrawingModeSelect, eDrawingModeEllipse, eDrawingModeClosedPolyLine,
          eDrawingModeClosedBezier, eDrawingModeText})
        EXPECT_EQ(callI(22, refused, 1, 2, 30, 40), 0) << refused;
    EXPECT_EQ(model->GetNumberElements(), 0);
    EXPECT_EQ(callI(22, std::int32_t(eDrawingModeCircle), 1, 2, 30, 40), -1);
    // The circle has index 0 because the refused calls added nothing. The kind comes back as the
    // client's number.
    EXPECT_EQ(callI(24, std::int32_t(0)), eDrawingModeCircle); // GetDrawingElemetType
}

TEST_F(OleVectorOverlay, KnotsRoundHalfUpTowardZero) {
    // The halves are the point of this test: 2.5 becomes 3 and -2.5 becomes -2. Rounding halves
    // away from zero would give -3 for the second. 10.4 and 7.6 are plain cases that go to 10 and
    // 8.
    const OverlayPoint points[] = {{2.5, -2.5}, {10.4, 7.6}};
    ASSERT_TRUE(model->AddElement(OverlayMode::kLine, 2, points));
    // Passed by reference, so the call writes the coordinates into these two.
    Variant x(std::int32_t(0)), y(std::int32_t(0));
    EXPECT_EQ(callI(23, std::int32_t(0), std::int32_t(0), Variant::byRef(x), Variant::byRef(y)),
              -1);
    EXPECT_EQ(x.integerValue(), 3);
    EXPECT_EQ(y.integerValue(), -2);
    EXPECT_EQ(callI(23, std::int32_t(0), std::int32_t(1), Variant::byRef(x), Variant::byRef(y)),
              -1);
    EXPECT_EQ(x.integerValue(), 10);
    EXPECT_EQ(y.integerValue(), 8);
    // There is only one element, so index 3 does not exist and the call returns 0.
    EXPECT_EQ(callI(23, std::int32_t(3), std::int32_t(0), Variant::byRef(x), Variant::byRef(y)), 0);
}

TEST_F(OleVectorOverlay, MaskIsOneBytePerPixelOrEmpty) {
    // Starting at 7 makes the zeros expected below meaningful: they can only be there because the
    // call wrote them.
    Variant l(std::int32_t(7)), t(std::int32_t(7)), r(std::int32_t(7)), b(std::int32_t(7));
    // Every call uses the same area of 100 by 100; only the element index varies. The four edges
    // are results, written through the references.
    const auto mask = [&](std::int32_t index) {
        auto v = platform::callMethod(overlay, 40, index, Variant::byRef(l), Variant::byRef(t),
                                      Variant::byRef(r), Variant::byRef(b), std::int32_t(0),
                                      std::int32_t(0), std::int32_t(100), std::int32_t(100),
                                      std::int16_t(0));
        EXPECT_TRUE(v.ok());
        return v.ok() ? *v : Variant();
    };
    addRectangle();
    // With its only element disabled the model has nothing to mask, so the result is empty and the
    // edges are 0.
    model->SetElementEnabled(0, false);
    EXPECT_TRUE(mask(-1).isEmpty());
    for (const Variant* out : {&l, &t, &r, &b})
        EXPECT_EQ(out->integerValue(), 0);

    model->SetElementEnabled(0, true);
    const Variant v = mask(-1);
    ASSERT_TRUE(v.isArray());
    const SafeArray& a = *v.array();
    EXPECT_EQ(a.elementType(), VarType::UI1);
    // Right and bottom are excluded, so the plain differences are the width and height, and their
    // product must be the number of bytes.
    const std::int64_t w = r.integerValue() - l.integerValue();
    const std::int64_t h = b.integerValue() - t.integerValue();
    ASSERT_GT(w, 0);
    ASSERT_EQ(std::int64_t(a.elementCount()), w * h);
    std::vector<std::uint8_t> bits;
    OverlayRect rect;
    // The model's own packed mask is the reference against which the client's array is compared
    // pixel by pixel.
    ASSERT_TRUE(model->MakeMask(&bits, rect, {0, 0, 100, 100}, 0, 1.0, false));
    // Packed rows are filled up to whole 32-bit words: a width of 13 takes 4 bytes, a width of 33
    // takes 8.
    const std::size_t rowBytes = std::size_t((w + 31) / 32 * 4);
    // The client's array has no such filling, so pixel (x, y) is at y * w + x. In the packed row
    // the lowest bit comes first: x = 10 is bit 2 of byte 1.
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x)
            ASSERT_EQ(a.at(std::size_t(y * w + x)).integerValue(),
                      (bits[std::size_t(y) * rowBytes + std::size_t(x / 8)] >> (x % 8)) & 1);
}

TEST_F(OleVectorOverlay, AMaskOfElementsFarApartIsRefusedAsOneElementsMaskIs) {
    addRectangle();
    const OverlayPoint far[] = {{20000, 20000}, {20010, 20010}};
    ASSERT_TRUE(model->AddElement(OverlayMode::kRectangle, 2, far));
    // Their mask rectangle would hold some 400 Mi pixels.
    Variant l(std::int32_t(7)), t(std::int32_t(7)), r(std::int32_t(7)), b(std::int32_t(7));
    const auto v =
        platform::callMethod(overlay, 39, Variant::byRef(l), Variant::byRef(t), Variant::byRef(r),
                             Variant::byRef(b), std::int32_t(0), std::int32_t(0),
                             std::int32_t(30000), std::int32_t(30000), std::int16_t(1));
    // The refusal is no failed call: it succeeds with an empty result and edges of 0, just as when
    // there is nothing to mask.
    ASSERT_TRUE(v.ok());
    EXPECT_TRUE(v->isEmpty());
    for (const Variant* out : {&l, &t, &r, &b})
        EXPECT_EQ(out->integerValue(), 0);
}

// Pens, fonts and colours a drawing could not use are refused, and what was set stays.
TEST_F(OleVectorOverlay, LineWidthsFontSizesAndColoursOutOfRangeAreRefused) {
    // The members that work on one element need an element at index 0.
    addRectangle();
    // Setters: 11 SetLineWidth, 13 SetColor, 17 SetFontSize; per element 30, 32, 36 (index 0).
    // Getters: 10, 12, 16; per element 29, 31, 35.
    struct Member {
        const char* what;
        DispId set, get;
        // Tells whether the member takes an element index ahead of the value.
        bool element;
        std::int32_t good;
        std::vector<std::int32_t> refused;
    };
    // Where a limit is exact, the values stand right at it: the colour 0xFFFFFF is accepted and
    // 0x1000000, one more, is refused.
    const Member members[] = {
        {"line width", 11, 10, false, 4, {-1, 1001, 2147483647}},
        {"colour", 13, 12, false, 0xFFFFFF, {-1, 0x1000000, 2147483647}},
        {"font size", 17, 16, false, 24, {-1, 0, 2147483647}},
        {"element line width", 30, 29, true, 7, {-1, 2147483647}},
        {"element colour", 32, 31, true, 0x00FF00, {-1, 2147483647}},
        {"element font size", 36, 35, true, 30, {-1, 2147483647}},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        const auto set = [&](std::int32_t value) {
            auto done = m.element ? platform::callMethod(overlay, m.set, Variant(0), Variant(value))
                                  : platform::callMethod(overlay, m.set, Variant(value));
            EXPECT_TRUE(done.ok());
        };
        const auto get = [&] { return m.element ? callI(m.get, Variant(0)) : callI(m.get); };
        set(m.good);
        // Without this the loop below would prove little, since "unchanged" needs a known value
        // that was really stored.
        ASSERT_EQ(get(), m.good);
        // Counted after the good value was set, so only the refused values can add boxes.
        const std::size_t before = app.host.boxes().size();
        for (std::int32_t value : m.refused) {
            set(value);
            // The setter gives no sign of the refusal in its result; it shows in the kept value
            // and in the error box.
            EXPECT_EQ(get(), m.good) << value;
        }
        const auto boxes = app.host.boxes();
        // One box for each refused value, so none was dropped silently and none reported twice.
        ASSERT_EQ(boxes.size(), before + m.refused.size());
        EXPECT_EQ(boxes.back().text, "Invalid parameter at ole call.");
    }
}

TEST_F(OleVectorOverlay, ObjectOutlivingItsModelReportsNoAccess) {
    model->Release();
    // Keeps TearDown from releasing the model again.
    model = nullptr;
    EXPECT_EQ(callI(1), 0);
    auto name = platform::callMethod(overlay, 14);
    // Asked for directly, because callI reads only integers. Without a model a text result is
    // empty, as a number is 0, and the call still succeeds.
    ASSERT_TRUE(name.ok());
    EXPECT_EQ(name->stringValue(), "");
    const auto boxes = app.host.boxes();
    // One box for each of the two calls: every access after the model is gone is reported, not
    // just the first.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "No access to overlay data!");
}

} // namespace
} // namespace ostra
