// calivox_benchmark's figure of control stretching, on the offscreen application of the windows
// figures: Resize of a form of 200 text boxes to twice its design width, every property reached
// by a late-bound call on the form's automation objects, against setting the same geometries
// and font sizes on the widgets directly.
#include "benchmark_report.h"

#include <support-library/controls/stretch_ctrls.h>

#include <platform/automation/dispatch_map.h>

#include <QFont>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace calivox::benchmark {

namespace {

// Laid out ten to a row and twenty rows deep, which is what the geometry in stretchResize counts
// on to fit the form.
constexpr int kControls = 200;
// At 96 dots per inch a pixel is 1440 / 96 = 15 twips. The getters multiply by this and the
// putters divide by it.
constexpr int kTwipsPerPixel = 15;

// A form's members as cStretchCtrls reads and writes them, in twips.
struct IBenchForm {
    using V = platform::VarType;
    // The first number is the member's dispatch id. kRows lists the addresses of these entries and
    // is handed to the DispatchMap, so a new member needs its entry, its place in kRows and a
    // binding.
    static constexpr platform::MemberInfo Height{1, "Height", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Width{2, "Width", platform::kProperty, V::I4};
    // Declared for reading only, so its binding passes nullptr where the putter would stand;
    // FontSize below is treated the same way.
    static constexpr platform::MemberInfo Controls{3, "Controls", platform::kPropertyGet,
                                                   V::Dispatch};
    static constexpr platform::MemberInfo AutoRedraw{4, "AutoRedraw", platform::kProperty, V::Bool};
    static constexpr platform::MemberInfo FontSize{5, "FontSize", platform::kPropertyGet, V::R8};
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{&Height, &Width, &Controls,
                                                                      &AutoRedraw, &FontSize};
};
struct IBenchControls {
    using V = platform::VarType;
    // Id 0 is automation's default member, the one meant when a collection is indexed without
    // naming a member.
    static constexpr platform::MemberInfo Item{
        0, "Item", platform::kPropertyGet, V::Dispatch, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo Count{1, "Count", platform::kPropertyGet, V::I4};
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{&Item, &Count};
};
struct IBenchControl {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Top{1, "Top", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Left{2, "Left", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Height{3, "Height", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo Width{4, "Width", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo FontSize{5, "FontSize", platform::kProperty, V::R8};
    static constexpr std::array<const platform::MemberInfo*, 5> kRows{&Top, &Left, &Height, &Width,
                                                                      &FontSize};
};

// Shows one widget as an automation object with its geometry in twips. The widget is borrowed: it
// has to outlive the object, which holds in stretchResize because the form is declared before
// formObject.
class BenchControl : public platform::DispatchObject<BenchControl> {
public:
    explicit BenchControl(QWidget* widget) : m_widget(widget) {}
    static const platform::DispatchMap& dispatchMap() {
        using C = BenchControl;
        using R = IBenchControl;
        // Makes the getter and putter for one side. The number is captured by value, so the
        // lambdas stay valid inside the static map after this call has returned. 0 is top, 1 left,
        // 2 height and 3 width, and side() and setSide() both depend on that order.
        auto side = [](int which) {
            return std::pair{[which](C& c) { return c.side(which); },
                             [which](C& c, std::int32_t twips) { c.setSide(which, twips); }};
        };
        // Built on the first call and shared by every BenchControl; the object comes in as the
        // lambda's argument, so nothing of one instance is kept in the map.
        static const platform::DispatchMap map = [&] {
            const auto [topGet, topPut] = side(0);
            const auto [leftGet, leftPut] = side(1);
            const auto [heightGet, heightPut] = side(2);
            const auto [widthGet, widthPut] = side(3);
            return platform::DispatchMap("BenchControl", R::kRows,
                                         {platform::bindProperty<R::Top>(topGet, topPut),
                                          platform::bindProperty<R::Left>(leftGet, leftPut),
                                          platform::bindProperty<R::Height>(heightGet, heightPut),
                                          platform::bindProperty<R::Width>(widthGet, widthPut),
                                          platform::bindProperty<R::FontSize>(
                                              [](C& c) { return c.m_widget->font().pointSizeF(); },
                                              [](C& c, double size) {
                                                  // Changes a copy of the current font and sets it
                                                  // back, so family and weight survive a change of
                                                  // size.
                                                  QFont font = c.m_widget->font();
                                                  font.setPointSizeF(size);
                                                  c.m_widget->setFont(font);
                                              })});
        }();
        return map;
    }

private:
    std::int32_t side(int which) const {
        // Relative to the parent widget. A text box at x = 58 reads as 58 * 15 = 870 twips.
        const QRect g = m_widget->geometry();
        const std::array<int, 4> sides{g.y(), g.x(), g.height(), g.width()};
        // The index is not checked here: callers must pass 0 to 3.
        return sides[static_cast<std::size_t>(which)] * kTwipsPerPixel;
    }
    void setSide(int which, std::int32_t twips) {
        QRect g = m_widget->geometry();
        // Whole-number division drops the part of a pixel: 870 and 884 twips both give 58, and 885
        // gives 59.
        const int pixels = twips / kTwipsPerPixel;
        // The move calls shift the rectangle and keep its size, whereas setTop or setLeft would
        // hold the far edge and change the height or width.
        if (which == 0)
            g.moveTop(pixels);
        else if (which == 1)
            g.moveLeft(pixels);
        else if (which == 2)
            g.setHeight(pixels);
        else
            g.setWidth(pixels);
        // Each put sets the whole geometry again, so writing four sides costs four calls where the
        // direct loop makes one.
        m_widget->setGeometry(g);
    }
    QWidget* m_widget;
};

class BenchControls : public platform::DispatchObject<BenchControls> {
public:
    // Keeps a reference to the form's vector, not a copy, so Count and Item follow that vector and
    // it must stay alive as long as this object is used.
    explicit BenchControls(std::vector<platform::ComPtr<platform::IDispatch>>& items)
        : m_items(items) {}
    static const platform::DispatchMap& dispatchMap() {
        using R = IBenchControls;
        static const platform::DispatchMap map(
            "BenchControls", R::kRows,
            {platform::bindProperty<R::Item>(
                 [](BenchControls& c, std::int32_t i) {
                     // The index counts from 0, so 200 items answer to 0 through 199. Beyond that
                     // at() throws std::out_of_range, also for a negative index, which turns into
                     // a huge size_t.
                     return c.m_items.at(static_cast<std::size_t>(i));
                 },
                 nullptr),
             platform::bindProperty<R::Count>(
                 [](BenchControls& c) { return static_cast<std::int32_t>(c.m_items.size()); },
                 nullptr)});
        return map;
    }

private:
    std::vector<platform::ComPtr<platform::IDispatch>>& m_items;
};

class BenchForm : public platform::DispatchObject<BenchForm> {
public:
    // Collects the text boxes once, at any depth below the form. They must exist before this
    // object is made, since later ones would not appear in Controls.
    explicit BenchForm(QWidget* form) : m_form(form) {
        for (QLineEdit* edit : form->findChildren<QLineEdit*>())
            m_items.push_back(platform::makeCom<BenchControl>(edit));
        m_controls = platform::makeCom<BenchControls>(m_items);
    }
    static const platform::DispatchMap& dispatchMap() {
        using F = BenchForm;
        using R = IBenchForm;
        // Sizes are converted on each call: a form 600 pixels wide reads as 9000 twips, and
        // writing 18000 makes it 1200.
        static const platform::DispatchMap map(
            "BenchForm", R::kRows,
            {platform::bindProperty<R::Height>(
                 [](F& f) { return f.m_form->height() * kTwipsPerPixel; },
                 [](F& f, std::int32_t v) {
                     // Only one dimension changes per put; the other is read back from the widget
                     // so that it is kept.
                     f.m_form->resize(f.m_form->width(), v / kTwipsPerPixel);
                 }),
             platform::bindProperty<R::Width>(
                 [](F& f) { return f.m_form->width() * kTwipsPerPixel; },
                 [](F& f, std::int32_t v) {
                     f.m_form->resize(v / kTwipsPerPixel, f.m_form->height());
                 }),
             platform::bindProperty<R::Controls>([](F& f) { return f.m_controls; }, nullptr),
             platform::bindProperty<R::AutoRedraw>([](F& f) { return f.m_autoRedraw; },
                                                   [](F& f, bool on) { f.m_autoRedraw = on; }),
             platform::bindProperty<R::FontSize>([](F&) { return 8.0; }, nullptr)});
        return map;
    }

private:
    QWidget* m_form;
    // Declared before m_controls, which refers to it, so that on destruction the collection is
    // released first.
    std::vector<platform::ComPtr<platform::IDispatch>> m_items;
    platform::ComPtr<platform::IDispatch> m_controls;
    // Only remembered for the getter; switching it has no effect on painting.
    bool m_autoRedraw = true;
};

} // namespace

void stretchResize() {
    QWidget form;
    form.resize(600, 400);
    std::vector<QLineEdit*> edits;
    std::vector<QRect> design;
    for (int i = 0; i < kControls; ++i) {
        auto* edit = new QLineEdit(&form);
        // Positions step by 58 and 19 pixels. The last box, i = 199, sits at 522, 361 and ends at
        // 578, 379, inside the 600 x 400 form.
        edit->setGeometry((i % 10) * 58, (i / 10) * 19, 56, 18);
        edits.push_back(edit);
        // The direct loop scales from these rectangles, not from the current ones, so repeated
        // rounds add up no rounding or growth.
        design.push_back(edit->geometry());
    }
    auto formObject = platform::makeCom<BenchForm>(&form);
    auto stretch = platform::makeCom<cStretchCtrls>();
    stretch->Init(formObject, platform::Variant::missing());
    form.resize(600, 400);       // Init fitted it to the screen: back to the design size
    stretch->Resize(formObject); // the skipped one
    bool wide = false;
    // Each round goes to the other width, so that every put changes the widget.
    const double library = bestSeconds([&] {
        wide = !wide;
        // Only the width alternates, 1200 in the first round and 600 in the second; the height
        // stays at 400, so the stretch is horizontal. This resize is part of the timed round.
        form.resize(wide ? 1200 : 600, 400);
        stretch->Resize(formObject);
    });
    bool directWide = false;
    const double direct = bestSeconds([&] {
        directWide = !directWide;
        // At scale 2 a box at x = 58 of width 56 goes to 116 and 112, with y and height untouched,
        // and its font goes from 8 to 16 points.
        const int scale = directWide ? 2 : 1;
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const QRect& g = design[i];
            edits[i]->setGeometry(g.x() * scale, g.y(), g.width() * scale, g.height());
            QFont font = edits[i]->font();
            font.setPointSizeF(8.0 * scale);
            edits[i]->setFont(font);
        }
    });
    report("cStretchCtrls: Resize of 200 controls", library, "setGeometry and setFont, same",
           direct);
}

} // namespace calivox::benchmark
