// Loading and saving the parameter blocks: what stored texts load as, what saving writes and in
// which order, and that a saved block loads back as it was.
#include <data-server/image-operations/parameter_persistence.h>

#include "every_block.h"
#include "logging_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ostra {
namespace {

using testing::EveryBlock;
using testing::LoggingProfile;
using testing::ProfileWrite;

// Every stored field away from its default, every field that is not stored at its initial value.
EveryBlock blocksAwayFromDefaults() {
    EveryBlock b;
    // The values run from -4000.25 to 3949.25 over the fourteen entries. They end in .25 or .75,
    // which the two stored decimals hold exactly, so a round trip can be compared with ==.
    for (std::size_t i = 0; i < b.ratio.RatioCoefficients.size(); ++i)
        b.ratio.RatioCoefficients[i] = -4000.25 + 611.5 * static_cast<double>(i);
    b.ratio.Type = 2;
    for (std::size_t op = 0; op < b.arithmetic.size(); ++op) {
        const double base = 10.0 * static_cast<double>(op + 1);
        // The first operation gets 10.25, -10, 35 and 4096. The last two fields have no key and
        // stay 0, or the loaded block could not equal this one.
        b.arithmetic[op] = {base + 0.25, -base, base * 3.5, 4096, 0, 0};
    }
    for (std::int32_t r = 0; r < kKernelSide; ++r)
        for (std::int32_t c = 0; c < kKernelSide; ++c)
            b.filter.UserKernel[r][c] = 999 - 41 * (r * kKernelSide + c);
    // KernelSizeX alone has a key, and loading gives KernelSizeY the same value; the two must be
    // equal here to survive the round trip.
    b.filter.KernelSizeX = b.filter.KernelSizeY = 7;
    b.filter.Factor = -10000;
    b.filter.Divisor = 9;
    b.filter.Offset = 12;
    b.filter.Subtract = 1;
    b.filter.SharpnessDivisor = 78;
    // The kind must be one that has a mode code. With kKernelFile, for example, saving would leave
    // Mode unwritten and loading would bring back another kind.
    b.filter.FilterKernelKind = kKernelSharpness;
    b.projection.Transparency = {0.25, 0.125, 0.875, 4.5, 1, 1};
    b.projection.TurningAxis = 'X';
    b.projection.FirstAngle = -359.5;
    b.projection.DifferenceAngle = 0.5;
    b.projection.NumberAngles = 1000;
    // The initial value is 1, so 0 is the value that proves the key was read. The depth coding and
    // stereo blocks do the same.
    b.projection.SingleTimeIndex = 0;
    b.depthCoding.Transparency = {0.75, 1.0, 0.0, 2.5, 1, 0};
    b.depthCoding.RearView = 1;
    b.depthCoding.ScaleBar = 1;
    b.depthCoding.Threshold = 0.375;
    b.depthCoding.Contrast = 9.875;
    b.depthCoding.DepthBrightness = 0.75;
    b.depthCoding.SingleTimeIndex = 0;
    b.stereo.Transparency = {0.5, 0.25, 0.125, 0.2, 0, 1};
    b.stereo.Splitted = 1;
    b.stereo.BasicAngle = 90.5;
    b.stereo.RightLeftAngle = -6.5;
    b.stereo.DifferenceAngle = 360;
    b.stereo.NumberAngles = 37;
    b.stereo.SingleTimeIndex = 0;
    // These two flags are all that is stored of this block; its indices and blend values are left
    // alone because loading resets them.
    b.interpolate.Overwrite = 1;
    b.interpolate.IgnoreOutside = 1;
    b.galleryExtract.EveryNthTime = 10;
    b.galleryExtract.EveryNthZ = 4;
    b.galleryExtract.ForceCurrentZ = 0;
    b.galleryExtract.ForceCurrentTime = 0;
    b.galleryExtract.Force8Bit = 1;
    b.channelShift.ShiftX = 20;
    b.channelShift.ShiftY = -20;
    // The setter raises NumberChannels as i grows, so the count ends at 37 with flags 0, 3, 6 up
    // to 36 set.
    for (std::int32_t i = 0; i < 37; ++i)
        EXPECT_TRUE(b.channelShift.SetUseChannel(i, i % 3 == 0 ? 1 : 0));
    return b;
}

// --- Stored texts against loaded values -------------------------------------------------------

struct StoredTextCase {
    const char* section;
    const char* key;
    const char* text;
    // Loads a block of its own from the profile and returns one field of it as a double, so that
    // fields of different types and blocks fit in one table. An axis letter is compared by its
    // character code.
    std::function<double(const ParameterProfile&)> loaded;
    double expected;
};

// Also checks on the way that the height follows the stored width, as there is no key for the
// height.
double filterSizeX(const ParameterProfile& p) {
    FilterParameters f;
    LoadParameters(f, p);
    EXPECT_EQ(f.KernelSizeY, f.KernelSizeX);
    return f.KernelSizeX;
}
double filterKind(const ParameterProfile& p) {
    FilterParameters f;
    LoadParameters(f, p);
    return f.FilterKernelKind;
}
// Loads the whole block and lets the caller pick the field, which spares a loader for each
// projection field in the table.
double projection(const ParameterProfile& p,
                  std::function<double(const ProjectionParameters&)> of) {
    ProjectionParameters b;
    LoadParameters(b, p);
    return of(b);
}

TEST(ParameterPersistence, StoredTextsLoadClampedCodedOrAsTheirDefault) {
    const auto axis = [](const ParameterProfile& p) {
        return projection(p, [](const ProjectionParameters& b) { return b.TurningAxis; });
    };
    const auto brightness = [](const ParameterProfile& p) {
        return projection(p,
                          [](const ProjectionParameters& b) { return b.Transparency.Brightness; });
    };
    const auto depthTime = [](const ParameterProfile& p) {
        DepthCodingParameters b;
        LoadParameters(b, p);
        return b.TimeIndex;
    };
    const auto stereoTime = [](const ParameterProfile& p) {
        StereoParameters b;
        LoadParameters(b, p);
        return b.TimeIndex;
    };
    // Numbers out of range go to the nearest limit: brightness 7.5 becomes 5.0 and 0.05 becomes
    // 0.2. Kernel sizes must also be odd, so 4 becomes 3 and 6 becomes 5. The axis is stored as a
    // code, 0 for X and 2 for Z, and -3 is clamped to 0. Text without a number gives the default,
    // 1.0 for the brightness and Y for the axis. TimeIndex loads as 1 from 5 as well as from 0.
    const StoredTextCase cases[] = {
        {"Filter", "KernelSizeX", "4", filterSizeX, 3},
        {"Filter", "KernelSizeX", "6", filterSizeX, 5},
        {"Filter", "KernelSizeX", "9", filterSizeX, 7},
        {"Filter", "KernelSizeX", "1", filterSizeX, 3},
        {"Filter", "KernelSizeX", "5", filterSizeX, 5},
        {"Filter", "Mode", "0", filterKind, kKernelUser},
        {"Filter", "Mode", "1", filterKind, kKernelLowpass},
        {"Filter", "Mode", "2", filterKind, kKernelSharpness},
        {"Filter", "Mode", "3", filterKind, kKernelMedian},
        {"Filter", "Mode", "9", filterKind, kKernelMedian},
        {"Projection", "TimeIndex", "5",
         [](const ParameterProfile& p) {
             return projection(p, [](const ProjectionParameters& b) { return b.TimeIndex; });
         },
         1},
        {"DepthCoding", "TimeIndex", "5", depthTime, 1},
        {"StereoImage", "TimeIndex", "0", stereoTime, 1},
        {"Projection", "Brightness", "7.5", brightness, 5.0},
        {"Projection", "Brightness", "abc", brightness, 1.0},
        {"Projection", "Brightness", "0.05", brightness, 0.2},
        {"Projection", "TurningAxis", "2", axis, 'Z'},
        {"Projection", "TurningAxis", "0", axis, 'X'},
        {"Projection", "TurningAxis", "-3", axis, 'X'},
        {"Projection", "TurningAxis", "x", axis, 'Y'},
    };
    for (const StoredTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + " = \"" + c.text + "\"");
        // A new profile for each case keeps the text of one case from reaching the next under
        // another key.
        LoggingProfile profile;
        profile.Put(c.section, c.key, c.text);
        EXPECT_EQ(c.loaded(profile), c.expected);
    }
}

TEST(ParameterPersistence, AnEmptyProfileLoadsTheInitialValuesAndEachArithmeticSectionsDefaults) {
    LoggingProfile profile;
    // Starting away from the defaults makes a field that loading forgets stand out, since it would
    // keep its old value.
    EveryBlock loaded = blocksAwayFromDefaults();
    loaded.Load(profile);
    // Never loaded, so it shows the values that the blocks are constructed with.
    EveryBlock initial;
    EXPECT_EQ(loaded.ratio, initial.ratio);
    EXPECT_EQ(loaded.filter, initial.filter);
    EXPECT_EQ(loaded.projection, initial.projection);
    EXPECT_EQ(loaded.depthCoding, initial.depthCoding);
    EXPECT_EQ(loaded.stereo, initial.stereo);
    EXPECT_EQ(loaded.interpolate, initial.interpolate);
    EXPECT_EQ(loaded.galleryExtract, initial.galleryExtract);
    EXPECT_EQ(loaded.channelShift, initial.channelShift);
    // The arithmetic coefficients start at zero; each operation has defaults of its own.
    EXPECT_EQ(initial.arithmetic[0], ArithmeticParameters{});
    const std::array<ArithmeticParameters, kArithmeticOperationCount> defaults = {{
        {1.0, 1.0, 2.0, 0.0, 0, 0},
        {1.0, 1.0, 1.0, 128.0, 0, 0},
        {0.0, 0.0, 64.0, 0.0, 0, 0},
        {0.0, 1.0, 64.0, 0.0, 0, 0},
    }};
    // Compared with the table above and not with the initial block: a constructed arithmetic block
    // is all zeros, while a loaded one has the defaults of its operation.
    EXPECT_EQ(loaded.arithmetic, defaults);
}

TEST(ParameterPersistence, NoRatioSectionGivesTheFirstFormulaWithItsDefaults) {
    LoggingProfile profile;
    RatioParameters ratio;
    // Type and coefficients start at values that are not defaults, so the results below can come
    // from loading alone.
    ratio.Type = 2;
    ratio.RatioCoefficients.fill(7.0);
    LoadParameters(ratio, profile);
    EXPECT_EQ(ratio.Type, 0);
    EXPECT_EQ(ratio.GetCoefficient(0, 0), 1.0);
    EXPECT_EQ(ratio.GetCoefficient(0, 1), 1.0);
    EXPECT_EQ(ratio.GetCoefficient(0, 2), 64.0);
    EXPECT_EQ(ratio.GetCoefficient(0, 3), 0.0);
    // Loading fills the coefficients of all three formulas and not just those of the selected one;
    // this is the fifth of the third formula.
    EXPECT_EQ(ratio.GetCoefficient(2, 4), 256.0);
}

// Texts a user or another program may have left: none of them may bring a value outside its
// range or a NaN into any block.
TEST(ParameterPersistence, HostileTextsUnderEveryKeyLeaveEveryFieldInItsRange) {
    // NaN compares false with both limits, so a clamp made of plain comparisons would let it
    // through. 1e400 is too large for a double and the long run of nines too large for 64 bits,
    // while 12abc and 0x10 begin with digits that a number reader may accept.
    for (const char* text : {"nan", "inf", "-inf", "-1e400", "1e400", "12abc", "", "  -7",
                             "99999999999999999999", "0x10"}) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        LoggingProfile profile;
        std::vector<testing::ProfileWrite> texts;
        for (const auto& [section, key] : testing::EveryStoredKey())
            texts.push_back({section, key, text});
        profile.PutAll(texts);
        // Proves that the texts arrived. A failed import would not end this test, and an empty
        // profile would then pass below, because defaults lie within their ranges.
        ASSERT_EQ(profile.Stored("PixelShift", "UseChannel99"), text);
        EveryBlock blocks;
        blocks.Load(profile);
        // Comparing with an empty list makes a failure print the fields that are out of range.
        EXPECT_EQ(testing::FieldsOutOfRange(blocks), std::vector<std::string>{});
    }
}

// The keys count from one and GetCoefficient from zero, so Coeff6Type3 is read as formula 2, index
// 5.
TEST(ParameterPersistence, EachRatioCoefficientComesFromTheKeyOfItsFormula) {
    LoggingProfile profile;
    profile.Put("Ratio", "Coeff6Type3", "-7.25");
    profile.Put("Ratio", "Coeff1Type2", "3.5");
    profile.Put("Ratio", "Coeff4Type1", "12");
    RatioParameters ratio;
    LoadParameters(ratio, profile);
    EXPECT_EQ(ratio.GetCoefficient(2, 5), -7.25);
    EXPECT_EQ(ratio.GetCoefficient(1, 0), 3.5);
    EXPECT_EQ(ratio.GetCoefficient(0, 3), 12.0);
    // The second formula has four coefficients. Running on into the next one would give the 1.0
    // that Coeff1Type3 has by default.
    EXPECT_EQ(ratio.GetCoefficient(1, 4), 0.0);
    EXPECT_EQ(ratio.GetCoefficient(3, 0), 0.0);
}

// Whole numbers and decimal numbers are read differently. As a whole number -1e400 gives -1,
// whereas for a coefficient inf counts as a number and is clamped to 4096. Text behind the number
// is ignored, so -5000.5xyz is read as -5000.5 and then clamped to -4096.
TEST(ParameterPersistence, NumbersBeforeTrailingTextAreReadAndClamped) {
    LoggingProfile profile;
    profile.Put("PixelShift", "ShiftX", "12abc");
    profile.Put("PixelShift", "ShiftY", "-1e400");
    profile.Put("ArithAdd", "Coeff3", "inf");
    profile.Put("ArithAdd", "Coeff4", "-5000.5xyz");
    ChannelShiftParameters shift;
    LoadParameters(shift, profile);
    EXPECT_EQ(shift.ShiftX, 12);
    EXPECT_EQ(shift.ShiftY, -1); // "%ld" stops at the exponent
    ArithmeticParameters add;
    LoadParameters(add, ArithmeticOperation::Add, profile);
    EXPECT_EQ(add.Coeff3, 4096.0);
    EXPECT_EQ(add.Coeff4, -4096.0);
}

// --- What saving writes ---------------------------------------------------------------------

struct SavedKeysCase {
    const char* name;
    // Builds a block, changes a few fields and saves it; the profile passed in logs the writes.
    std::function<void(ParameterProfile&)> save;
    const char* section;
    std::vector<std::pair<std::string, std::string>> expected; // key and text, in order
};

// Puts the six keys of the transparency head behind the block's own keys, which is the order in
// which projection, depth coding and stereo are saved. The texts belong to savedHead(), so the two
// functions must change together.
std::vector<std::pair<std::string, std::string>>
withTransparencyKeys(std::vector<std::pair<std::string, std::string>> own) {
    // Treshold is the spelling of the stored key. A corrected spelling would no longer find values
    // that profiles already hold.
    for (auto& entry : std::vector<std::pair<std::string, std::string>>{{"Transparent", "0"},
                                                                        {"KeepMaximum", "1"},
                                                                        {"Treshold", "0.125"},
                                                                        {"Ramp", "0.500"},
                                                                        {"MaximumLevel", "0.500"},
                                                                        {"Brightness", "2.250"}})
        own.push_back(entry);
    return own;
}

// Three fields differ from their initial values; the other three keep theirs, which
// withTransparencyKeys expects as 0, 0.500 and 0.500.
TransparencyParameters savedHead() {
    TransparencyParameters head;
    head.KeepMaximum = 1;
    head.Treshold = 0.125;
    head.Brightness = 2.25;
    return head;
}

TEST(ParameterPersistence, SavingWritesTheKeysInOrderWithTheirDecimals) {
    // The decimals depend on the field: two for coefficients, one for angles, three for the
    // transparency head and the depth coding values. The order matters as well, because the whole
    // log is compared. Fields set here but missing from the expected keys check that saving leaves
    // them out.
    const SavedKeysCase cases[] = {
        {"ratio",
         [](ParameterProfile& p) {
             RatioParameters b;
             // The last coefficient of the third formula, rounded to -12.35 when stored. All
             // fourteen are written although Type selects the second formula, and Type itself
             // comes last.
             b.RatioCoefficients[13] = -12.346;
             b.Type = 1;
             SaveParameters(b, p);
         },
         "Ratio",
         {{"Coeff1Type1", "1.00"},
          {"Coeff2Type1", "1.00"},
          {"Coeff3Type1", "64.00"},
          {"Coeff4Type1", "0.00"},
          {"Coeff1Type2", "1.00"},
          {"Coeff2Type2", "1.00"},
          {"Coeff3Type2", "1.00"},
          {"Coeff4Type2", "128.00"},
          {"Coeff1Type3", "1.00"},
          {"Coeff2Type3", "0.00"},
          {"Coeff3Type3", "1.00"},
          {"Coeff4Type3", "0.00"},
          {"Coeff5Type3", "256.00"},
          {"Coeff6Type3", "-12.35"},
          {"Type", "1"}}},
        {"subtract",
         [](ParameterProfile& p) {
             // The 4 and 5 at the end sit in fields without a key, so four writes are expected and
             // not six.
             ArithmeticParameters b{1.5, 2, 3, 128, 4, 5};
             SaveParameters(b, ArithmeticOperation::Subtract, p);
         },
         "ArithSubtract",
         {{"Coeff1", "1.50"}, {"Coeff2", "2.00"}, {"Coeff3", "3.00"}, {"Coeff4", "128.00"}}},
        {"projection",
         [](ParameterProfile& p) {
             ProjectionParameters b;
             b.Transparency = savedHead();
             // Stored with one decimal as -22.5. The axis is left at its initial Y, which is
             // written as code 1.
             b.FirstAngle = -22.54;
             SaveParameters(b, p);
         },
         "Projection",
         withTransparencyKeys({{"TurningAxis", "1"},
                               {"FirstAngle", "-22.5"},
                               {"DifferenceAngle", "10.0"},
                               {"NumberAngles", "8"},
                               {"SingleTimeIndex", "1"},
                               {"TimeIndex", "1"}})},
        {"depth coding",
         [](ParameterProfile& p) {
             DepthCodingParameters b;
             b.Transparency = savedHead();
             b.DepthBrightness = 0.5;
             // Has no key, so it must not appear among the writes.
             b.CodedChannel = 3;
             SaveParameters(b, p);
         },
         "DepthCoding",
         withTransparencyKeys({{"RearView", "0"},
                               {"Threshold", "0.000"},
                               {"Contrast", "1.000"},
                               {"DepthBrightness", "0.500"},
                               {"ScaleBar", "0"},
                               {"SingleTimeIndex", "1"},
                               {"TimeIndex", "1"}})},
        {"stereo",
         [](ParameterProfile& p) {
             StereoParameters b;
             b.Transparency = savedHead();
             // Rounds up to 3.3. This block writes NumberAngles first, unlike the projection,
             // which starts with its axis.
             b.RightLeftAngle = 3.26;
             SaveParameters(b, p);
         },
         "StereoImage",
         withTransparencyKeys({{"NumberAngles", "1"},
                               {"Splitted", "0"},
                               {"BasicAngle", "0.0"},
                               {"RightLeftAngle", "3.3"},
                               {"DifferenceAngle", "10.0"},
                               {"SingleTimeIndex", "1"},
                               {"TimeIndex", "1"}})},
        {"interpolation",
         [](ParameterProfile& p) {
             InterpolateParameters b;
             b.Overwrite = 1;
             // The plane index and the contrast are set to show that neither is stored.
             b.FirstIndex = 4;
             (void)b.SetContrastLast(2, 0.75);
             SaveParameters(b, p);
         },
         "InterpolateCB",
         {{"Overwrite", "1"}, {"IgnoreOutside", "0"}}},
        {"slice extraction",
         [](ParameterProfile& p) {
             GalleryExtractParameters b;
             b.EveryNthZ = 3;
             // The interval between slices is stored, the current slice is not.
             b.CurrentZ = 9;
             SaveParameters(b, p);
         },
         "GalleryExtract",
         {{"EveryNthZ", "3"},
          {"EveryNthTime", "1"},
          {"Force8Bit", "0"},
          {"ForceCurrentTime", "1"},
          {"ForceCurrentZ", "1"}}},
        {"channel shift",
         [](ParameterProfile& p) {
             ChannelShiftParameters b;
             b.ShiftX = -4;
             // Written straight into the array, since the setter would change the count. The count
             // of 3 set below then decides that flags 0 to 2 are stored.
             b.UseChannel[1] = 1;
             b.UseChannel[3] = 1; // beyond the count: not stored
             b.NumberChannels = 3;
             SaveParameters(b, p);
         },
         "PixelShift",
         {{"ShiftX", "-4"},
          {"ShiftY", "0"},
          {"NumberChannels", "3"},
          {"UseChannel0", "0"},
          {"UseChannel1", "1"},
          {"UseChannel2", "0"}}},
    };
    for (const SavedKeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoggingProfile profile;
        c.save(profile);
        std::vector<ProfileWrite> expected;
        for (const auto& [key, text] : c.expected)
            expected.push_back({c.section, key, text});
        // The log must match as a whole, so a missing, extra or misplaced write fails the case.
        EXPECT_EQ(profile.Writes(), expected);
    }
}

TEST(ParameterPersistence, FilterSavesTheUserKernelRowByRowThenItsSettingsThenTheModeCode) {
    FilterParameters filter;
    // Row and column can be told apart in the value: row 2, column 3 holds 20 + 3 - 20 = 3 and is
    // expected under Coeff_2_3.
    for (std::int32_t r = 0; r < kKernelSide; ++r)
        for (std::int32_t c = 0; c < kKernelSide; ++c)
            filter.UserKernel[r][c] = 10 * r + c - 20;
    // The height keeps its initial value and no write is expected for it.
    filter.KernelSizeX = 5;
    filter.FilterKernelKind = kKernelMedian;
    filter.FileKernel[0][0] = 77; // not stored
    LoggingProfile profile;
    SaveParameters(filter, profile);

    std::vector<ProfileWrite> expected;
    for (std::int32_t r = 0; r < kKernelSide; ++r)
        for (std::int32_t c = 0; c < kKernelSide; ++c)
            expected.push_back({"Filter", "Coeff_" + std::to_string(r) + "_" + std::to_string(c),
                                std::to_string(10 * r + c - 20)});
    for (const auto& [key, text] :
         std::vector<std::pair<std::string, std::string>>{{"KernelSizeX", "5"},
                                                          {"Factor", "1"},
                                                          {"Divisor", "1"},
                                                          {"Offset", "0"},
                                                          {"Subtract", "0"},
                                                          {"SharpnessDivisor", "1"},
                                                          {"Mode", "3"}})
        expected.push_back({"Filter", key, text});
    EXPECT_EQ(profile.Writes(), expected);
}

TEST(ParameterPersistence, FilterKindsWithoutAModeCodeLeaveTheStoredModeAsItWas) {
    const struct {
        std::int32_t kind;
        const char* stored;
    } cases[] = {{kKernelUser, "0"},
                 {kKernelLowpass, "1"},
                 {kKernelSharpness, "2"},
                 {kKernelMedian, "3"},
                 {kKernelFile, "2"},
                 {kKernelBoxMean, "2"},
                 {-1, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        LoggingProfile profile;
        // The stored 2 is what kinds without a code must leave behind. The other kinds replace it
        // with their own code, which for kKernelSharpness happens to be 2 again.
        profile.Put("Filter", "Mode", "2");
        FilterParameters filter;
        filter.FilterKernelKind = c.kind;
        SaveParameters(filter, profile);
        EXPECT_EQ(profile.Stored("Filter", "Mode"), c.stored);
    }
}

// Y is also the default axis, so skipping the write as needless would leave the 2 of the earlier Z
// in the profile, and the next load would turn about the wrong axis.
TEST(ParameterPersistence, SavingTheYAxisWritesOne) {
    LoggingProfile profile;
    ProjectionParameters projection;
    projection.TurningAxis = 'Z';
    SaveParameters(projection, profile);
    EXPECT_EQ(profile.Stored("Projection", "TurningAxis"), "2");
    projection.TurningAxis = 'Y';
    SaveParameters(projection, profile);
    EXPECT_EQ(profile.Stored("Projection", "TurningAxis"), "1");
}

TEST(ParameterPersistence, SetTypeClampsAndWritesTheTypeAtOnce) {
    LoggingProfile profile;
    RatioParameters ratio;
    // 7 is clamped to 2, the last formula, before it is kept and written, so block and profile
    // agree.
    ratio.SetType(7, profile);
    EXPECT_EQ(ratio.Type, 2);
    // Exactly one write: changing the type does not save the coefficients.
    EXPECT_EQ(profile.Writes(), (std::vector<ProfileWrite>{{"Ratio", "Type", "2"}}));
    ratio.SetType(-3, profile);
    EXPECT_EQ(ratio.Type, 0);
    EXPECT_EQ(profile.Stored("Ratio", "Type"), "0");
}

// --- Save, then load --------------------------------------------------------------------------

TEST(ParameterPersistence, EveryStoredFieldOfEveryBlockSurvivesSaveThenLoad) {
    LoggingProfile profile;
    const EveryBlock saved = blocksAwayFromDefaults();
    saved.Save(profile);
    // A separate block receives the values, so nothing can survive by simply staying in memory.
    EveryBlock loaded;
    loaded.Load(profile);
    // Exact equality works because no saved value has more decimals than its key stores. A new
    // value in blocksAwayFromDefaults() must keep to that, or rounding would make these checks
    // fail.
    EXPECT_EQ(loaded.ratio, saved.ratio);
    EXPECT_EQ(loaded.arithmetic, saved.arithmetic);
    EXPECT_EQ(loaded.filter, saved.filter);
    EXPECT_EQ(loaded.projection, saved.projection);
    EXPECT_EQ(loaded.depthCoding, saved.depthCoding);
    EXPECT_EQ(loaded.stereo, saved.stereo);
    EXPECT_EQ(loaded.interpolate, saved.interpolate);
    EXPECT_EQ(loaded.galleryExtract, saved.galleryExtract);
    EXPECT_EQ(loaded.channelShift, saved.channelShift);
    // Each block's values differ from the defaults, so none of the above passed by loading those.
    const EveryBlock defaults;
    const auto savedBlocks = saved.WithTables();
    const auto defaultBlocks = defaults.WithTables();
    // Both lists come from WithTables() and so have the same order, which lets one index pair a
    // saved block with its default counterpart.
    for (std::size_t i = 0; i < savedBlocks.size(); ++i) {
        const ParameterTable& table = *savedBlocks[i].first;
        bool differs = false;
        // One differing field is enough for a table; once it is found, the || skips the remaining
        // comparisons.
        for (const KeyGroup& group : table.groups)
            for (const StoredKey& key : group.keys)
                differs = differs ||
                          StoredFieldValue(savedBlocks[i].second, group.baseOffset, key, 0) !=
                              StoredFieldValue(defaultBlocks[i].second, group.baseOffset, key, 0);
        EXPECT_TRUE(differs) << table.name;
    }
}

TEST(ParameterPersistence, LoadingResetsFieldsThatAreNotStored) {
    LoggingProfile profile;
    // The profile is empty, so the fields changed below, which have no key, can return to their
    // initial values only if loading resets the whole block.
    FilterParameters filter;
    filter.Channel = 5;
    filter.FileKernel[3][3] = 8;
    filter.KernelName[0] = 'k';
    filter.FilterOrientation = 1;
    LoadParameters(filter, profile);
    EXPECT_EQ(filter, FilterParameters{});
    InterpolateParameters interpolate;
    (void)interpolate.SetBrightnessFirst(0, 0.9);
    interpolate.LastIndex = 3;
    LoadParameters(interpolate, profile);
    EXPECT_EQ(interpolate, InterpolateParameters{});
}

// --- The two brightness values of the depth coding ------------------------------------------

TEST(ParameterPersistence, DepthCodingKeepsItsBrightnessApartFromTheHeads) {
    LoggingProfile profile;
    DepthCodingParameters saved;
    saved.DepthBrightness = 0.3;
    // Above 1.0, the highest depth brightness, so neither value could pass for the other if the
    // two keys were mixed up.
    saved.Transparency.Brightness = 4.0;
    SaveParameters(saved, profile);
    EXPECT_EQ(profile.Stored("DepthCoding", "DepthBrightness"), "0.300");
    EXPECT_EQ(profile.Stored("DepthCoding", "Brightness"), "4.000");
    DepthCodingParameters loaded;
    LoadParameters(loaded, profile);
    EXPECT_EQ(loaded.DepthBrightness, 0.3);
    EXPECT_EQ(loaded.Transparency.Brightness, 4.0);
}

// Without a usable DepthBrightness the value under Brightness serves both fields, each with its
// own range: 3 gives a depth of 1.0 and a head of 3.0, while 0.1 gives 0.1 and 0.2. Junk counts as
// missing, so 0.6 is used instead, but 7 is a number and is clamped to 1.0 without falling back.
// If Brightness is unreadable too, the defaults are 0.0 and 1.0.
TEST(ParameterPersistence, DepthBrightnessFallsBackToTheSharedKeyClampedToOne) {
    const struct {
        const char* brightness;      // the one key a profile written before holds
        const char* depthBrightness; // null: missing
        double depth;
        double head;
    } cases[] = {
        {"0.8", nullptr, 0.8, 0.8}, {"3", nullptr, 1.0, 3.0}, {"0.1", nullptr, 0.1, 0.2},
        {"abc", nullptr, 0.0, 1.0}, {"3", "0.25", 0.25, 3.0}, {"3", "7", 1.0, 3.0},
        {"0.6", "junk", 0.6, 0.6},
    };
    for (const auto& c : cases) {
        // The null must be replaced before it is appended, as a std::string cannot be extended
        // from a null pointer.
        SCOPED_TRACE(std::string(c.brightness) + " / " +
                     (c.depthBrightness ? c.depthBrightness : "-"));
        LoggingProfile profile;
        profile.Put("DepthCoding", "Brightness", c.brightness);
        // Leaving the key out is a different case from storing an empty text, hence the null in
        // the table.
        if (c.depthBrightness)
            profile.Put("DepthCoding", "DepthBrightness", c.depthBrightness);
        DepthCodingParameters loaded;
        LoadParameters(loaded, profile);
        EXPECT_EQ(loaded.DepthBrightness, c.depth);
        EXPECT_EQ(loaded.Transparency.Brightness, c.head);
    }
}

} // namespace
} // namespace ostra
