// The Carrier Definition dialog's checks and its work on a scripted method database: the range
// checks before the size checks, the size limits of 120 mm across and 80 mm down, loading the
// default grid for a new carrier, and storing, overwriting and deleting carriers.
#include <correlation-module/carrier_definition.h>

#include <correlation-module/tests/fake_method_database.h>

#include <gtest/gtest.h>

#include <string>

namespace fluctor {
namespace {

using Carrier = ostra::IOleFcsSampleCarrier;
using Parameters = ostra::IOleFcsMeasureParameters;
using platform::Variant;

// The texts are in the order columns, column distance, rows, row distance, just as they are typed,
// with distances in millimetres.
struct SizeCase {
    CarrierDefinitionTexts texts;
    int control; // 0: accepted
    std::string message;
};

// Every row holds the first complaint expected for its texts. Parsing comes first, then the range
// of the number, and only then the product of number and distance, which is reported at the
// distance field and not at the count.
TEST(CarrierDefinitionChecks, RangesComeBeforeSizesAndSizesNameTheirLimit) {
    // The limits themselves are allowed: 12 * 10 = 120 and 8 * 10 = 80 pass, 13 * 10 = 130 and 9 *
    // 10 = 90 do not. The product takes the full count, not the gaps between chambers. "nan" and
    // "2x" are refused as text. 4294967297 is 2^32 + 1, which would wrap to a valid 1 in 32 bits,
    // so it has to be caught as out of range.
    const SizeCase cases[] = {
        {{"12", "10", "1", "10"}, 0, ""},
        {{"13", "10", "1", "10"},
         kCarrierColumnDistanceId,
         "The product of number and distance exceeds the maximum (120 mm)."},
        {{"1", "10", "8", "10"}, 0, ""},
        {{"1", "10", "9", "10"},
         kCarrierRowDistanceId,
         "The product of number and distance exceeds the maximum (80 mm)."},
        // 49 columns at 10 mm exceed both the range and the width: the range speaks first.
        {{"49", "10", "1", "10"}, kCarrierColumnsId, "Please enter an integer between 1 and 48."},
        {{"1", "0", "1", "10"},
         kCarrierColumnDistanceId,
         "Please enter a number between 0.001 and 100."},
        {{"1", "10", "33", "1"}, kCarrierRowsId, "Please enter an integer between 1 and 32."},
        {{"1", "10", "1", "nan"}, kCarrierRowDistanceId, "Please enter a number."},
        {{" 2x", "10", "1", "10"}, kCarrierColumnsId, "Please enter an integer."},
        {{"4294967297", "10", "1", "10"},
         kCarrierColumnsId,
         "Please enter an integer between 1 and 48."},
    };
    for (const auto& c : cases) {
        CarrierDefinition definition;
        const auto error = ReadCarrierDefinition(c.texts, definition);
        // Without the texts in the trace, a failure would not tell which row of the table it came
        // from.
        SCOPED_TRACE(c.texts.columns + " x " + c.texts.columnDistance + ", " + c.texts.rows +
                     " x " + c.texts.rowDistance);
        if (c.control == 0) {
            EXPECT_FALSE(error) << error->message;
        } else {
            // Ends the test when no error came back, before the error is dereferenced below.
            ASSERT_TRUE(error);
            EXPECT_EQ(error->controlId, c.control);
            EXPECT_EQ(error->message, c.message);
        }
    }
    CarrierDefinition read;
    // An empty result means success, and only then is the definition looked at.
    ASSERT_FALSE(ReadCarrierDefinition({"12", "9.5", "8", "2.25"}, read));
    // Comparing exactly is fine here because 9.5 and 2.25 have exact binary forms.
    EXPECT_EQ(read, (CarrierDefinition{12, 9.5, 8, 2.25}));
}

// Each test starts with its own database without carriers. The server reference is taken from it
// and so is declared second.
class CarrierDefinitionStore : public ::testing::Test {
protected:
    test_support::FakeMethodDatabase m_fake;
    CFcsDataServer& m_server = *m_fake.server;
};

TEST_F(CarrierDefinitionStore, NewShowsTheDefaultGridAndAStoredOneItsMillimetres) {
    // The entry for a new carrier is recognised despite its leading blank, and gives one chamber
    // with 10 mm distances instead of a lookup.
    EXPECT_EQ(LoadCarrierDefinition(m_server, " (new)"), (CarrierDefinition{1, 10.0, 1, 10.0}));
    auto plate = m_fake.AddCarrier("Plate 96");
    plate->Set(Carrier::Columns.id, Variant(std::int32_t{12}));
    plate->Set(Carrier::Rows.id, Variant(std::int32_t{8}));
    // The database holds metres and the dialog shows millimetres: 0.009 becomes 9 and 0.0045
    // becomes 4.5.
    plate->Set(Carrier::ColumnGap.id, Variant(0.009));
    plate->Set(Carrier::RowGap.id, Variant(0.0045));
    // The lookup ignores case, as the stored name begins with a capital.
    const CarrierDefinition loaded = LoadCarrierDefinition(m_server, "plate 96");
    EXPECT_EQ(loaded.columns, 12);
    EXPECT_EQ(loaded.rows, 8);
    EXPECT_DOUBLE_EQ(loaded.columnDistanceMm, 9.0);
    EXPECT_DOUBLE_EQ(loaded.rowDistanceMm, 4.5);
}

TEST_F(CarrierDefinitionStore, OverwritingResetsTheReferenceAndThePositions) {
    auto plate = m_fake.AddCarrier("Plate");
    // An orientation and a number of positions from the old grid, which would be wrong for a new
    // one.
    plate->Set(Carrier::ReferencePositionX.id, Variant(0.012));
    plate->Set(Carrier::ReferencePositionY.id, Variant(0.004));
    plate->Set(Carrier::NumberSamplePositions.id, Variant(std::int32_t{5}));

    // Overwriting changes the existing object, so plate still sees the new values and the number
    // of carriers stays at one.
    EXPECT_EQ(StoreCarrierDefinition(m_server, "Plate", {4, 20.0, 2, 30.0}), StoreOutcome::Changed);
    EXPECT_EQ(m_fake.carriers.size(), 1u);
    // A reference of -1 on both axes is what the carrier map takes as not orientated, so the
    // carrier has to be orientated again after its grid changes. The fallback of 0 cannot be
    // mistaken for it.
    EXPECT_DOUBLE_EQ(plate->Value(Carrier::ReferencePositionX.id).toR8().valueOr(0), -1.0);
    EXPECT_DOUBLE_EQ(plate->Value(Carrier::ReferencePositionY.id).toR8().valueOr(0), -1.0);
    EXPECT_EQ(plate->Value(Carrier::NumberSamplePositions.id).toI4().valueOr(0), -1);
    // Written back in metres: 20 mm is stored as 0.02.
    EXPECT_DOUBLE_EQ(plate->Value(Carrier::ColumnGap.id).toR8().valueOr(0), 0.02);
    EXPECT_DOUBLE_EQ(plate->Value(Carrier::RowGap.id).toR8().valueOr(0), 0.03);
    EXPECT_EQ(plate->Value(Carrier::Columns.id).toI4().valueOr(0), 4);
}

TEST_F(CarrierDefinitionStore, AddingNamesTheNewCarrierAndAFailedAddStoresNothing) {
    m_fake.refuseAdds = true;
    // A refused add is reported as its own outcome and leaves no half-filled carrier in the list.
    EXPECT_EQ(StoreCarrierDefinition(m_server, "Slide", {}), StoreOutcome::Failed);
    EXPECT_TRUE(m_fake.carriers.empty());
    m_fake.refuseAdds = false;
    EXPECT_EQ(StoreCarrierDefinition(m_server, "Slide", {3, 10, 1, 10}), StoreOutcome::Added);
    ASSERT_EQ(m_fake.carriers.size(), 1u);
    EXPECT_EQ(m_fake.carriers[0]->Value(Carrier::Name.id).toString().valueOr(""), "Slide");
    EXPECT_EQ(m_fake.carriers[0]->Value(Carrier::Columns.id).toI4().valueOr(0), 3);
}

TEST_F(CarrierDefinitionStore, SaveNamesAreTrimmedRefusedWhenEmptyAndAskBeforeOverwriting) {
    m_fake.AddCarrier("Chamber Slide");
    // Blanks alone are trimmed to nothing, and so count as no name.
    const auto empty = CheckCarrierSaveName(m_server, "   ");
    EXPECT_EQ(empty.kind, SaveNameCheck::Refused);
    EXPECT_EQ(empty.message, "No sample carrier name specified!");
    EXPECT_EQ(CheckCarrierSaveName(m_server, " (new) ").kind, SaveNameCheck::Refused);

    const auto existing = CheckCarrierSaveName(m_server, " chamber slide ");
    EXPECT_EQ(existing.kind, SaveNameCheck::AskOverwrite);
    // The question shows the stored spelling, whereas the name handed back is the typed one after
    // trimming.
    EXPECT_EQ(existing.message, "Overwrite sample carrier ?\n\nChamber Slide");
    EXPECT_EQ(existing.name, "chamber slide");

    const auto fresh = CheckCarrierSaveName(m_server, "  Dish  ");
    EXPECT_EQ(fresh.kind, SaveNameCheck::Accepted);
    EXPECT_EQ(fresh.name, "Dish");
}

TEST_F(CarrierDefinitionStore, DeletingTheCurrentCarrierTakesItFromTheMeasurementParameters) {
    m_fake.AddCarrier("Dish");
    m_fake.AddCarrier("Slide");
    m_fake.currentCarrier->Set(Carrier::Name.id, Variant("Slide"));

    ASSERT_TRUE(FindCarrier(m_server, "Dish"));
    EXPECT_TRUE(DeleteFoundCarrier(m_server, "Dish"));
    // Another carrier is the current one, so the measurement parameters must not be touched.
    EXPECT_EQ(m_fake.current->CallsTo(Parameters::SetSampleCarrier.id), 0);

    // Deletion works on the carrier found last, and that one is gone by now, so the next has to be
    // found first.
    ASSERT_TRUE(FindCarrier(m_server, "Slide"));
    m_fake.refuseDeletes = true;
    EXPECT_FALSE(DeleteFoundCarrier(m_server, "Slide"));
    EXPECT_EQ(m_fake.carriers.size(), 1u);
    m_fake.refuseDeletes = false;
    // The second attempt needs no new find: a refused deletion keeps the found carrier.
    EXPECT_TRUE(DeleteFoundCarrier(m_server, "Slide"));
    // One call over both attempts.
    EXPECT_EQ(m_fake.current->CallsTo(Parameters::SetSampleCarrier.id), 1);
    EXPECT_TRUE(m_fake.carriers.empty());
}

} // namespace
} // namespace fluctor
