// The flat paint of a field's selected value without the focus shows what the field's own paint
// shows, and leaves every other state to the field.
#include <data-server/panels/bars/ui/flat_field_paint.h>
#include <data-server/panels/bars/ui/flat_slider_style.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

// A field of the flat style, of the given size, with its text selected whole, in a window of
// its own; the flat paint's filter is the test's, so that the field can paint itself too.
struct FlatFieldWindow {
    FlatFieldWindow(const QString& text, Qt::Alignment alignment, QSize size) {
        window.resize(size + QSize(20, 20));
        field->setGeometry(QRect(QPoint(10, 10), size));
        field->setStyle(style);
        field->setAutoFillBackground(false);
        field->setAttribute(Qt::WA_OpaquePaintEvent);
        field->installEventFilter(filter);
        field->setAlignment(alignment);
        field->setText(text);
        field->setSelection(0, int(text.size()));
        window.show();
    }
    // The field as it paints itself, and as the flat paint paints it.
    QImage OwnPaint() {
        field->removeEventFilter(filter);
        QImage shot = field->grab().toImage();
        field->installEventFilter(filter);
        return shot;
    }
    QImage FlatPaint() { return field->grab().toImage(); }

    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    FlatSliderStyle* style = new FlatSliderStyle(&window);
    FlatFieldPaintFilter* filter = new FlatFieldPaintFilter(&window);
};

TEST(FlatFieldPaint, TheSelectedValueLooksAsTheFieldPaintsIt) {
    struct PaintCase {
        const char* text;
        Qt::Alignment alignment;
        QSize size;
    };
    const PaintCase cases[] = {
        {"5", Qt::AlignCenter, {59, 20}},
        {"257", Qt::AlignCenter, {59, 20}},
        {"10000", Qt::AlignCenter, {59, 22}},
        {"0.125", Qt::AlignLeft, {70, 24}},
        {"-31.5", Qt::AlignRight, {64, 21}},
        {"42", Qt::AlignLeft | Qt::AlignTop, {40, 30}},
        {"42", Qt::AlignRight | Qt::AlignBottom, {40, 30}},
    };
    for (const PaintCase& c : cases) {
        FlatFieldWindow shown(c.text, c.alignment, c.size);
        ASSERT_TRUE(PaintsFlatSelectedField(*shown.field)) << c.text;
        const QImage own = shown.OwnPaint();
        const QImage flat = shown.FlatPaint();
        ASSERT_EQ(flat.size(), own.size()) << c.text;
        int differing = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                differing += own.pixel(x, y) != flat.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << c.text;
    }
}

TEST(FlatFieldPaint, EveryOtherStateIsTheFieldsOwn) {
    struct StateCase {
        const char* what;
        void (*set)(QLineEdit&);
    };
    const StateCase cases[] = {
        {"part of the text selected", [](QLineEdit& f) { f.setSelection(1, 1); }},
        {"nothing selected", [](QLineEdit& f) { f.deselect(); }},
        {"empty", [](QLineEdit& f) { f.clear(); }},
        {"a password",
         [](QLineEdit& f) {
             f.setEchoMode(QLineEdit::Password);
             f.selectAll();
         }},
        {"an input mask",
         [](QLineEdit& f) {
             f.setInputMask("999");
             f.selectAll();
         }},
        {"an action beside the text",
         [](QLineEdit& f) { f.addAction(new QAction(&f), QLineEdit::TrailingPosition); }},
        {"right to left", [](QLineEdit& f) { f.setLayoutDirection(Qt::RightToLeft); }},
        {"wider than the field",
         [](QLineEdit& f) {
             f.setText("1234567890123456");
             f.selectAll();
         }},
    };
    for (const StateCase& c : cases) {
        FlatFieldWindow shown("123", Qt::AlignCenter, {40, 20});
        c.set(*shown.field);
        // Only the text wider than the field is in the state, and is then found too wide.
        EXPECT_EQ(PaintsFlatSelectedField(*shown.field),
                  std::string(c.what) == "wider than the field")
            << c.what;
        EXPECT_FALSE(PaintFlatSelectedField(*shown.field)) << c.what;
    }
}

} // namespace
} // namespace ostra
