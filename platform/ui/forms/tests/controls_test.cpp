// Tests of the forms' controls: values set from code fire their change event once per real
// change, list controls keep VB's selection rules, text boxes filter keys, and pictures and
// hatched shapes draw what they hold.
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/forms/tab_pages.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace platform {
namespace {

// One kind of control: makes it, counts its change event into `changes`, and returns the
// setter of its value (values 1 and 2 differ from each other and from the start value).
struct ControlKind {
    std::string name;
    std::function<std::function<void(int)>(QWidget& parent, int& changes)> make;
};

std::vector<ControlKind> controlKinds() {
    auto counter = [](int& changes) { return [&changes](auto&&...) { ++changes; }; };
    auto items = [](auto* list) {
        for (const char* item : {"a", "b", "c"})
            list->addListItem(item);
    };
    return {
        {"TextBox",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* box = new TextBox(&parent);
             QObject::connect(box, &QLineEdit::textChanged, counter(changes));
             return [box](int v) { box->setText(QString::number(v)); };
         }},
        {"ComboBox list",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* combo = new ComboBox(&parent);
             items(combo);
             QObject::connect(combo, &ComboBox::listIndexChanged, counter(changes));
             return [combo](int v) { combo->setListIndex(v); };
         }},
        {"ComboBox combo",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* combo = new ComboBox(&parent, ComboBox::Style::DropDownCombo);
             items(combo);
             QObject::connect(combo, &ComboBox::textChanged, counter(changes));
             return [combo](int v) { combo->setText(QString::number(v)); };
         }},
        {"ListBox",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* list = new ListBox(&parent);
             items(list);
             QObject::connect(list, &ListBox::listIndexChanged, counter(changes));
             return [list](int v) { list->setListIndex(v); };
         }},
        {"CheckBox",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* check = new CheckBox(&parent);
             QObject::connect(check, &CheckBox::valueChanged, counter(changes));
             return [check](int v) { check->setValue(v); };
         }},
        {"TabPages",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* tabs = new TabPages(&parent);
             for (const char* caption : {"one", "two", "three"})
                 tabs->addPage(caption);
             QObject::connect(tabs, &TabPages::tabClicked, counter(changes));
             return [tabs](int v) { tabs->setTab(v); };
         }},
        {"PackRadio",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* first = new PackRadio(&parent);
             auto* second = new PackRadio(&parent);
             QObject::connect(first, &PackRadio::selected, counter(changes));
             QObject::connect(second, &PackRadio::selected, counter(changes));
             return [first, second](int v) { (v == 1 ? first : second)->setValue(true); };
         }},
        {"PackOptionButton",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* option = new PackOptionButton(&parent);
             QObject::connect(option, &PackOptionButton::valueChanged, counter(changes));
             return [option](int v) { option->setValue(v == 1); };
         }},
        {"PackSlider",
         [=](QWidget& parent, int& changes) -> std::function<void(int)> {
             auto* slider = new PackSlider(&parent);
             QObject::connect(slider, &PackSlider::valueChanged, counter(changes));
             // Moves made by code are no person's: Click and Scroll must stay silent.
             QObject::connect(slider, &PackSlider::clicked, [&changes] { changes += 100; });
             QObject::connect(slider, &PackSlider::scrolled, [&changes] { changes += 100; });
             return [slider](int v) { slider->setValue(v); };
         }},
    };
}

TEST(FormControls, ValueSetFromCodeFiresTheChangeEventOncePerRealChange) {
    for (const ControlKind& kind : controlKinds()) {
        SCOPED_TRACE(kind.name);
        QWidget parent;
        int changes = 0;
        const auto set = kind.make(parent, changes);
        set(1);
        set(1);
        EXPECT_EQ(changes, 1) << "a value set twice is one change";
        set(2);
        EXPECT_EQ(changes, 2);
    }
}

TEST(FormControls, ListsStartWithoutSelectionAndClearingIsNoClick) {
    ComboBox combo;
    ListBox list;
    int clicks = 0;
    QObject::connect(&combo, &ComboBox::listIndexChanged, [&] { ++clicks; });
    QObject::connect(&list, &ListBox::listIndexChanged, [&] { ++clicks; });
    for (const char* item : {"Plane", "Stack"}) {
        combo.addListItem(item);
        list.addListItem(item);
    }
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(combo.setText("Stack"));
    EXPECT_FALSE(combo.setText("Line")) << "a list takes only its own items";
    EXPECT_FALSE(list.setListIndex(2));
    EXPECT_TRUE(list.setListIndex(0));
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(list.text(), "Plane");
    EXPECT_EQ(clicks, 2);

    combo.clearList();
    list.clearList();
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(clicks, 2);
}

TEST(FormControls, TextBoxKeyPressRefusesWithZeroAndTypesAReplacement) {
    TextBox box;
    box.setKeyPressHandler([](int& key) {
        if (key >= '0' && key <= '9')
            return;
        key = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : 0;
    });
    QTest::keyClicks(&box, "a1-b2");
    EXPECT_EQ(box.text(), "A1B2");
}

TEST(FormControls, TextBoxReportsEnterAndItsFocusLoss) {
    QWidget window;
    auto* box = new TextBox(&window);
    auto* other = new TextBox(&window);
    std::vector<int> keys;
    int losses = 0;
    box->setKeyPressHandler([&](int& key) { keys.push_back(key); });
    QObject::connect(box, &TextBox::lostFocus, [&] { ++losses; });
    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(keys, (std::vector<int>{'1', '2', 13}));
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(losses, 0);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(other->text(), "");
}

TEST(FormControls, ComboTellsTypedTextAfterTheKeyButNotChosenItemsAndAddsNoItemOnEnter) {
    QWidget window;
    auto* combo = new ComboBox(&window, ComboBox::Style::DropDownCombo);
    for (const char* item : {"1", "16", "Continuous"})
        combo->addListItem(item);
    std::vector<QString> typed;
    int done = 0;
    QObject::connect(combo, &ComboBox::typed, [&](const QString& text) { typed.push_back(text); });
    QObject::connect(combo, &ComboBox::editDone, [&] { ++done; });
    combo->setListIndex(2);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo->lineEdit(), "3");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(typed, (std::vector<QString>{"3"})) << "no completion to \"Continuous\" either";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(combo->listCount(), 3);
    EXPECT_EQ(combo->text(), "3");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(done, 1) << "nothing typed since";
}

TEST(FormControls, AListThatRefusesItsKeysKeepsItsSelection) {
    ComboBox list;
    for (const char* item : {"BP 500-530", "LP 560"})
        list.addListItem(item);
    (void)list.setListIndex(0);
    int changes = 0;
    QObject::connect(&list, &ComboBox::listIndexChanged, [&] { ++changes; });
    QTest::keyClicks(&list, "L");
    EXPECT_EQ(list.listIndex(), 1) << "a list searches its items for a key";
    std::vector<int> keys;
    list.setKeyPressHandler([&](int& key) {
        keys.push_back(key);
        key = 0;
    });
    QTest::keyClicks(&list, "B");
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(keys, std::vector<int>{'B'});
    EXPECT_EQ(changes, 1);
}

TEST(FormControls, MenuArrayItemsClickWithTheirIndexAndDashIsASeparator) {
    QMenu menu;
    MenuArray items;
    std::vector<int> clicked;
    for (int i = 0; i < 3; ++i) {
        auto* item = new MenuItem(&menu, i == 1 ? "-" : QString("Item %1").arg(i));
        menu.addAction(item);
        items.add(i, item);
    }
    items.on(&QAction::triggered, [&](int index, bool) { clicked.push_back(index); });
    items[2]->trigger();
    items[0]->trigger();
    EXPECT_EQ(clicked, (std::vector{2, 0}));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[1]->caption(), "-");
}

// The colours of a widget as drawn offscreen.
QImage drawn(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(FormControls, PictureBoxKeepsItsDrawingsAcrossRepaintsAndGrowthUntilCls) {
    PictureBox box;
    box.setBorderStyle(0);
    box.setBackColor(0xFFFFFF);
    box.resize(40, 30);
    {
        QPainter painter(&box.image());
        painter.fillRect(QRect(5, 5, 10, 10), Qt::red);
    }
    EXPECT_EQ(drawn(box).pixelColor(10, 10), QColor(Qt::red));
    box.resize(80, 60);
    EXPECT_EQ(drawn(box).pixelColor(10, 10), QColor(Qt::red)) << "growing keeps the drawing";
    EXPECT_EQ(drawn(box).pixelColor(60, 50), QColor(Qt::white));
    box.cls();
    EXPECT_EQ(drawn(box).pixelColor(10, 10), QColor(Qt::white));
}

TEST(FormControls, HatchedShapeLeavesGapsWhereSolidFillsAll) {
    Shape shape(nullptr);
    shape.resize(40, 40);
    shape.setBorderWidth(0);
    shape.setFillColor(0x0000FF); // red as 0x00BBGGRR
    auto redShare = [&] {
        const QImage image = drawn(shape);
        int red = 0;
        for (int y = 5; y < 35; ++y)
            for (int x = 5; x < 35; ++x)
                red += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return red / 900.0;
    };
    EXPECT_EQ(redShare(), 0.0) << "transparent by default";
    shape.setFillStyle(Shape::FillStyle::Solid);
    EXPECT_EQ(redShare(), 1.0);
    shape.setFillStyle(Shape::FillStyle::DiagonalCross);
    const double hatched = redShare();
    EXPECT_GT(hatched, 0.1);
    EXPECT_LT(hatched, 0.9);
}

} // namespace
} // namespace platform
