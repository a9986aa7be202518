// Control stretching on a fake form whose properties record every put: proportional placing,
// font sizes made even, the half-size floor, skipped accesses, the screen fit, the skipped
// Resize calls, and the forms it cannot work on.
#include <support-library/controls/stretch_ctrls.h>
#include <support-library/testing/expect_error.h>

#include <platform/automation/dispatch_map.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::ComPtr;
using platform::makeCom;
using platform::Variant;
using V = platform::VarType;
using Values = std::map<std::string, std::int32_t>;

// Properties by name, each put recorded; a name it has not got fails as a missing member.
class FakeObject : public platform::IDispatch {
public:
    FakeObject(std::string kind, Values values)
        : m_kind(std::move(kind)), values(std::move(values)) {}
    // Both maps are empty, so the type's name alone tells a line from another control; a kind
    // other than "Line" reports "Control".
    const platform::DispatchMap* GetTypeInfo() const override {
        return m_kind == "Line" ? &lineMap() : &dispatchMap();
    }
    // A name missing from values fails here, before any Invoke, which is how a test leaves out
    // FontSize or RightMargin. Controls and Item pass on every object. The id is the low 16 bits
    // of the name's hash, as in idOf, and Invoke finds the property by hashing the stored names
    // again, so names used in one object must differ in those bits.
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        const auto it = values.find(std::string(name));
        if (it == values.end() && name != "Controls" && name != "Item")
            return platform::Error{platform::DISP_E_UNKNOWNNAME, "no member"};
        return static_cast<platform::DispId>(std::hash<std::string_view>{}(name)&0xFFFF);
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        // Puts reach stored values alone. The value is the last argument, kept as -1 if it does
        // not convert to an integer. The name goes into puts in call order; a test that assigns to
        // values directly leaves no entry there.
        if (kind == platform::InvokeKind::PropertyPut) {
            for (auto& [name, value] : values)
                if (idOf(name) == id) {
                    value = args.back().toI4().valueOr(-1);
                    puts.push_back(name);
                    return {};
                }
            return platform::Error{platform::DISP_E_MEMBERNOTFOUND, "no member"};
        }
        if (id == idOf("Controls")) {
            *result = Variant(ComPtr<platform::IDispatch>(controls));
            return {};
        }
        if (id == idOf("Item")) {
            const auto index = args.empty() ? 0 : args[0].toI4().valueOr(-1);
            if (index < 0 || index >= static_cast<int>(items.size()))
                return platform::Error{platform::DISP_E_BADINDEX, "bad index"};
            *result = Variant(ComPtr<platform::IDispatch>(items[static_cast<std::size_t>(index)]));
            return {};
        }
        for (const auto& [name, value] : values)
            if (idOf(name) == id) {
                *result = Variant(value);
                return {};
            }
        return platform::Error{platform::DISP_E_MEMBERNOTFOUND, "no member"};
    }
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map("Control",
                                               std::initializer_list<platform::DispatchEntry>{});
        return map;
    }
    static const platform::DispatchMap& lineMap() {
        static const platform::DispatchMap map("Line",
                                               std::initializer_list<platform::DispatchEntry>{});
        return map;
    }
    static platform::DispId idOf(std::string_view name) {
        return static_cast<platform::DispId>(std::hash<std::string_view>{}(name)&0xFFFF);
    }

    std::string m_kind;
    Values values;
    std::vector<std::string> puts;
    ComPtr<FakeObject> controls;
    std::vector<ComPtr<FakeObject>> items;
};

ComPtr<FakeObject> control(Values values, const std::string& kind = "Control") {
    return makeCom<FakeObject>(kind, std::move(values));
}

struct FakeForm {
    explicit FakeForm(std::vector<ComPtr<FakeObject>> items, std::int32_t height = 4400,
                      std::int32_t width = 6000) {
        form = control({{"Height", height},
                        {"Width", width},
                        {"WindowState", 0},
                        {"AutoRedraw", 0},
                        {"FontSize", 10}});
        // Count has to be taken before the next statement moves the vector away.
        form->controls = control({{"Count", static_cast<std::int32_t>(items.size())}});
        form->controls->items = std::move(items);
    }
    ComPtr<FakeObject> form;
};

// The screen size is static, shared by all cStretchCtrls objects, so constructor and destructor
// both reset it; otherwise the 9000 by 12000 screen of one test would carry over into the next.
class StretchTest : public ::testing::Test {
protected:
    StretchTest() {
        cStretchCtrls::SetScreenSize(nullptr); // the design screen: Init keeps the size
    }
    ~StretchTest() override { cStretchCtrls::SetScreenSize(nullptr); }
    // Init, then the first Resize (skipped), then the form resized and a Resize that works.
    void resizeTo(FakeForm& f, std::int32_t height, std::int32_t width) {
        stretch->Init(f.form, Variant::missing());
        stretch->Resize(f.form);
        f.form->values["Height"] = height;
        f.form->values["Width"] = width;
        stretch->Resize(f.form);
    }
    ComPtr<cStretchCtrls> stretch = makeCom<cStretchCtrls>();
};

TEST_F(StretchTest, TwiceTheWidthDoublesLeftsAndWidthsAndFontSizesStayEven) {
    // The factor is the new width over the 6000 at Init. 12000 gives 2: left 100 becomes 200, font
    // size 8 becomes 16. 7200 gives 1.2: width 500 becomes 600, and the font size of 9.6 ends at
    // the even 10. One stretch object serves both cases, so Init must start afresh for the second
    // form.
    const struct {
        std::int32_t width;
        std::int32_t left, controlWidth, fontSize;
    } cases[] = {{12000, 200, 1000, 16}, {7200, 120, 600, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto box = control({{"Top", 800},
                            {"Left", 100},
                            {"Height", 300},
                            {"Width", 500},
                            {"FontSize", 8},
                            {"RightMargin", 0}});
        FakeForm f({box});
        resizeTo(f, 4400, c.width);
        EXPECT_EQ(box->values["Left"], c.left);
        EXPECT_EQ(box->values["Width"], c.controlWidth);
        EXPECT_EQ(box->values["Top"], 800) << "the height kept";
        EXPECT_EQ(box->values["FontSize"], c.fontSize);
    }
}

TEST_F(StretchTest, EachControlKeepsItsOwnFontSizeScaled) {
    auto small = control({{"Top", 0}, {"Left", 0}, {"Height", 10}, {"Width", 10}, {"FontSize", 8}});
    auto large =
        control({{"Top", 0}, {"Left", 0}, {"Height", 10}, {"Width", 10}, {"FontSize", 12}});
    FakeForm f({small, large});
    resizeTo(f, 4400, 12000);
    EXPECT_EQ(small->values["FontSize"], 16);
    EXPECT_EQ(large->values["FontSize"], 24);
}

TEST_F(StretchTest, AFormBelowHalfItsHeightIsSetBackAndLinesScale) {
    auto line = control({{"x1", 100}, {"y1", 800}, {"x2", 300}, {"y2", 1200}}, "Line");
    FakeForm f({line});
    // The design height is 4400, so 1000 lies below the floor of 2200 and the form is put back to
    // 2200. The line is placed for that height: y1 is 800 * 1800 / 4000 = 360, while x2 is 300 * 2
    // = 600.
    resizeTo(f, 1000, 12000);
    EXPECT_EQ(f.form->values["Height"], 2200);
    EXPECT_EQ(line->values["x2"], 600);
    EXPECT_EQ(line->values["y1"], 360) << "800 / ((4400 - 400) / (2200 - 400))";
}

TEST_F(StretchTest, ControlsWithoutFontSizeOrRightMarginKeepTheirOtherPuts) {
    auto label = control({{"Top", 400}, {"Left", 100}, {"Height", 300}, {"Width", 500}});
    FakeForm f({label});
    resizeTo(f, 4400, 12000);
    // The whole list is compared, so an extra put, a missing one or a changed order fails the
    // test.
    EXPECT_EQ(label->puts, (std::vector<std::string>{"Top", "Left", "Height", "Width"}));
}

TEST_F(StretchTest, AnyWindowStateSizesTheFormToTheScreen) {
    cStretchCtrls::SetScreenSize([] { return std::pair<std::int32_t, std::int32_t>{9000, 12000}; });
    // Neither false nor 0 counts as a missing state: either one fits the 4400 by 6000 form to the
    // screen. The screen function gives the height first.
    for (const Variant& state : {Variant(false), Variant(std::int32_t{0})}) {
        FakeForm f({control({{"Top", 1}})});
        stretch->Init(f.form, state);
        EXPECT_EQ(f.form->values["Height"], 9000);
        EXPECT_EQ(f.form->values["Width"], 12000);
    }
    // Without a state the two axes scale separately: 7290 to 9000 is a factor of about 1.235, 9690
    // to 12000 about 1.238.
    FakeForm f({control({{"Top", 1}})}, 7290, 9690);
    stretch->Init(f.form, Variant::missing());
    EXPECT_EQ(f.form->values["Height"], 9000) << "in proportion to the design screen";
    EXPECT_EQ(f.form->values["Width"], 12000);
}

TEST_F(StretchTest, ASkippedResizeRestoresAutoRedraw) {
    auto box = control({{"Top", 800}, {"Left", 100}});
    FakeForm f({box});
    f.form->values["AutoRedraw"] = 0;
    stretch->Init(f.form, Variant::missing());
    // This is the first Resize after Init, the skipped one: no control is put, yet AutoRedraw must
    // come back to 0.
    stretch->Resize(f.form);
    EXPECT_EQ(f.form->values["AutoRedraw"], 0);
    EXPECT_TRUE(box->puts.empty());
}

TEST_F(StretchTest, AFormWithoutControlsRaisesNineAndA400TwipFormMovesNothing) {
    FakeForm empty({});
    // 0x800A0009 is Visual Basic's run-time error 9, subscript out of range, in HRESULT form.
    EXPECT_EQ(testing::raisedBy([&] { stretch->Init(empty.form, Variant::missing()); }).code,
              static_cast<std::int32_t>(0x800A0009));
    auto box = control({{"Top", 800}, {"Left", 100}});
    FakeForm f({box}, 800, 6000); // half its design height is 400: it stays
    // A height of 400 is not below the floor, so it stays. The vertical factor is then (800 - 400)
    // / (400 - 400), and the zero divisor leaves the control without a single put, horizontal ones
    // included.
    resizeTo(f, 400, 6000);
    EXPECT_TRUE(box->puts.empty()) << "a division by zero skips every control";
}

} // namespace
} // namespace calivox
