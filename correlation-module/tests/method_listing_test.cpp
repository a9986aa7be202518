// The Method Selection dialog's listing on a scripted method database: the status a shared or
// ready beam path gives, the sort of each column and its reverse, and deleting a method (a
// refusal reported with the data server's reason); and the Method Details report's text.
#include <correlation-module/beam_path_definition.h>
#include <correlation-module/method_details_report.h>
#include <correlation-module/method_listing.h>

#include <correlation-module/tests/fake_method_database.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>

namespace fluctor {
namespace {

using BeamPath = ostra::IOleFcsBeamPath;
using Device = ostra::IOleFcsDevice;
using Parameters = ostra::IOleFcsMeasureParameters;
using platform::Variant;

class MethodListing : public ::testing::Test {
protected:
    // An adjusted beam path: an adjustment date and positive pinhole positions of its used
    // channel; its collimator at `collimator`.
    void AdjustedPath(const std::string& name, std::int32_t collimator) {
        // The four parts set here are what the status looks at: a date, a filter that marks the
        // channel as used, three positive positions, and the collimator. Tests vary the collimator
        // alone to turn a ready path into one that is not.
        auto path = m_fake.AddBeamPath(name);
        path->Set(BeamPath::PinholeAdjustment.id, Variant(platform::OleDate{46000.5}));
        path->Set(BeamPath::DetectorCount.id, Variant(std::int32_t{1}));
        path->Set(BeamPath::DetectorFilterName.id, 0, Variant("BP 525"));
        for (const auto* row :
             {&BeamPath::DetectorPinholePositionX, &BeamPath::DetectorPinholePositionY,
              &BeamPath::DetectorPinholePositionZ})
            path->Set(row->id, 0, Variant(100.0));
        path->Set(BeamPath::CollimatorCount.id, Variant(std::int32_t{1}));
        path->Set(BeamPath::CollimatorPosition.id, 0, Variant(collimator));
    }
    // Sorting moves indices and leaves the rows where they are. The indices start in load order,
    // and the names are then collected in sorted order, so a test can compare plain lists.
    std::vector<std::string> Names(const MethodListSort& sort, const std::vector<MethodRow>& rows) {
        std::vector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        sort.Order(order, rows);
        std::vector<std::string> names;
        for (int i : order)
            names.push_back(rows[static_cast<std::size_t>(i)].name);
        return names;
    }

    test_support::FakeMethodDatabase m_fake;
    // The reference is initialised from m_fake, so it has to stay declared after it.
    CFcsDataServer& m_server = *m_fake.server;
};

TEST_F(MethodListing, AnEmptyDatabaseListsNothing) {
    EXPECT_TRUE(LoadMethodListing(m_server).empty());
}

TEST_F(MethodListing, MethodsSharingABeamPathShareItsStatusAndAReadyPathReadsOk) {
    m_fake.device->Set(Device::IsCollimatorVis.id, Variant(true));
    // The device has a collimator with its default at 300. A path is ready only if its own
    // collimator stands there, so "Ready" at 300 passes and "Moved" at 299 does not.
    m_fake.device->Set(Device::GetCollimatorDefaultPositionVis.id, Variant(std::int32_t{300}));
    m_fake.AddBeamPath("Unadjusted");
    AdjustedPath("Ready", 300);
    AdjustedPath("Moved", 299);
    // The first method on a path supplies the status for the others. The leading blanks are
    // dropped, so both rows show "check pinholes".
    m_fake.AddMethod("First", "Unadjusted", 0, "  check pinholes");
    // The path name matches the first method's when case is ignored, so this method's own text
    // gives way to the shared status. The beam path column still keeps the spelling stored with
    // the method.
    m_fake.AddMethod("Second", "UNADJUSTED", 0, "own text");
    // A ready path overrides the stored text with "ok". The next two methods keep what is stored:
    // "stale" for the moved collimator, and an empty text for a path the database does not hold.
    m_fake.AddMethod("Third", "Ready", 0, "stale");
    m_fake.AddMethod("Fourth", "Moved", 0, "stale");
    m_fake.AddMethod("Fifth", "Missing", 0, "");

    const auto rows = LoadMethodListing(m_server);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].status, "check pinholes");
    EXPECT_EQ(rows[1].status, "check pinholes");
    EXPECT_EQ(rows[2].status, "ok");
    EXPECT_EQ(rows[3].status, "stale");
    EXPECT_EQ(rows[4].status, "");
    EXPECT_EQ(rows[1].beamPath, "UNADJUSTED");
}

TEST_F(MethodListing, ModifiedSortsNewestFirstThenReversedAndNameSortsAToZ) {
    m_fake.AddMethod("beta", "P", 46001.0);
    m_fake.AddMethod("Gamma", "P", 46003.0);
    m_fake.AddMethod("alpha", "P", 46002.0);
    const auto rows = LoadMethodListing(m_server);
    MethodListSort sort;
    // Click returns true when the column sorts in its natural direction and false when a second
    // click on the same column has reversed it.
    EXPECT_TRUE(sort.Click(kMethodColumnName)); // the dialog's first sort
    // Case is ignored: by character code "Gamma" would come before "alpha".
    EXPECT_EQ(Names(sort, rows), (std::vector<std::string>{"alpha", "beta", "Gamma"}));
    EXPECT_TRUE(sort.Click(kMethodColumnModified));
    EXPECT_EQ(Names(sort, rows), (std::vector<std::string>{"Gamma", "alpha", "beta"}));
    EXPECT_FALSE(sort.Click(kMethodColumnModified));
    EXPECT_EQ(Names(sort, rows), (std::vector<std::string>{"beta", "alpha", "Gamma"}));
    // Changing the column starts in its natural direction again, so the reversal left on the date
    // column does not carry over to the names.
    EXPECT_TRUE(sort.Click(kMethodColumnName));
    EXPECT_EQ(Names(sort, rows), (std::vector<std::string>{"alpha", "beta", "Gamma"}));
}

TEST_F(MethodListing, ARefusedDeleteReportsTheServersReasonAndKeepsTheMethod) {
    m_fake.AddMethod("Keep", "P");
    m_fake.current->Set(Parameters::MethodName.id, Variant("Keep"));
    // DeleteFoundMethod acts on the method the database was last moved to, so each deletion has to
    // be preceded by a successful find. The same step is repeated before the second attempt.
    ASSERT_TRUE(FindMethod(m_server, "Keep"));
    m_fake.refuseDeletes = true;
    const MethodDeletion refused = DeleteFoundMethod(m_server, "Keep");
    EXPECT_FALSE(refused.deleted);
    // Only the number from the server's reason is checked, so the wording around it may change.
    // After a refusal both the method and the current method name must be as before.
    EXPECT_NE(refused.message.find("3200"), std::string::npos) << refused.message;
    EXPECT_EQ(m_fake.methods.size(), 1u);
    EXPECT_EQ(m_fake.current->Value(Parameters::MethodName.id).toString().valueOr(""), "Keep");

    m_fake.refuseDeletes = false;
    ASSERT_TRUE(FindMethod(m_server, "Keep"));
    const MethodDeletion done = DeleteFoundMethod(m_server, "Keep");
    EXPECT_TRUE(done.deleted);
    // The deleted method is also the current one, so its name has to leave the current parameters
    // too. The fallback "x" below keeps an unreadable name from passing as an empty one.
    EXPECT_TRUE(done.currentCleared);
    EXPECT_EQ(m_fake.current->Value(Parameters::MethodName.id).toString().valueOr("x"), "");
}

// ---- the report ----

class MethodDetails : public MethodListing {
protected:
    // Only channel 2 has an emission filter, so the report is about that channel alone. The values
    // are picked to show rounding, cutting, blanks at the end and the placeholder "-". Parameters
    // left unset print as 0.
    MethodDetails() {
        auto path = m_fake.AddBeamPath("Two lines");
        path->Set(BeamPath::DetectorFilterName.id, 1, Variant("BP 600 "));
        path->Set(BeamPath::DetectorName.id, 1, Variant(""));
        path->Set(BeamPath::BeamSplitterFilterName.id, 0, Variant("HFT 488"));
        path->Set(BeamPath::BeamSplitterFilterName.id, 1, Variant("Plate"));
        auto& method = m_fake.AddMethod("Dye A", "Two lines", 46000.25);
        method.category = "Test";
        method.user = "Ines";
        // The Set helpers below write through this pointer, so it must be assigned before the
        // first of them is called.
        m_method = method.parameters;
        Set(Parameters::MethodComment, "first\r\nsecond  ");
        Set(Parameters::PinholeDiametersCount, std::int32_t{2});
        Set(Parameters::PinholeDiametersName, 1, "Pinhole 2");
        // 7.09e-5 m is 70.9 µm and is reported as 70, because the fraction is cut off.
        Set(Parameters::PinholeDiametersDiameter, 1, 7.09e-5);
        Set(Parameters::AttenuatorPowersCount, std::int32_t{2});
        Set(Parameters::AttenuatorPowersWavelength, 0, 488e-9);
        Set(Parameters::AttenuatorPowersPower, 0, 0.005);
        Set(Parameters::AttenuatorPowersAcquire, 0, true);
        Set(Parameters::AttenuatorPowersWavelength, 1, 561e-9);
        Set(Parameters::AttenuatorPowersPower, 1, 0.5);
        // A line that is not acquired is left out of the report, so 561 nm does not appear and 488
        // nm stands alone.
        Set(Parameters::AttenuatorPowersAcquire, 1, false);
        Set(Parameters::LaserCount, std::int32_t{1});
        Set(Parameters::LaserName, 0, "Line A");
        // The relative power of 0.005 is 0.5 %, which this line cuts to "0 %", while the
        // transmission of the same size is printed as "0.5 %". The full power of 0.025 W appears
        // as 25.0 mW.
        Set(Parameters::LaserRelativePower, 0, 0.005);
        Set(Parameters::LaserPower, 0, 0.025);
        Set(Parameters::BleachTime, 1.9);
        Set(Parameters::MeasureTime, 10.0);
        Set(Parameters::MeasureRepeatCount, std::int32_t{3});
        Set(Parameters::Kinetics, true);
        Set(Parameters::KineticsMeasureDuration, 89.4);
        Set(Parameters::KineticsCount, std::int32_t{4});
        Set(Parameters::KineticsType, std::int32_t{2});
        // The pair (2, 0) means channel 2 with itself and (1, 2) the cross correlation. The fit
        // values for channel 2 are at index 1, whatever position its pair has in this list.
        Set(Parameters::CorrelationCount, std::int32_t{2});
        Set(Parameters::CorrelationChannelA, 0, std::int32_t{2});
        Set(Parameters::CorrelationChannelB, 0, std::int32_t{0});
        Set(Parameters::CorrelationChannelA, 1, std::int32_t{1});
        Set(Parameters::CorrelationChannelB, 1, std::int32_t{2});
        Set(Parameters::FitNumberComponents, 1, std::int32_t{2});
        Set(Parameters::FitDiffusionTime1, 1, 3.5e-5);
        // Type 1 makes the report print "-" for the value instead of a number.
        Set(Parameters::FitDiffusionTime2Type, 1, std::int32_t{1});
        Set(Parameters::FitNumberParticles, 1, 1.23456);
        Set(Parameters::FitStructureParam, 1, 5.0);
        Set(Parameters::FitTripletLifetime, 1, 2.5e-6);
        // The skipped start channels are counted and the report names channels from 1, so 2
        // becomes start channel 3 and 199 becomes end channel 200.
        Set(Parameters::FitSkipStartChannels, 1, std::int32_t{2});
        Set(Parameters::FitSkipEndChannels, 1, std::int32_t{199});
    }
    template <class T>
    void Set(const platform::MemberInfo& row, T value) {
        m_method->Set(row.id, Variant(value));
    }
    template <class T>
    void Set(const platform::MemberInfo& row, std::int32_t index, T value) {
        m_method->Set(row.id, index, Variant(value));
    }
    std::string Report() {
        const auto rows = LoadMethodListing(m_server);
        // The report reads the method and the beam path the database currently stands on, so both
        // are looked up first. at(0) throws if the listing is empty, where plain indexing would be
        // undefined.
        EXPECT_TRUE(FindMethod(m_server, rows.at(0).name));
        EXPECT_TRUE(FindBeamPath(m_server, rows[0].beamPath));
        return BuildMethodDetailsReport(m_server, rows[0], [](platform::OleDate date) {
            // to_string prints six decimals, which is why the expected text has "day
            // 46000.250000".
            return "day " + std::to_string(date.value);
        });
    }
    platform::ComPtr<test_support::FakeObject> m_method;
};

TEST_F(MethodDetails, GoldenReportOfAChannelTwoMethod) {
    // Labels are padded so that values start after 25 characters, and further comment lines are
    // indented by the same width. The whole text is compared, so a changed blank or line end fails
    // the test.
    const std::string expected = "Method                   Dye A\r\n"
                                 "   Method Comment        first\r\n"
                                 "                         second\r\n"
                                 "   Modified              day 46000.250000\r\n"
                                 "   Category              Test\r\n"
                                 "   User                  Ines\r\n"
                                 "\r\n"
                                 "Beam Path                Two lines\r\n"
                                 "   Channel Name          Ch2: -\r\n"
                                 "   Beam Splitter         HFT 488, Plate\r\n"
                                 "   Emission Filter       Ch2: BP 600\r\n"
                                 "   Pinhole Adjustment    not adjusted\r\n"
                                 "   Collimator\r\n"
                                 "\r\n"
                                 "Pinhole Diameter         Ch2: 70 µm\r\n"
                                 "\r\n"
                                 "Excitation Transmission  488 nm: 0.5 %\r\n"
                                 "Excitation Power Line A  0 % of 25.0 mW\r\n"
                                 "\r\n"
                                 "Times\r\n"
                                 "   Bleach Time           1 s\r\n"
                                 "   Measure Time          10 s\r\n"
                                 "   Repeat Count          3\r\n"
                                 "\r\n"
                                 "Kinetics\r\n"
                                 "   Duration              1 min\r\n"
                                 "   Number                4\r\n"
                                 "   Shape                 log\r\n"
                                 "\r\n"
                                 "Fit (Fixed Values)       Channel 2\r\n"
                                 "   Number of Components  2\r\n"
                                 "   Diff. Time 1 [µs]     35\r\n"
                                 "   Diff. Time 2 [µs]     -\r\n"
                                 "   Diff. Time 3 [µs]     0\r\n"
                                 "   Fraction 1 [%]        0\r\n"
                                 "   Fraction 2 [%]        0\r\n"
                                 "   Fraction 3 [%]        0\r\n"
                                 "   Number of Particles   1.235\r\n"
                                 "   Correlation           -\r\n"
                                 "   Struct. Parameter     5.0\r\n"
                                 "   Triplet Fraction [%]  0\r\n"
                                 "   Triplet Time [µs]     2.50\r\n"
                                 "   Start Channel         3\r\n"
                                 "   End Channel           200\r\n";
    EXPECT_EQ(Report(), expected);
}

TEST_F(MethodDetails, KineticsRoundsToMinutesAndAChannelTwoOnlyCountShowsNoFitColumn) {
    // 119.6 s is 1.99 min and gives 2, while the 89.4 s of the full report is 1.49 min and gives
    // 1: minutes are rounded, unlike the seconds of the bleach time, where 1.9 gives 1.
    Set(Parameters::KineticsMeasureDuration, 119.6);
    Set(Parameters::CorrelationCount, std::int32_t{1});
    const std::string report = Report();
    EXPECT_NE(report.find("   Duration              2 min\r\n"), std::string::npos);
    // With a count of 1 the list holds just the pair for channel 2, and no column is shown. The
    // labels then end without trailing blanks.
    EXPECT_NE(report.find("\r\nFit (Fixed Values)\r\n   Number of Components\r\n"),
              std::string::npos)
        << report;
}

TEST_F(MethodDetails, BothChannelsAndTheCrossColumnLineUpAtTheirWidths) {
    auto& path = *m_fake.beamPaths[0];
    path.Set(BeamPath::DetectorFilterName.id, 0, Variant("BP 525"));
    path.Set(BeamPath::DetectorName.id, 0, Variant("Green"));
    // A date is enough to replace "not adjusted" and bring in the line with the pinhole positions,
    // even though channel 2 has none and prints 0/0/0.
    path.Set(BeamPath::PinholeAdjustment.id, Variant(platform::OleDate{2.0}));
    // The fraction is cut towards zero, so 12.9 prints as 12.
    path.Set(BeamPath::DetectorPinholePositionX.id, 0, Variant(12.9));
    path.Set(BeamPath::DetectorPinholePositionY.id, 0, Variant(-3.0));
    Set(Parameters::CorrelationCount, std::int32_t{3});
    Set(Parameters::CorrelationChannelA, 2, std::int32_t{1});
    Set(Parameters::CorrelationChannelB, 2, std::int32_t{0});
    // Index 2 belongs to the cross column. There the same parameter is shown in the row
    // "Correlation" as 0.500, and the row for particles has "-"; for single channels it is the
    // other way round.
    Set(Parameters::FitNumberParticles, 2, 0.5);
    const std::string report = Report();
    EXPECT_NE(report.find("   Channel Name          Ch1: Green, Ch2: -\r\n"), std::string::npos);
    EXPECT_NE(report.find("   Pinhole Pos. (x/y/z)  Ch1: 12/-3/0, Ch2: 0/0/0\r\n"),
              std::string::npos);
    // Each column is 15 characters wide, and the last one is not padded.
    EXPECT_NE(report.find("Fit (Fixed Values)       Channel 1      Channel 2      Cross\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("   Number of Particles   0.000          1.235          -\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("   Correlation           -              -              0.500\r\n"),
              std::string::npos);
}

TEST_F(MethodDetails, HostileCountsAndValuesFromTheServerEndTheReportSafely) {
    // The count is the largest 32-bit integer. A loop that trusted it would run more than two
    // billion times, so the report has to stop at kMostReportEntries.
    Set(Parameters::LaserCount, std::int32_t{2147483647});
    Set(Parameters::AttenuatorPowersCount, std::int32_t{2147483647});
    Set(Parameters::AttenuatorPowersAcquire, 0, true);
    Set(Parameters::AttenuatorPowersPower, 0, std::nan(""));
    Set(Parameters::CorrelationCount, std::int32_t{2147483647});
    // 1e300 s is far beyond a 32-bit number of minutes, and converting such a double directly is
    // undefined. The result is held at the largest integer, and minus infinity below at the
    // smallest.
    Set(Parameters::KineticsMeasureDuration, 1e300);
    Set(Parameters::BleachTime, -std::numeric_limits<double>::infinity());
    // Printed in fixed notation this number has 301 digits before the decimal point, more than a
    // buffer sized for ordinary values would hold.
    Set(Parameters::FitStructureParam, 1, 1e300);
    const std::string report = Report();
    std::size_t powerLines = 0;
    // Each search starts one character after the last hit, so every line is counted once and the
    // loop ends when no more are found.
    for (std::size_t at = report.find("Excitation Power "); at != std::string::npos;
         at = report.find("Excitation Power ", at + 1))
        ++powerLines;
    EXPECT_EQ(powerLines, static_cast<std::size_t>(kMostReportEntries));
    EXPECT_NE(report.find("   Duration              2147483647 min\r\n"), std::string::npos);
    EXPECT_NE(report.find("   Bleach Time           -2147483648 s\r\n"), std::string::npos);
    // The end channel is the last row of the report, so finding it shows that the report was
    // written to its end.
    EXPECT_NE(report.find("   End Channel"), std::string::npos);
}

TEST_F(MethodListing, ADatabaseThatNeverStopsFindingMethodsIsCutOff) {
    // The replaced call reports success for any index, so the listing never learns that the
    // methods have run out. Only its own limit can end the loop, which then returns exactly that
    // many rows.
    m_fake.database->methods[ostra::IOleFcsMethodDatabase::MethodMoveIndex.id] =
        [](std::span<Variant>) { return Variant(true); };
    EXPECT_EQ(LoadMethodListing(m_server).size(), static_cast<std::size_t>(kMostListedMethods));
}

} // namespace
} // namespace fluctor
