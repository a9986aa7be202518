// The scan-information bar on screen: sized to its two columns of enabled rows, nothing without
// an image or its recording, the table it hands to the clipboard, and the columns it paints.
// The recording's headers name a member "slots", which Qt's keyword macro (from the precompiled
// Qt headers) would change; this file declares no slots of its own.
#undef slots
#include <data-server/views/tests/scan_information_fixture.h>

#include <data-server/views/ui/recording_view_status_dialog_bar.h>

#include <data-server/core/text_table.h>

#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>

namespace ostra {
namespace {

using test_support::RecordedImage;
using test_support::ScanRowOptions;

class OneImage final : public CImagePipe {
public:
    bool GetImageContainer(CImageContainer*& c) override {
        c = image;
        return image != nullptr;
    }
    CImageContainer* image = nullptr;
};

class ScanInformationBar : public ::testing::Test {
protected:
    void SetUp() override {
        m_bar.ContainerPipe().SetPeer(&m_images);
        m_bar.CommandPipe().SetPeer(&m_options);
        m_options.Only({1, 2, 5, 8, 17});
    }

    RecordedImage m_recorded;
    OneImage m_images;
    ScanRowOptions m_options;
    CRecordingViewStatusDialogBar m_bar;
};

TEST_F(ScanInformationBar, IsSizedToItsColumnsAndEmptyWithoutAnImageOrItsRecording) {
    EXPECT_EQ(m_bar.CalcLayoutSize(0, 0), QSize(0, 0)) << "no image";
    auto* bare = new CImageContainer;
    m_images.image = bare;
    EXPECT_EQ(m_bar.CalcLayoutSize(0, 0), QSize(0, 0)) << "an image without its recording";
    m_images.image = m_recorded.image;
    bare->Release();

    // Labels and values of rows 1, 2, 5, 8 and 17; the scaling takes two lines.
    const char* labels[] = {"Scan Mode  :", "Scaling :", "Objective :", "Average :", "User :"};
    const char* values[] = {"Plane", "X: 0.20 \xC2\xB5m\nY: 0.20 \xC2\xB5m", "Plan 20x/0.8",
                            "Frame sum 4", "anna"};
    int labelWidth = 0, valueWidth = 0, height = 0;
    for (int i = 0; i < 5; ++i) {
        const QSize label = platform::MeasureMultilineText(m_bar.font(), labels[i]);
        const QSize value = platform::MeasureMultilineText(m_bar.font(), values[i]);
        labelWidth = std::max(labelWidth, label.width());
        valueWidth = std::max(valueWidth, value.width());
        height += std::max(label.height(), value.height()) + 8;
    }
    EXPECT_EQ(m_bar.CalcLayoutSize(0, 0), QSize(labelWidth + valueWidth + 24, height + 16));

    m_options.Only({});
    EXPECT_EQ(m_bar.CalcLayoutSize(0, 0), QSize(24, 16)) << "no row enabled";
}

TEST_F(ScanInformationBar, HandsItsEnabledRowsToTheClipboardTable) {
    m_images.image = m_recorded.image;
    m_options.Only({1, 17});
    CTextTable table;
    ASSERT_TRUE(m_bar.FillTextTable(table));
    CSafeString text;
    ASSERT_TRUE(table.ToText(text));
    EXPECT_STREQ(text.GetString(), "Scan Mode  :\tPlane\r\nUser :\tanna\r\n");
}

TEST_F(ScanInformationBar, PaintsTheLabelsAtTheMarginAndTheValuesBesideThem) {
    m_images.image = m_recorded.image;
    m_options.Only({17});
    m_bar.resize(m_bar.sizeHint());
    m_bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_bar));
    const QImage image = m_bar.grab().toImage();
    const QRgb face = platform::GetSysColor(platform::SysColor::BtnFace).rgb();
    const int labelWidth = platform::MeasureMultilineText(m_bar.font(), "User :").width();
    // The columns of ink along the row's band.
    auto firstInk = [&](int from) {
        for (int x = from; x < image.width(); ++x)
            for (int y = 8; y < image.height() - 8; ++y)
                if (image.pixel(x, y) != face)
                    return x;
        return -1;
    };
    const int label = firstInk(0);
    EXPECT_GE(label, 8);
    EXPECT_LT(label, 8 + 4) << "the label starts at the margin";
    const int value = firstInk(8 + labelWidth);
    EXPECT_GE(value, 8 + labelWidth + 8) << "8 pixels right of the label column";
    EXPECT_LT(value, 8 + labelWidth + 8 + 4);
}

TEST_F(ScanInformationBar, ARowAfterAValueOfSeveralLinesStandsBesideItsOwnValue) {
    m_images.image = m_recorded.image;
    // The scaling's value takes two lines, its label one.
    m_options.Only({2, 5});
    m_bar.resize(m_bar.sizeHint());
    m_bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_bar));
    const QImage image = m_bar.grab().toImage();
    const QRgb face = platform::GetSysColor(platform::SysColor::BtnFace).rgb();
    const int labelWidth = platform::MeasureMultilineText(m_bar.font(), "Objective :").width();
    const int valueLeft = 8 + labelWidth + 8;
    // The first row of ink in the columns [left, right) at or below `from`.
    auto firstInkRow = [&](int left, int right, int from) {
        for (int y = from; y < image.height(); ++y)
            for (int x = left; x < right; ++x)
                if (image.pixel(x, y) != face)
                    return y;
        return -1;
    };
    const int scalingLabel = platform::MeasureMultilineText(m_bar.font(), "Scaling :").height();
    const int scalingValue =
        platform::MeasureMultilineText(m_bar.font(), "X: 0.20 \xC2\xB5m\nY: 0.20 \xC2\xB5m")
            .height();
    ASSERT_GT(scalingValue, scalingLabel);
    const int objectiveLabel = firstInkRow(0, valueLeft - 8, 8 + scalingLabel + 1);
    const int objectiveValue = firstInkRow(valueLeft, image.width(), 8 + scalingValue + 1);
    ASSERT_GT(objectiveLabel, 0);
    EXPECT_EQ(objectiveLabel, objectiveValue)
        << "the objective's label begins on the line of its value";
}

} // namespace
} // namespace ostra
