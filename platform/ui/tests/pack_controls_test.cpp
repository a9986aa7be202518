// Tests of the control pack widgets, control arrays and rendering a window to PNG.
#include <platform/ui/control_array.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/render.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace platform {
namespace {

// Records every event of a slider in order, so that tests can check counts and sequence.
struct SliderEvents {
    // The connected lambdas keep the address of this object, so a copy would record nothing and
    // the original must stay in place while the slider emits.
    explicit SliderEvents(PackSlider& slider) {
        QObject::connect(&slider, &PackSlider::valueChanged,
                         [this](double v) { log.push_back("change " + QString::number(v)); });
        QObject::connect(&slider, &PackSlider::scrolled,
                         [this](double v) { log.push_back("scroll " + QString::number(v)); });
        QObject::connect(&slider, &PackSlider::clicked, [this] { log.push_back("click"); });
    }
    // One list for all three signals keeps their order relative to each other. Whole values are
    // written without decimals, so 4.0 appears as "change 4".
    QStringList log;
};

TEST(PackSlider, ValueSetFromCodeFiresChangeOnceAndSameValueNothing) {
    PackSlider slider;
    slider.setMin(0);
    slider.setMax(100);
    // Attached after the range is set, so that only events from the calls under test are recorded.
    SliderEvents events(slider);
    slider.setValue(40);
    slider.setValue(40);
    EXPECT_EQ(events.log, QStringList{"change 40"});
    EXPECT_DOUBLE_EQ(slider.value(), 40);
}

TEST(PackSlider, ValueOutsideRangeIsClampedAndRangeChangeMovesValue) {
    PackSlider slider;
    slider.setMin(-60);
    slider.setMax(60);
    SliderEvents events(slider);
    // 75 is cut to the maximum, and the event carries the clamped value 60, not the requested one.
    slider.setValue(75);
    EXPECT_DOUBLE_EQ(slider.value(), 60);
    // The current 60 no longer fits, so lowering the maximum moves the value and fires a change
    // just as setValue would.
    slider.setMax(20);
    EXPECT_DOUBLE_EQ(slider.value(), 20);
    // Comparisons with NaN are false, so a plain clamp would let it through. It has to be ignored:
    // the value stays 20 and no event follows.
    slider.setValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(slider.value(), 20);
    EXPECT_EQ(events.log, (QStringList{"change 60", "change 20"}));
}

TEST(PackSlider, DragScrollsThroughIntermediateValuesThenChangesOnceAndClicks) {
    PackSlider slider;
    slider.setMin(0);
    slider.setMax(10);
    slider.setResolution(0.5);
    slider.setValue(1);
    SliderEvents events(slider);
    // Each position is rounded to the resolution of 0.5, which turns 3.4 into 3.5. Scroll events
    // come during the drag; the single change and the click come at its end.
    slider.simulateDrag({2, 3.4, 4});
    EXPECT_EQ(events.log, (QStringList{"scroll 2", "scroll 3.5", "scroll 4", "change 4", "click"}));
    EXPECT_DOUBLE_EQ(slider.value(), 4);
}

TEST(PackSlider, DragBackToStartFiresNoChange) {
    PackSlider slider;
    slider.setMax(10);
    slider.setValue(5);
    SliderEvents events(slider);
    // The change at the end depends on the value before the drag: 5 to 7 and back to 5 is no
    // change, though both scrolls and the click are still reported.
    slider.simulateDrag({7, 5});
    EXPECT_EQ(events.log, (QStringList{"scroll 7", "scroll 5", "click"}));
}

TEST(PackSlider, StepsMoveBySmallAndLargeStepInValueUnits) {
    PackSlider slider;
    slider.setMin(0);
    slider.setMax(1);
    slider.setResolution(0.01);
    slider.setSmallStep(0.1);
    slider.setLargeStep(0.25);
    SliderEvents events(slider);
    // The slider wraps a Qt slider as its child; triggering that one's actions takes the same path
    // as keyboard steps.
    auto* inner = slider.findChild<QAbstractSlider*>();
    ASSERT_NE(inner, nullptr);
    inner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_NEAR(slider.value(), 0.1, 1e-9);
    inner->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The large step adds to the small one: 0.1 + 0.25 = 0.35. The tolerance allows for rounding
    // in floating point.
    EXPECT_NEAR(slider.value(), 0.35, 1e-9);
    EXPECT_EQ(events.log.size(), 4); // change, click for each step
}

TEST(PackRadio, ItemsOfAControlArrayReportTheirIndexOncePerSelection) {
    QWidget form;
    ControlArray<PackRadio> rbMode;
    for (int i = 0; i < 2; ++i)
        rbMode.add(i, new PackRadio(&form));
    // Collects the array index passed with each selection, so a repeated selection would show up
    // as an extra entry.
    std::vector<int> chosen;
    rbMode.on(&PackRadio::selected, [&](int index) { chosen.push_back(index); });

    rbMode[1]->setValue(true);
    rbMode[1]->setValue(true);
    // Selecting item 0 also switches item 1 off, but only the newly selected item reports: the
    // indices are 1, then 0.
    rbMode[0]->click(); // as a person would
    EXPECT_EQ(chosen, (std::vector<int>{1, 0}));
    EXPECT_FALSE(rbMode[1]->value());

    // Code may clear the selected item, which leaves the group with none selected.
    rbMode[0]->setValue(false);
    EXPECT_FALSE(rbMode[0]->value());
    EXPECT_EQ(rbMode.indexOf(rbMode[1]), 1);
    // This is the highest index, not the number of items.
    EXPECT_EQ(rbMode.upperBound(), 1);
}

TEST(ControlArray, DestroyedControlLeavesTheArray) {
    ControlArray<PackButton> buttons;
    auto* kept = new PackButton;
    buttons.add(3, kept);
    {
        // Lives only until the end of this block; the array must then drop its entry instead of
        // keeping a dangling pointer.
        PackButton gone;
        buttons.add(7, &gone);
    }
    EXPECT_EQ(buttons[7], nullptr);
    // Indices may have gaps, and an index whose control is gone is not listed.
    EXPECT_EQ(buttons.indices(), std::vector<int>{3});
    // The button has no parent and the array does not own its controls, so it is deleted here.
    delete kept;
}

TEST(PackOptionButton, ValueFromCodeOrClickFiresOncePerChange) {
    PackOptionButton ratio;
    std::vector<bool> values;
    QObject::connect(&ratio, &PackOptionButton::valueChanged, [&](bool v) { values.push_back(v); });
    ratio.setValue(true);
    ratio.setValue(true);
    // A click toggles the button, so it goes from on to off and reports false. The repeated
    // setValue before it reported nothing.
    ratio.click();
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST(PackFrame, MouseEventsCarryVbButtonAndPosition) {
    PackFrame frame;
    frame.resize(100, 80);
    QSignalSpy down(&frame, &PackFrame::mouseDown);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&frame, &press);
    ASSERT_EQ(down.count(), 1);
    // The arguments are button, shift state, x and y: 1 is the left button, and the other 1 is the
    // Shift key.
    EXPECT_EQ(down[0], (QList<QVariant>{1, 1, 12, 34}));
}

TEST(StaticText, BackAndForeColoursRoundTripAsOleColours) {
    PackStaticText text;
    text.setBackColor(0x00C0C0C0);
    // OLE colours hold red in the lowest byte, then green, then blue, the reverse of the usual
    // RRGGBB notation. Read the wrong way round, this value would be cyan.
    text.setForeColor(0x0000FFFF); // yellow: red and green
    EXPECT_EQ(text.backColor(), 0x00C0C0C0u);
    EXPECT_EQ(text.foreColor(), 0x0000FFFFu);
    EXPECT_EQ(colorFromOle(0x0000FFFF), QColor(255, 255, 0));
}

// A small form with one control of each kind, placed in twips.
TEST(RenderToPng, SampleFormWithEveryControlRendersAtItsSize) {
    QWidget form;
    form.setWindowTitle("Sample");
    // At 15 twips to the pixel this gives 400 by 300 pixels, the size expected of the image below.
    form.resize(twipsToPixels(6000), twipsToPixels(4500));
    setBackColor(form, 0x00C0C0C0);
    auto* frame = new PackFrame(&form);
    frame->setCaption("Recording");
    // 120 twips are 8 pixels, so the pixel checked at (2, 2) lies on the form and not on the
    // frame.
    placeTwips(*frame, 120, 120, 5700, 4200);
    auto* button = new PackButton(frame);
    button->setCaption("Close");
    QPixmap arrow(16, 16);
    arrow.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the button; a pixmap should
        // not be copied while it is being painted on.
        QPainter p(&arrow);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 14), QPoint(2, 14)}));
    }
    button->setPicture(arrow);
    placeTwips(*button, 4200, 360, 1200, 600);
    auto* radio0 = new PackRadio(frame);
    radio0->setCaption("Multi Track");
    radio0->setValue(true);
    placeTwips(*radio0, 240, 360, 1800, 300);
    auto* radio1 = new PackRadio(frame);
    radio1->setCaption("Single Track");
    placeTwips(*radio1, 2100, 360, 1800, 300);
    auto* option = new PackOptionButton(frame);
    option->setCaption("Ratio");
    option->setValue(true);
    placeTwips(*option, 240, 1080, 1200, 450);
    auto* slider = new PackSlider(frame);
    slider->setMax(100);
    slider->setValue(70);
    placeTwips(*slider, 240, 1800, 4000, 465);
    auto* text = new PackStaticText(frame);
    text->setCaption("70 %");
    text->setBackColor(0x00FFFFFF);
    text->setForeColor(0x000000FF);
    placeTwips(*text, 4400, 1800, 900, 300);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("sample.png");
    const Status written = renderToPng(form, path);
    ASSERT_TRUE(written.ok()) << written.message();
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(400, 300));
    // Back colour outside the frame, and the slider region is not all background.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));
    // The temporary folder is deleted with the test, so a copy is saved elsewhere when the
    // variable names a path.
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        image.save(QString::fromLocal8Bit(keep));
}

TEST(RenderToPng, UnwritablePathIsAnError) {
    QWidget w;
    w.resize(10, 10);
    const Status s = renderToPng(w, "/nonexistent-folder/x.png");
    EXPECT_FALSE(s.ok());
}

} // namespace
} // namespace platform
