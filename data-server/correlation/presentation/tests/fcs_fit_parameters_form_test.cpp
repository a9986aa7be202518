// The fit parameters form without widgets: which rows take input, row 6's amplitude for a
// cross-correlation, the 1-based fit range, the free/fix/start coding, the clipboard text and
// what a paste of outside text may change, and the records it reads and writes in a container.
#include <data-server/correlation/presentation/fcs_fit_parameters_form.h>

#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ostra {
namespace fuzz {
// Declared by hand, without a header, so the signature has to match the definition it links
// against.
int FitParametersPasteOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

// A design record with a distinct, clipboard-exact value in every field.
FcsFitParameters DistinctRecord() {
    FcsFitParameters p;
    p.FitNumberComponents = 3;
    p.UseTriplet = 1;
    // The form and the clipboard count from 1, so these skips show up as StartChannel 5 and
    // EndChannel 3.
    p.SkipStart = 4;
    p.SkipEnd = 2;
    // Decimals that 9 places hold exactly; N = 0.5 survives the cross-correlation's amplitude.
    const double values[kFcsFitRowCount] = {1.25e-6, 2.5e-6, 3.75e-6, 0.5,  0.25,
                                            0.125,   0.5,    6.5,     0.15, 1.25e-5};
    // The row table holds pointers to members, so the loop reaches each row's value and type
    // without naming the fields. The order is three diffusion times, three fractions, the particle
    // number, the structure parameter, then the triplet fraction and lifetime.
    const auto& rows = FcsFitParameterRows();
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        p.*rows[std::size_t(row)].value = values[row];
        p.*rows[std::size_t(row)].type = row % 2; // fixed and free rows alternate
    }
    return p;
}

void ExpectSameRecord(const FcsFitParameters& a, const FcsFitParameters& b) {
// The field list expands to one comparison per field, so a field added to the list is compared
// here without further work. The checks are exact and do not stop at the first difference, so each
// field that differs is reported by name.
#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds) EXPECT_EQ(a.member, b.member) << #member;
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD
}

TEST(FcsFitParametersForm, RowsTakeInputByComponentsAndTripletAndKeepTheirValues) {
    struct Case {
        int components;
        bool triplet;
        // Characters 0 to 2 are the diffusion times, 3 to 5 the fractions, 6 the particle number,
        // 7 the structure parameter, and 8 and 9 the triplet rows. Two components enable two times
        // and two fractions, which gives 1101101100 without a triplet.
        std::string enabled; // one character per row
    } cases[] = {
        {1, false, "1001001100"},
        {2, false, "1101101100"},
        {3, true, "1111111111"},
        {1, true, "1001001111"},
    };
    for (const Case& c : cases) {
        FcsFitParameters record = DistinctRecord();
        record.FitNumberComponents = c.components;
        record.UseTriplet = c.triplet;
        FcsFitParametersForm form;
        form.Load(record, false);
        std::string enabled;
        for (int row = 0; row < kFcsFitRowCount; ++row)
            enabled += form.IsRowEnabled(row) ? '1' : '0';
        EXPECT_EQ(enabled, c.enabled) << c.components << " components";
        FcsFitParameters stored = record;
        // Spoils fields that are disabled in some of the cases, so only a Store that writes each
        // row back makes the records equal again.
        stored.FitDiffusionTime2 = stored.FitFraction3 = stored.FitTripletLifetime = -7;
        form.Store(stored);
        ExpectSameRecord(stored, record); // disabled rows too
    }
}

TEST(FcsFitParametersForm, CrossCorrelationShowsTheAmplitudeAndStoresTheParticleNumber) {
    FcsFitParameters record;
    record.FitNumberParticles = 0.25;
    FcsFitParametersForm form;
    form.Load(record, true);
    EXPECT_EQ(form.ParticlesLabel(), StringId::kFcsFitCorrelationLabel);
    // The amplitude is 1 + 1 / N, here 1 + 1 / 0.25 = 5. Store turns it back with N = 1 / (A - 1).
    EXPECT_DOUBLE_EQ(form.DisplayValue(kFcsFitParticlesRow), 5.0);
    form.Store(record);
    EXPECT_DOUBLE_EQ(record.FitNumberParticles, 0.25);
    // An amplitude of 1 would mean dividing by zero, so the particle number becomes 1000 instead.
    form.SetDisplayValue(kFcsFitParticlesRow, 1.0); // A - 1 below 1e-20
    form.Store(record);
    EXPECT_DOUBLE_EQ(record.FitNumberParticles, 1000.0);

    // The same limit applies while loading: a particle number this small cannot be inverted and is
    // replaced by 1000 at once.
    record.FitNumberParticles = 1e-21;
    form.Load(record, true);
    EXPECT_DOUBLE_EQ(form.Value(kFcsFitParticlesRow), 1000.0);
    record.FitNumberParticles = 0.25;
    // For an auto-correlation the same row shows the particle number itself.
    form.Load(record, false);
    EXPECT_EQ(form.ParticlesLabel(), StringId::kFcsFitNumberParticlesLabel);
    EXPECT_DOUBLE_EQ(form.DisplayValue(kFcsFitParticlesRow), 0.25);
}

TEST(FcsFitParametersForm, DisplayFactorsAndLimits) {
    FcsFitParametersForm form;
    // SetDisplayValue takes the number as shown and scales it, by 1e-6 for a time and by 0.01 for
    // a fraction. SetValue below takes the unscaled number.
    form.SetDisplayValue(0, 35.0); // µs
    EXPECT_DOUBLE_EQ(form.Value(0), 35e-6);
    form.SetDisplayValue(3, 40.0); // %
    EXPECT_DOUBLE_EQ(form.Value(3), 0.4);
    // Row 7 is held between 0 and 1e6, and a value outside moves to the nearer end.
    form.SetValue(7, -3.0);
    EXPECT_EQ(form.Value(7), 0.0);
    form.SetValue(7, 5e6);
    EXPECT_EQ(form.Value(7), 1e6);
}

TEST(FcsFitParametersForm, FitRangeIsOneBasedAndClampedToThePointCount) {
    FcsFitParameters record;
    record.SkipStart = 0;
    record.SkipEnd = 0;
    FcsFitParametersForm form;
    form.SetChannelMaximum(50);
    form.Load(record, false);
    EXPECT_EQ(form.StartChannel(), 1);
    EXPECT_EQ(form.EndChannel(), 1); // nothing left out at the end
    // The end channel counts back from the last point: channel 5 leaves out 4 points.
    form.SetEndChannel(5);
    // Beyond the 50 points, so it is held at 50 and stored as a skip of 49.
    form.SetStartChannel(80);
    form.Store(record);
    EXPECT_EQ(record.SkipEnd, 4);
    EXPECT_EQ(record.SkipStart, 49);
    form.SetChannelMaximum(0); // an empty curve still allows channel 1
    EXPECT_EQ(form.StartChannel(), 1);
}

TEST(FcsFitParametersForm, FreeFixAndStartChoices) {
    FcsFitParameters record;
    // In the record 1 is free, 0 is fixed and 2 is start.
    record.FitDiffusionTime1Type = 1;
    record.FitFraction1Type = 2; // "start" loads as fixed
    record.FitStructureParamType = 0;
    FcsFitParametersForm form;
    form.Load(record, false);
    EXPECT_EQ(form.Choice(0), FcsFitChoice::Free);
    EXPECT_EQ(form.Choice(3), FcsFitChoice::Fix);
    EXPECT_EQ(form.Choice(7), FcsFitChoice::Fix);
    // None is the choice that stores type 2, and only then is the row's value also copied to its
    // start value.
    form.SetChoice(7, FcsFitChoice::None);
    form.SetValue(7, 6.5);
    form.Store(record);
    EXPECT_EQ(record.FitStructureParamType, 2);
    EXPECT_EQ(record.FitStartStructureParam, 6.5);
    // The type was 2 before. As it loads as fixed, loading and storing alone turn it into 0.
    EXPECT_EQ(record.FitFraction1Type, 0);
    EXPECT_EQ(record.FitStartFraction1, 0.0); // start values stay unless the type is 2
}

TEST(FcsFitParametersForm, CopyAllTextHasTheKeysInOrderWithNineDecimals) {
    FcsFitParametersForm form;
    // Loaded as a cross-correlation, yet the text must carry the particle number 0.5 and not the
    // amplitude 3.
    form.Load(DistinctRecord(), true);
    const std::string text = form.CopyAllText();
    // The clipboard codes the type the other way round from the record: row 0 is fixed with 0 in
    // the record and appears as 1, while row 5 is free with 1 and appears as 0. The spelling
    // NumbeComponents is part of the format, since Paste looks for the same key.
    const char* keys[] = {"NumbeComponents = 3",     "Triplet = 1",
                          "StartChannel = 5",        "EndChannel = 3",
                          "DiffusionTime1Type = 1",  "DiffusionTime1 = 0.000001250",
                          "Fraction3Type = 0",       "ParticlesType = 1",
                          "Particles = 0.500000000", "TripletTime = 0.000012500"};
    // Each search starts at the previous hit, so a key that is present but too early fails as
    // well.
    std::size_t at = 0;
    for (const char* key : keys) {
        const std::size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in\n" << text;
        at = found;
    }
}

TEST(FcsFitParametersForm, CopyAllThenPasteGivesTheSameRecord) {
    for (const bool cross : {false, true}) {
        const FcsFitParameters record = DistinctRecord();
        FcsFitParametersForm source;
        source.Load(record, cross);
        FcsFitParametersForm target;
        // The target starts from a default record, so the values compared below have to come from
        // the pasted text.
        target.Load(FcsFitParameters{}, cross);
        const FcsFitPasteResult pasted = target.Paste(source.CopyAllText());
        EXPECT_TRUE(pasted.complete) << pasted.failedKey;
        FcsFitParameters stored;
        target.Store(stored);
        ExpectSameRecord(stored, record);
    }
}

TEST(FcsFitParametersForm, PasteStopsAtTheFirstMissingOrRefusedKey) {
    const std::string head = "NumbeComponents = 2\r\nTriplet = 1\r\nStartChannel = 7\r\n";
    // Paste applies each key as it reads it and does not roll back. With only the head present,
    // the components, triplet and start channel have already changed when EndChannel is found
    // missing. Numbers that are NaN, infinite or overflowing are refused, as are a type of 3 and a
    // component count of 4.
    struct Case {
        std::string text;
        std::string failedKey;
        int components, startChannel;
        bool triplet;
    } cases[] = {
        {head, "EndChannel", 2, 7, true},
        {head + "EndChannel = 1\r\nDiffusionTime1Type = 0\r\nDiffusionTime1 = nan\r\n",
         "DiffusionTime1", 2, 7, true},
        {head + "EndChannel = 1\r\nDiffusionTime1Type = 0\r\nDiffusionTime1 = inf\r\n",
         "DiffusionTime1", 2, 7, true},
        {head + "EndChannel = 1\r\nDiffusionTime1Type = 0\r\nDiffusionTime1 = 1e999\r\n",
         "DiffusionTime1", 2, 7, true},
        {head + "EndChannel = 1\r\nDiffusionTime1Type = 3\r\n", "DiffusionTime1Type", 2, 7, true},
        {"NumbeComponents = 4\r\nTriplet = 1\r\n", "NumbeComponents", 1, 3, false},
        {"NumbeComponents = 2\r\nTriplet = x\r\n", "Triplet", 2, 3, false},
        {"", "NumbeComponents", 1, 3, false},
    };
    for (const Case& c : cases) {
        FcsFitParameters record;
        record.FitNumberComponents = 1;
        record.UseTriplet = 0;
        // Start channel 3 and end channel 10 are therefore what the form shows for keys that were
        // never reached.
        record.SkipStart = 2;
        record.SkipEnd = 9;
        record.FitDiffusionTime1 = 4e-5;
        record.FitDiffusionTime1Type = 1;
        FcsFitParametersForm form;
        form.Load(record, false);
        const FcsFitPasteResult result = form.Paste(c.text);
        EXPECT_FALSE(result.complete);
        EXPECT_EQ(result.failedKey, c.failedKey) << c.text;
        EXPECT_EQ(form.Components(), c.components) << c.text;
        EXPECT_EQ(form.Triplet(), c.triplet) << c.text;
        EXPECT_EQ(form.StartChannel(), c.startChannel) << c.text;
        EXPECT_DOUBLE_EQ(form.Value(0), 4e-5) << c.text; // the value read is never applied
        if (c.failedKey == "EndChannel") {
            EXPECT_EQ(form.EndChannel(), 10);
        }
    }
}

TEST(FcsFitParametersForm, PasteRefusesOversizedTextAndReadsNumbersInTheCLocale) {
    FcsFitParametersForm form;
    std::string big = "NumbeComponents = 3\r\n";
    // The text begins with a valid key and is padded to one byte over the limit. The component
    // count stays at 1, so the size is checked before any key is applied.
    big.resize(kFcsPasteTextLimit + 1, ' ');
    EXPECT_FALSE(form.Paste(big).complete);
    EXPECT_EQ(form.Components(), 1);

    FcsFitParametersForm source;
    source.Load(DistinctRecord(), false);
    const std::string text = source.CopyAllText();
    // Copied into a string, because the next setlocale call may overwrite the text its result
    // points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means that the locale is not installed; nothing has been changed then, so the
    // test can be skipped without restoring.
    if (!std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no locale with a decimal comma";
    const FcsFitPasteResult pasted = form.Paste(text);
    // Restored before the checks, since the locale belongs to the whole process and would affect
    // the tests that follow.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_TRUE(pasted.complete);
    // Row 3 is 0.5. Read with a decimal comma, the number would end at the point and come out as
    // 0.
    EXPECT_DOUBLE_EQ(form.Value(3), source.Value(3));
}

TEST(FcsFitParametersForm, DesignRecordReachesTheTableThroughTheContainer) {
    CFcsDataContainer* container = new CFcsDataContainer;
    testing::FcsCurveFixture fixture(*container);
    ASSERT_TRUE(fixture.AddSet({{1, 2}}, 1));
    FcsFitParameters design = DistinctRecord();
    design.FitState = 1;
    ASSERT_TRUE(WriteDesignFitRecord(*container, 0, 0, design));
    // The state text is not part of the record, so it is set on its own and has to travel with the
    // copy as well.
    ASSERT_TRUE(container->SetDesignFitStateString(0, 0, "Successful fit"));
    EXPECT_EQ(container->GetFitDiffusionTime2(0, 0), 0.0); // the design record alone
    // Copies the design record over the fit result that the table shows; until this call the
    // result fields stay as they were.
    ASSERT_TRUE(WriteDesignFitToTable(*container, 0, 0));
    FcsFitParameters fit;
// The same field list, this time expanded to read each field of the fit result through its getter.
#define FCS_FIT_FIELD(T, member, name, pg, ps, dg, ds) fit.member = container->pg(0, 0);
#include <data-server/correlation/model/fcs_fit_fields.def>
#undef FCS_FIT_FIELD
    ExpectSameRecord(fit, design);
    CSafeString state;
    ASSERT_TRUE(container->GetFitStateString(0, 0, state));
    EXPECT_STREQ(state.GetString(), "Successful fit");
    FcsFitParameters read;
    ASSERT_TRUE(ReadDesignFitRecord(*container, 0, 0, read));
    // The channel comes from the set, which was added as channels 1 and 2, and not from the design
    // written above.
    EXPECT_EQ(read.CorrelationChannelB, 2);
    // There is no correlation 5, so the read reports false.
    EXPECT_FALSE(ReadDesignFitRecord(*container, 5, 0, read));
    container->Release();
}

TEST(FcsFitParametersForm, PasteFuzzSeedsReplay) {
    // Built from a path fixed at compile time, so the test does not depend on the directory it is
    // started in.
    const std::filesystem::path corpus =
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "fuzz/corpus/fit_parameters_paste";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Stream buffer iterators keep each byte, whitespace included, which the formatted stream
        // iterators would skip.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(fuzz::FitParametersPasteOneInput(bytes.data(), bytes.size()), 0);
        ++replayed;
    }
    // An empty directory would otherwise pass without a single seed having been run.
    EXPECT_GT(replayed, 0);
}

} // namespace
} // namespace ostra
