// The fit parameters form in the fit view, offscreen over a document with curves: rows that take
// input, row 6 of a cross-correlation, the fit range against the diagram's markers, Paste and
// Copy All through the clipboard with real clicks on the strips, and Write to Table in the
// result table.
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/correlation/presentation/ui/fcs_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_fit_parameters_view.h>
#include <data-server/correlation/presentation/ui/fcs_fit_view.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>
#include <data-server/correlation/presentation/ui/tests/fcs_document_window_test.h>

#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/ui/binding_host.h>
#include <data-server/ui/ui_texts.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace ostra {
namespace {

namespace C = FcsFitFormCommand;

// Drives the fit parameters form as a user would and checks what reaches the document's data
// container. A test fills two curves with design records, shows one of them, then types, clicks or
// drags and compares the form with the design record, the diagram, the clipboard or the result
// table. The curves go into the container before one is shown, because showing selects a container
// pair and announces it to the fit view. The form edits design values; the fit values behind the
// result table change on Write to Table. Event and message queues are pumped after input, before
// its effect is checked.
class FcsFitParametersViewTest : public testing::FcsDocumentWindowTest {
protected:
    void SetUp() override {
        FcsDocumentWindowTest::SetUp();
        data = m_document->GetDataContainer();
        curves = std::make_unique<testing::FcsCurveFixture>(*data);
    }
    // Reverse order of SetUp: the curve fixture was built on a reference to the document's
    // container, so it goes before the base destroys the document.
    void TearDown() override {
        curves.reset();
        FcsDocumentWindowTest::TearDown();
    }
    // An auto-correlation (0) and a cross-correlation (1) of 40 points, with design records of
    // one component without triplet and values in every row.
    void TwoCurves() {
        // A pair with 0 as its second number is the auto-correlation; {1, 2} makes curve 1 the
        // cross-correlation, whose row 6 shows another quantity.
        ASSERT_TRUE(curves->AddSet({{1, 0}, {1, 2}}, 1));
        for (int c = 0; c < 2; ++c) {
            ASSERT_TRUE(curves->Curve(c, 0, 0.3, 40));
            data->SetDesignFitNumberComponents(c, 0, 1);
            data->SetDesignUseTriplet(c, 0, 0);
            // Times are stored in seconds and fractions as parts of 1, while the form shows
            // microseconds and per cent: 4e-4 appears as 400, 0.25 as 25. The second component has
            // values although one component is in use, so that a test can see whether disabled
            // rows keep theirs.
            data->SetDesignFitDiffusionTime1(c, 0, 4e-5);
            data->SetDesignFitDiffusionTime2(c, 0, 4e-4);
            data->SetDesignFitFraction1(c, 0, 1.0);
            data->SetDesignFitFraction2(c, 0, 0.25);
            data->SetDesignFitNumberParticles(c, 0, 0.25);
            data->SetDesignFitStructureParam(c, 0, 5.0);
            data->SetDesignFitTripletFraction(c, 0, 0.125);
            data->SetDesignFitTripletLifetime(c, 0, 2e-6);
            // Counts of points left out, not channel numbers. The form shows the count plus 1: 5
            // becomes "Start Channel" 6, and 0 becomes "End Channel" 1.
            data->SetDesignSkipStart(c, 0, 5);
            data->SetDesignSkipEnd(c, 0, 0);
            data->SetDesignFitState(c, 0, 1);
        }
    }
    // The first call opens the frame and switches to the fit view; later calls only change the
    // pair. The pair is set before the command is sent, since the command carries no curve index
    // of its own.
    void ShowCurve(std::int32_t gi) {
        ASSERT_TRUE(data->SetContainerPair(gi, 0));
        if (!m_opened) {
            Open();
            ASSERT_TRUE(Manager().SwitchToView(eFcsViewFit));
            m_opened = true;
        }
        Fit().OnCommand(C::kCurveChanged);
        Pump();
        ASSERT_EQ(Form().ShownCurve(), gi);
    }
    CFcsFitView& Fit() { return *static_cast<CFcsFitView*>(Manager().View(eFcsViewFit)); }
    CFcsFitParametersView& Form() { return *Fit().ParametersPane(); }
    // An event handler may post to the message queue and a queued task may post events again, so
    // one pass is not enough. Five alternating rounds let such short chains run out.
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            (void)platform::uiQueue().processPending();
        }
    }
    // A real click on a strip's button.
    void Click(CKyrToolbarControl* strip, std::uint32_t id) {
        // The click goes to the middle of the rectangle the strip reports, so the strip's own hit
        // testing is exercised too; an id without a button fails here.
        QRect r;
        ASSERT_TRUE(strip->GetButtonRectById(std::int32_t(id), r)) << id;
        QTest::mouseClick(strip, Qt::LeftButton, {}, r.center());
        Pump();
    }
    // Typed into an edit and confirmed as leaving the field confirms it.
    void Type(QLineEdit* edit, unsigned id, const QString& text) {
        // Selecting the old text first makes the keys replace it instead of adding to it. The
        // confirmation is routed by hand, so it does not depend on the focus really moving
        // offscreen.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        ASSERT_TRUE(Form().routeCommand(id, EN_KILLFOCUS, edit));
        Pump();
    }
    // Text that is no number reads as 0 here, so an empty edit looks like a shown zero.
    static double Shown(QLineEdit* edit) { return edit->text().toDouble(); }

    CFcsDataContainer* data = nullptr;
    std::unique_ptr<testing::FcsCurveFixture> curves;
    bool m_opened = false;
};

TEST_F(FcsFitParametersViewTest, RowsFollowComponentsAndTripletAndKeepTheValuesOfDisabledRows) {
    TwoCurves();
    ShowCurve(0);
    // One character a row, from row 0: with one component and no triplet, rows 0, 3, 6 and 7 take
    // input. Rows 1, 2, 4 and 5 wait for more components, rows 8 and 9 for the triplet.
    const std::string oneComponent = "1001001100";
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        const bool enabled = oneComponent[std::size_t(row)] == '1';
        EXPECT_EQ(Form().ValueEdit(row)->isEnabled(), enabled) << row;
        EXPECT_EQ(Form().TypeStrip(row)->IsEnabled(std::int32_t(C::kFirstType + row)) != 0, enabled)
            << row;
    }
    EXPECT_DOUBLE_EQ(Shown(Form().ValueEdit(1)), 400.0) << "µs";
    CKyrToolbarControl& actions = *Form().CommandStrip();
    EXPECT_NE(actions.IsEnabled(std::int32_t(C::kWriteToTable)), 0) << "a successful fit";
    EXPECT_EQ(actions.IsEnabled(std::int32_t(C::kWriteToMethod)), 0)
        << "the document may not write to the method here";
    EXPECT_DOUBLE_EQ(Shown(Form().ValueEdit(4)), 25.0) << "%";

    // The click stores the form's values, including those of the disabled rows 1 and 4. They have
    // been shown as 400 and 25 and must come back as 4e-4 and 0.25.
    Click(Form().TripletStrip(), C::kTriplet);
    EXPECT_EQ(data->GetDesignUseTriplet(0, 0), 1);
    EXPECT_TRUE(Form().ValueEdit(8)->isEnabled());
    EXPECT_DOUBLE_EQ(data->GetDesignFitDiffusionTime2(0, 0), 4e-4) << "stored back unchanged";
    EXPECT_DOUBLE_EQ(data->GetDesignFitFraction2(0, 0), 0.25);

    Click(Form().ComponentsStrip(), C::kThreeComponents);
    EXPECT_EQ(data->GetDesignFitNumberComponents(0, 0), 3);
    EXPECT_TRUE(Form().ValueEdit(2)->isEnabled());
    EXPECT_TRUE(Form().ValueEdit(5)->isEnabled());
}

TEST_F(FcsFitParametersViewTest, ACrossCorrelationShowsTheAmplitudeInRowSix) {
    TwoCurves();
    ShowCurve(1);
    EXPECT_EQ(Form().Form().ParticlesLabel(), StringId::kFcsFitCorrelationLabel);
    // The amplitude is 1 + 1/N: N = 0.25 gives 1 + 4 = 5. A store turns it back, 1/(5 - 1) = 0.25,
    // so the record holds N for both kinds of curve.
    EXPECT_DOUBLE_EQ(Shown(Form().ValueEdit(kFcsFitParticlesRow)), 5.0);
    Click(Form().TripletStrip(), C::kTriplet); // a store
    EXPECT_DOUBLE_EQ(data->GetDesignFitNumberParticles(1, 0), 0.25);
    // An amplitude of 1 would need an infinite N, so 1000 is stored instead. That shows as 1 +
    // 1/1000 = 1.001, and subtracting 1 from it again costs digits, hence the tolerance in the
    // last check.
    Type(Form().ValueEdit(kFcsFitParticlesRow), 1440, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(data->GetDesignFitNumberParticles(1, 0), 1000.0);

    ShowCurve(0); // the auto-correlation shows N itself
    EXPECT_EQ(Form().Form().ParticlesLabel(), StringId::kFcsFitNumberParticlesLabel);
    EXPECT_DOUBLE_EQ(Shown(Form().ValueEdit(kFcsFitParticlesRow)), 0.25);
    // Shown as 1.001 since, which gives N back to within the amplitude's digits.
    EXPECT_NEAR(data->GetDesignFitNumberParticles(1, 0), 1000.0, 1e-6) << "kept on the switch";
}

TEST_F(FcsFitParametersViewTest, ATypedValueThatIsNoNumberIsRefusedNamingItsField) {
    TwoCurves();
    ShowCurve(0);
    QLineEdit* edit = Form().ValueEdit(0);
    const double before = data->GetDesignFitDiffusionTime1(0, 0);
    const std::string field = LoadUiText(FcsFitParameterRows()[0].label);
    platform::setNonInteractive(true); // the box is logged and answered at once
    // C's number parsing accepts these words as doubles, so a successful conversion alone would
    // let them through to the record.
    for (const char* typed : {"nan", "inf", "-nan"}) {
        SCOPED_TRACE(typed);
        // The log collects entries, and the comparison below expects exactly one message for the
        // word just typed.
        platform::clearDialogLog();
        Type(edit, 1434, QString::fromLatin1(typed));
        std::vector<std::string> said;
        for (const auto& entry : platform::dialogLog())
            said.push_back(entry.text);
        EXPECT_EQ(said, std::vector<std::string>{"Invalid value for \"" + field + "\": \"" + typed +
                                                 "\" is no number.\nThe field keeps its value."});
        // Compared exactly: a refusal must not even store the old value again with the digits the
        // edit shows.
        EXPECT_EQ(data->GetDesignFitDiffusionTime1(0, 0), before) << "the value is kept";
    }
}

TEST_F(FcsFitParametersViewTest, TheFitRangeEditsAndTheDiagramsMarkersAgree) {
    TwoCurves();
    // Set before the curve is shown, so that the form loads it: 5 points left out at the end
    // appear as 6.
    data->SetDesignSkipEnd(0, 0, 5);
    ShowCurve(0);
    EXPECT_EQ(Shown(Form().StartChannelEdit()), 6);
    EXPECT_EQ(Shown(Form().EndChannelEdit()), 6);

    // "End Channel" 1: nothing left out at the end; the diagram's model follows.
    std::vector<std::uint32_t> seen;
    Fit().SetCommandObserver([&](std::uint32_t c) { seen.push_back(c); });
    Type(Form().EndChannelEdit(), C::kEndChannel, QStringLiteral("1"));
    EXPECT_EQ(data->GetDesignSkipEnd(0, 0), 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), C::kFitRangeChanged), seen.end());
    CDiagramPane& plot = Fit().FitPane()->Plot();
    // Series 1 holds the fitted part of the curve; series 0 supplies the lag times for the marker
    // position below.
    ASSERT_TRUE(plot.Diagram().XData[1]);
    EXPECT_EQ(plot.Diagram().XData[1]->Count, 35) << "40 points less the first 5";

    // The left marker dragged to the plot's left edge: "Start Channel" is 1 at once.
    const ChartRect area = plot.Diagram().PlotRect;
    const CDiagramData& lags = *plot.Diagram().XData[0];
    const CDiagramAxis& axis = *plot.Diagram().XAxis;
    const double lo = std::log10(axis.GetDisplayMin()), hi = std::log10(axis.GetDisplayMax());
    // The lag axis is logarithmic, so the marker's place is interpolated between the logarithms of
    // the display limits. On an axis from 1e-6 to 1, a lag of 1e-3 would lie at (-3 + 6) / 6, half
    // the width. Index 5 is the first fitted point, as five are skipped.
    const int markerX =
        area.left + int((std::log10(lags.GetValue(5)) - lo) / (hi - lo) * area.Width());
    const int y = area.top + area.Height() / 2;
    QTest::mousePress(&plot, Qt::LeftButton, {}, QPoint(markerX, y));
    QTest::mouseMove(&plot, QPoint(area.left, y));
    QTest::mouseRelease(&plot, Qt::LeftButton, {}, QPoint(area.left, y));
    Pump();
    EXPECT_EQ(data->GetDesignSkipStart(0, 0), 0);
    EXPECT_EQ(Shown(Form().StartChannelEdit()), 1);
}

TEST_F(FcsFitParametersViewTest, PasteWithoutEndChannelSetsOnlyTheKeysBeforeIt) {
    TwoCurves();
    ShowCurve(0);
    // The text has no EndChannel line, and reading stops where that key is due. The three keys
    // before it are taken (channel 3 is stored as 2 skipped points), while the diffusion time
    // after it is ignored and stays 4e-5. The key NumbeComponents is spelled as Copy All writes
    // it.
    QApplication::clipboard()->setText(
        QStringLiteral("NumbeComponents = 2\r\nTriplet = 1\r\nStartChannel = 3\r\n"
                       "DiffusionTime1Type = 0\r\nDiffusionTime1 = 0.000900000\r\n"));
    Click(Form().ClipboardStrip(), C::kPaste);
    EXPECT_EQ(data->GetDesignFitNumberComponents(0, 0), 2);
    EXPECT_EQ(data->GetDesignUseTriplet(0, 0), 1);
    EXPECT_EQ(data->GetDesignSkipStart(0, 0), 2);
    EXPECT_EQ(data->GetDesignSkipEnd(0, 0), 0);
    EXPECT_DOUBLE_EQ(data->GetDesignFitDiffusionTime1(0, 0), 4e-5);
    EXPECT_TRUE(Form().ValueEdit(1)->isEnabled()) << "two components now";
}

TEST_F(FcsFitParametersViewTest, CopyAllThenPasteIntoAnotherCurveGivesTheSameRecord) {
    TwoCurves();
    data->SetDesignFitNumberComponents(0, 0, 3);
    data->SetDesignUseTriplet(0, 0, 1);
    data->SetDesignFitDiffusionTime3(0, 0, 3e-3);
    data->SetDesignFitFraction3(0, 0, 0.5);
    data->SetDesignFitStructureParamType(0, 0, 0);
    data->SetDesignSkipEnd(0, 0, 3);
    // Curve 1 gets another particle number and fit state, so equal records at the end can't come
    // from equal starting values.
    data->SetDesignFitNumberParticles(1, 0, 7.0);
    data->SetDesignFitState(1, 0, 0);
    ShowCurve(0);
    Click(Form().ClipboardStrip(), C::kCopyAll);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("NumbeComponents = 3")));
    ShowCurve(1);
    EXPECT_EQ(Form().CommandStrip()->IsEnabled(std::int32_t(C::kWriteToTable)), 0) << "not fitted";
    Click(Form().ClipboardStrip(), C::kPaste);
    data->SetDesignFitState(1, 0, 1); // the one field a paste leaves
    FcsFitParameters first, second;
    ASSERT_TRUE(ReadDesignFitRecord(*data, 0, 0, first));
    ASSERT_TRUE(ReadDesignFitRecord(*data, 1, 0, second));
// The field list is expanded into one comparison a field, so a field added to the list is checked
// here without further change. The cast lets integer and floating-point members share the same
// check.
#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds)                                             \
    EXPECT_DOUBLE_EQ(double(first.member), double(second.member)) << #member;
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD
}

TEST_F(FcsFitParametersViewTest, WriteToTableShowsTheValuesWithTheFixedColour) {
    TwoCurves();
    ShowCurve(0);
    // The view is found by its object name; a missing widget and one of another type both end as
    // null and fail the assertion below.
    auto* tableView =
        dynamic_cast<CFcsTableView*>(Fit().findChild<QWidget*>(QStringLiteral("fcsResultTable")));
    ASSERT_NE(tableView, nullptr);
    CFcsResultTable& table = tableView->Table();
    table.SetFixedParameterColor(0x123456);
    // Diffusion time 1 fixed through its drop-down's " Fix ", then typed.
    CKyrToolbarControl* strip = Form().TypeStrip(0);
    // Selecting the popup item does not by itself send the command, so the click notification is
    // routed afterwards, as the strip's parent would receive it.
    ASSERT_TRUE(strip->SelectPopupItemByIndex(std::int32_t(C::kFirstType), 1));
    ASSERT_TRUE(Form().routeCommand(C::kFirstType, BN_CLICKED, strip));
    Type(Form().ValueEdit(0), 1434, QStringLiteral("75"));
    // The design record already says fixed (0), but the result keeps 1, free, until Write to Table
    // copies the design values over.
    EXPECT_EQ(data->GetFitDiffusionTime1Type(0, 0), 1) << "the result is not touched yet";
    Click(Form().CommandStrip(), C::kWriteToTable);
    EXPECT_DOUBLE_EQ(data->GetFitDiffusionTime1(0, 0), 75e-6);
    EXPECT_EQ(data->GetFitDiffusionTime1Type(0, 0), 0);
    const std::int32_t row = table.FindRow(0, 0);
    ASSERT_GE(row, 0);
    // Table rows may be filled on demand, so the cells are read after making sure the row has its
    // texts and colours.
    if (table.NeedsFill(row)) {
        ASSERT_TRUE(table.FillRow(row));
    }
    // Column 11 is diffusion time 1, back in microseconds (75e-6 as 75), and 12 is diffusion time
    // 2. The test colour differs from the white of free parameters, so the two can't be confused.
    EXPECT_EQ(table.GetCellText(row, 11), "75");
    EXPECT_EQ(table.GetCellColor(row, 11), 0x123456u);
    EXPECT_EQ(table.GetCellColor(row, 12), 0xFFFFFFu) << "diffusion time 2 is free";
}

} // namespace
} // namespace ostra
