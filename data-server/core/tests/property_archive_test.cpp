// Tests of CPropertyArchive: the worked examples byte for byte in both forms, lookup and
// nesting rules, and clean failures on damaged input.
#include <data-server/core/property_archive.h>

#include <data-server/core/safe_string.h>

#include "property_archive_fuzz.h"
#include "text_table_fuzz.h"

#include <platform/base/cformat.h>
#include <platform/base/oledate.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Keeps NUL bytes, so the terminator at the end of a text buffer is part of the result and
// expected strings have to add it.
std::string asText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

CPropertyArchive storing(bool text) {
    CPropertyArchive archive;
    archive.SetStoring();
    archive.SetTextMode(text);
    return archive;
}

// Many callers pass a temporary string that is gone before the first read, so the archive has to
// hold its own copy of the bytes. A refused attach is recorded by EXPECT, since ASSERT cannot be
// used in a function that returns a value.
CPropertyArchive loading(bool text, const std::string& bytes) {
    CPropertyArchive archive;
    archive.SetLoading();
    archive.SetTextMode(text);
    EXPECT_TRUE(archive.AttachCopy(bytes.data(), bytes.size()));
    return archive;
}

// Lowest byte first whatever the host's byte order: 17 becomes 0x11, 0, 0, 0.
std::vector<std::uint8_t> words(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return bytes;
}

// ---- worked examples ----

void writeRenderProperties(CPropertyArchive& archive, CSafeString& name, double& ambient,
                           std::uint32_t& color) {
    // The exchange calls take references because the same call writes or fills the variable, so
    // even a constant id needs a variable. An ASSERT that fails in here leaves only this helper;
    // the caller goes on and then fails at its comparison of the bytes.
    std::uint32_t id = 0x10000;
    ASSERT_TRUE(archive.BeginBlock("Render properties", id));
    ASSERT_TRUE(archive.ExchangeString("Name", name));
    ASSERT_TRUE(archive.ExchangeDouble("LigthAmbient", ambient, 3, 1.0));
    ASSERT_TRUE(archive.ExchangeULong("LigthAmbientColor", color));
    ASSERT_TRUE(archive.EndBlock());
}

TEST(PropertyArchive, TextExampleIsWrittenByteForByteAndReadBackInAnyOrder) {
    CPropertyArchive out = storing(true);
    CSafeString name("Default");
    double ambient = 0.2;
    std::uint32_t color = 255;
    writeRenderProperties(out, name, ambient, color);
    // The block id is written in hexadecimal without a prefix, so 0x10000 appears as 10000. Lines
    // inside the block get one tab per open block, and 0.2 with 3 digits becomes 0.200.
    const std::string expected = "BEGIN Render properties 10000\r\n"
                                 "\tName = Default\r\n"
                                 "\tLigthAmbient = 0.200\r\n"
                                 "\tLigthAmbientColor = 255\r\n"
                                 "END\r\n";
    EXPECT_EQ(asText(out.GetBufferCopy()), expected + '\0');
    // The data size counts the NUL that closes the text.
    EXPECT_EQ(out.GetDataSize(), expected.size() + 1);

    // The input here comes without the closing NUL, which the reader does not need.
    CPropertyArchive in = loading(true, expected);
    std::uint32_t id = 0;
    CSafeString readName;
    double readAmbient = 0;
    std::uint32_t readColor = 0;
    ASSERT_TRUE(in.BeginBlock("Render properties", id));
    EXPECT_EQ(id, 0x10000u);
    // The last key is read first and the first key after it: within a block, the text form finds
    // keys by name and not by position.
    EXPECT_TRUE(in.ExchangeULong("LigthAmbientColor", readColor));
    EXPECT_TRUE(in.ExchangeString("Name", readName));
    EXPECT_TRUE(in.ExchangeDouble("LigthAmbient", readAmbient, 3, 1.0));
    EXPECT_TRUE(in.EndBlock());
    EXPECT_STREQ(readName, "Default");
    EXPECT_DOUBLE_EQ(readAmbient, 0.2);
    EXPECT_EQ(readColor, 255u);
}

TEST(PropertyArchive, TableExampleInBothForms) {
    double c0[] = {0.001, 0.002}, c1[] = {0.003, 0.004}, c2[] = {0.005, 0.006};
    // Each column gives its array, its number of decimals and its scale for the text form: 0.001
    // times 1000 with 6 decimals is written as 1.000000.
    const DoubleTableColumn columns[] = {{c0, 6, 1000}, {c1, 6, 1000}, {c2, 6, 1000}};

    CPropertyArchive text = storing(true);
    // Raises the depth by one without writing a BEGIN line, which is why the expected lines start
    // with a tab.
    ASSERT_TRUE(text.PushOpenBlocks(1));
    ASSERT_TRUE(text.ExchangeDoubleTable("SamplePositions", 3, 2, columns));
    // The header gives rows before columns, so a call with 3 columns and 2 rows writes "2 3". Each
    // line is one row, with a space and a tab after each cell, the last one included.
    const std::string expected = "\tSamplePositions = 2 3\r\n"
                                 "\t1.000000 \t3.000000 \t5.000000 \t\r\n"
                                 "\t2.000000 \t4.000000 \t6.000000 \t\r\n";
    EXPECT_EQ(asText(text.GetBufferCopy()), expected + '\0');

    CPropertyArchive binary = storing(false);
    ASSERT_TRUE(binary.ExchangeDoubleTable("SamplePositions", 3, 2, columns));
    // The binary record is its tag, the rows and the columns, then the values column after column.
    // They are stored as they are: the scale of 1000 plays no part in this form.
    std::vector<std::uint8_t> want = words({17, 2, 3});
    for (double v : {0.001, 0.002, 0.003, 0.004, 0.005, 0.006}) {
        std::uint8_t bytes[8];
        std::memcpy(bytes, &v, 8);
        want.insert(want.end(), bytes, bytes + 8);
    }
    EXPECT_EQ(binary.GetBufferCopy(), want);

    for (const bool textForm : {true, false}) {
        SCOPED_TRACE(textForm ? "text" : "binary");
        double r0[2] = {}, r1[2] = {}, r2[2] = {};
        const DoubleTableColumn read[] = {{r0, 6, 1000}, {r1, 6, 1000}, {r2, 6, 1000}};
        // No block is open while reading, yet the text lines begin with a tab: the indentation
        // does not matter to the reader.
        CPropertyArchive in =
            loading(textForm, textForm ? expected : std::string(want.begin(), want.end()));
        ASSERT_TRUE(in.ExchangeDoubleTable("SamplePositions", 3, 2, read));
        EXPECT_DOUBLE_EQ(r0[1], 0.002);
        EXPECT_DOUBLE_EQ(r1[0], 0.003);
        EXPECT_DOUBLE_EQ(r2[1], 0.006);
        CPropertyArchive wrongShape =
            loading(textForm, textForm ? expected : std::string(want.begin(), want.end()));
        // The arrays have room for 2 rows, so a call for 3 has to be refused on the counts in the
        // header, before a third row is stored.
        EXPECT_FALSE(wrongShape.ExchangeDoubleTable("SamplePositions", 3, 3, read));
    }
}

TEST(PropertyArchive, BinaryExampleIsWrittenByteForByte) {
    CPropertyArchive out = storing(false);
    std::uint32_t id = 0x10000;
    std::int32_t five = 5;
    ASSERT_TRUE(out.BeginBlock("ignored in the binary form", id));
    ASSERT_TRUE(out.ExchangeLong("Value", five));
    ASSERT_TRUE(out.EndBlock());
    // Four words of block header, then the long record. The header holds the tag 0x20, its own
    // size of 8, the id 0x10000 and the length 0x1C, which is 28 bytes: 16 for the header and 12
    // for the record. The record holds tag 4, size 4 and value 5. Neither the block name nor the
    // key is stored.
    const std::vector<std::uint8_t> expected = {0x20, 0, 0,    0, 0x08, 0, 0,    0, 0, 0,
                                                1,    0, 0x1C, 0, 0,    0, 0x04, 0, 0, 0,
                                                0x04, 0, 0,    0, 0x05, 0, 0,    0};
    EXPECT_EQ(out.GetBufferCopy(), expected);

    CPropertyArchive in = loading(false, std::string(expected.begin(), expected.end()));
    std::uint32_t readId = 0;
    std::int32_t value = 0;
    // A peek at the next record's tag moves nothing; at the end there is none.
    EXPECT_EQ(in.PeekRecordTag(), std::optional<std::uint32_t>(CPropertyArchive::kTagBlock));
    ASSERT_TRUE(in.BeginBlock(nullptr, readId));
    EXPECT_EQ(readId, 0x10000u);
    EXPECT_EQ(in.PeekRecordTag(), std::optional<std::uint32_t>(CPropertyArchive::kTagLong));
    ASSERT_TRUE(in.ExchangeLong("Value", value));
    EXPECT_EQ(value, 5);
    // The block is still open here, but its last record has been read and the data ends with it.
    EXPECT_EQ(in.PeekRecordTag(), std::nullopt);
    EXPECT_TRUE(in.EndBlock());
    EXPECT_EQ(out.PeekRecordTag(), std::nullopt) << "storing";
}

// ---- values ----

TEST(PropertyArchive, StringsInBothForms) {
    struct Case {
        const char* stored;
        const char* text;     // the line written in the text form (at depth 0)
        const char* readBack; // what the text form gives back
    };
    // The text form does not give back each string as it was. Line breaks are escaped and
    // restored, but blanks around the value are lost, and a backslash followed by r in the
    // original comes back as a carriage return.
    const Case cases[] = {
        {"", "S = \r\n", ""},
        {"two\r\nlines", "S = two\\r\\nlines\r\n", "two\r\nlines"},
        {"  padded  ", "S =   padded  \r\n", "padded"},
        {"a\\rb", "S = a\\rb\r\n", "a\rb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CSafeString value(c.stored);
        CPropertyArchive text = storing(true);
        ASSERT_TRUE(text.ExchangeString("S", value));
        EXPECT_EQ(asText(text.GetBufferCopy()), std::string(c.text) + '\0');
        CPropertyArchive in = loading(true, c.text);
        // Starts with other content, so the empty case proves that an empty value replaces what
        // was there.
        CSafeString read("old");
        ASSERT_TRUE(in.ExchangeString("S", read));
        EXPECT_STREQ(read, c.readBack);

        CPropertyArchive binary = storing(false);
        ASSERT_TRUE(binary.ExchangeString("S", value));
        CPropertyArchive binaryIn = loading(false, asText(binary.GetBufferCopy()));
        ASSERT_TRUE(binaryIn.ExchangeString("S", read));
        // The binary form gives back the exact string, including the padding and the backslash
        // that the text form changes.
        EXPECT_STREQ(read, c.stored);
    }
    CSafeString empty;
    CPropertyArchive binary = storing(false);
    ASSERT_TRUE(binary.ExchangeStringBinary(empty));
    // Tag 2, a length of 1 and a single NUL: the length counts the terminator, so an empty string
    // still has one byte.
    EXPECT_EQ(binary.GetBufferCopy(), (std::vector<std::uint8_t>{2, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(PropertyArchive, DoublesAreScaledInTheTextForm) {
    CPropertyArchive out = storing(true);
    double small = 0.0015, anything = 7.25;
    // The text holds the value times the scale, 0.0015 * 1000 = 1.500, and the unit after it.
    // Reading divides by the scale again, so both sides have to pass the same one; the read below
    // passes no unit and still gets past "um".
    ASSERT_TRUE(out.ExchangeDouble("Scaled", small, 3, 1000, "um"));
    // A scale of 0 writes 0.00 whatever the value, so the 7.25 cannot be recovered from the text.
    ASSERT_TRUE(out.ExchangeDouble("Zero", anything, 2, 0));
    const std::string text = asText(out.GetBufferCopy());
    EXPECT_EQ(text, std::string("Scaled = 1.500 um\r\nZero = 0.00\r\n") + '\0');

    CPropertyArchive in = loading(true, "Scaled = 1.500 um\r\nZero = 4.5\r\nExp = 1e-3\r\n");
    double value = 0;
    ASSERT_TRUE(in.ExchangeDouble("Scaled", value, 3, 1000));
    EXPECT_DOUBLE_EQ(value, 0.0015);
    ASSERT_TRUE(in.ExchangeDouble("Zero", value, 2, 0));
    EXPECT_DOUBLE_EQ(value, 4.5) << "a scale of 0 reads the number unscaled";
    ASSERT_TRUE(in.ExchangeDouble("Exp", value, 2));
    EXPECT_DOUBLE_EQ(value, 0.001);
}

TEST(PropertyArchive, TextNumbersAreWhatPrintfWrites) {
    // Keys and table cells alike, beside printf in the C locale.
    struct Case {
        double value;
        std::int32_t digits;
    };
    // Edge cases of number formatting: negative zero, an exact tie at 0.125, a negative digit
    // count, which printf treats as no precision and so writes 6 decimals, and values far longer
    // than usual, as 1e308 has 309 digits before its point and another case asks for 400 after it.
    const Case cases[] = {
        {0.1, 3},  {2.5e-7, 7},  {-0.0, 3},      {1e308, 7},   {0.125, 2},
        {2.5, -1}, {1.0 / 3, 0}, {1.0 / 3, 400}, {-1e-320, 5}, {123456789.987654321, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CPropertyArchive out = storing(true);
        double value = c.value, column[1] = {c.value};
        const DoubleTableColumn columns[1] = {{column, c.digits, 1.0}};
        ASSERT_TRUE(out.ExchangeDouble("Value", value, c.digits));
        ASSERT_TRUE(out.ExchangeDoubleTable("Table", 1, 1, columns));
        // The expected text comes from printf's own formatting at run time and not from literals,
        // so rounding is compared and not assumed. The star in the format takes an int, hence the
        // cast.
        const std::string printed = platform::formatC("%.*lf", int(c.digits), c.value);
        std::string expected = "Value = " + printed;
        expected += "\r\nTable = 1 1\r\n";
        expected += printed;
        expected += std::string(" \t\r\n") + '\0';
        EXPECT_EQ(asText(out.GetBufferCopy()), expected);
    }
    CPropertyArchive out = storing(true);
    // The ends of both 32-bit ranges: the lowest long has no positive counterpart in its type, and
    // the highest unsigned value does not fit a signed one.
    std::int32_t lowest = INT32_MIN;
    std::uint32_t highest = UINT32_MAX;
    ASSERT_TRUE(out.ExchangeLong("Lowest", lowest));
    ASSERT_TRUE(out.ExchangeULong("Highest", highest));
    EXPECT_EQ(asText(out.GetBufferCopy()),
              std::string("Lowest = -2147483648\r\nHighest = 4294967295\r\n") + '\0');
}

TEST(PropertyArchive, MissingOrUnreadableValues) {
    CPropertyArchive in = loading(true, "Word = abc\r\nBig = 99999999999\r\n");
    std::int32_t number = 42;
    std::uint32_t unsignedNumber = 42;
    double real = 4.2;
    EXPECT_FALSE(in.ExchangeLong("Missing", number));
    EXPECT_FALSE(in.ExchangeLong("Word", number));
    // 99999999999 does not fit 32 bits; the read fails and does not clamp the number.
    EXPECT_FALSE(in.ExchangeLong("Big", number));
    EXPECT_FALSE(in.ExchangeULong("Word", unsignedNumber));
    EXPECT_FALSE(in.ExchangeDouble("Missing", real, 2));
    // A failed read leaves the variable alone, so a caller can set a default before the call.
    EXPECT_EQ(number, 42);
    EXPECT_EQ(unsignedNumber, 42u);
    EXPECT_DOUBLE_EQ(real, 4.2);
    CSafeString text("old");
    // Strings differ from numbers: a missing key counts as success and empties the string, so a
    // default set before the call does not survive.
    EXPECT_TRUE(in.ExchangeString("Missing", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(in.ExchangeLongBinary(number)) << "binary-only in the text form";
}

TEST(PropertyArchive, DatesAsCalendarFields) {
    double date = platform::oleDateFromCalendar({2024, 3, 5, 14, 7, 9, 0});
    CPropertyArchive out = storing(true);
    ASSERT_TRUE(out.ExchangeDate("When", date));
    // A date outside the calendar is still stored, with -1 in each field, and such a line reads
    // back as 0.0.
    double outOfRange = 1e9;
    ASSERT_TRUE(out.ExchangeDate("Never", outOfRange));
    const std::string text = asText(out.GetBufferCopy());
    // The time comes first, then month, day and year, with no leading zeros: 5 March 2024 is
    // 3/5/2024.
    EXPECT_EQ(text, std::string("When = 14:7:9 3/5/2024\r\nNever = -1:-1:-1 -1/-1/-1\r\n") + '\0');

    CPropertyArchive in = loading(true, text.c_str());
    double read = 1;
    ASSERT_TRUE(in.ExchangeDate("When", read));
    // OLE dates count days, so 1e-9 is less than a tenth of a millisecond, far below the one
    // second the text can resolve.
    EXPECT_NEAR(read, date, 1e-9);
    ASSERT_TRUE(in.ExchangeDate("Never", read));
    EXPECT_EQ(read, 0.0);
    // The time lacks its seconds; an incomplete date is refused and not filled up.
    CPropertyArchive bad = loading(true, "When = 14:7 3/5/2024\r\n");
    EXPECT_FALSE(bad.ExchangeDate("When", read));
}

TEST(PropertyArchive, ReservedKeysAreSkippedOnlyInTheTextForm) {
    std::int32_t value = 3;
    CPropertyArchive text = storing(true);
    EXPECT_TRUE(text.ExchangeLong("Reserved", value));
    // The skipped key leaves the buffer wholly empty, without even the closing NUL.
    EXPECT_TRUE(text.GetBufferCopy().empty());
    CPropertyArchive binary = storing(false);
    EXPECT_TRUE(binary.ExchangeLong("Reserved", value));
    // Three words: tag, size and value. The binary form has to keep the record because its reader
    // goes by order and not by key.
    EXPECT_EQ(binary.GetBufferCopy().size(), 12u);
    CPropertyArchive in = loading(true, "Reserved = 9\r\n");
    // The skip reports success in reading too, and the 9 in the text does not reach the variable.
    EXPECT_TRUE(in.ExchangeLong("Reserved", value));
    EXPECT_EQ(value, 3);
}

TEST(PropertyArchive, LongTablesAndBlobs) {
    std::int32_t a[] = {1, -2, 3}, b[] = {40, 50, 60};
    std::int32_t* columns[] = {a, b};
    std::uint8_t blob[] = {9, 8, 7};
    for (const bool textForm : {true, false}) {
        SCOPED_TRACE(textForm ? "text" : "binary");
        CPropertyArchive out = storing(textForm);
        ASSERT_TRUE(out.ExchangeLongTable("T", 2, 3, columns));
        // Blobs exist in the binary form alone. The refused call adds nothing to the text, as the
        // comparison below shows.
        EXPECT_EQ(out.ExchangeBlob(blob, 3), !textForm);
        if (textForm) {
            EXPECT_EQ(asText(out.GetBufferCopy()),
                      std::string("T = 3 2\r\n1 \t40 \t\r\n-2 \t50 \t\r\n3 \t60 \t\r\n") + '\0');
        }
        CPropertyArchive in = loading(textForm, asText(out.GetBufferCopy()));
        std::int32_t ra[3] = {}, rb[3] = {};
        std::int32_t* read[] = {ra, rb};
        ASSERT_TRUE(in.ExchangeLongTable("T", 2, 3, read));
        EXPECT_EQ(ra[1], -2);
        EXPECT_EQ(rb[2], 60);
        if (!textForm) {
            std::uint8_t readBlob[3] = {};
            // A new archive stands at the table record, so asking for the blob first fails: binary
            // records have to be read in the order they were written.
            EXPECT_FALSE(loading(false, asText(out.GetBufferCopy())).ExchangeBlob(readBlob, 3))
                << "order matters";
            ASSERT_TRUE(in.ExchangeBlob(readBlob, 3));
            EXPECT_EQ(readBlob[2], 7);
        }
    }
    // The second row has one cell where the header promises two, which fails the whole table with
    // an error that names an offset.
    CPropertyArchive shortRow = loading(true, "T = 2 2\r\n1 \t2\r\n3\r\n");
    std::int32_t ra[2] = {}, rb[2] = {};
    std::int32_t* read[] = {ra, rb};
    EXPECT_FALSE(shortRow.ExchangeLongTable("T", 2, 2, read));
    EXPECT_NE(shortRow.GetLastError().find("offset"), std::string::npos);
    std::int32_t* missingColumn[] = {ra, nullptr};
    EXPECT_FALSE(storing(true).ExchangeLongTable("T", 2, 2, missingColumn));
}

// A table without rows may come without arrays, and one without columns still counts its
// rows; both store and load back in both forms, last in the archive too.
TEST(PropertyArchive, TablesWithoutRowsOrColumnsStoreAndLoadBack) {
    struct Shape {
        std::int32_t columns;
        std::int32_t rows;
    };
    for (const bool textForm : {true, false}) {
        for (const Shape shape : {Shape{2, 0}, Shape{0, 3}, Shape{0, 0}}) {
            SCOPED_TRACE(std::string(textForm ? "text, " : "binary, ") +
                         std::to_string(shape.columns) + " columns, " + std::to_string(shape.rows) +
                         " rows");
            // One null pointer per column, so the shape without columns passes an empty list and
            // the shape of 2 columns without rows passes two nulls.
            const std::vector<std::int32_t*> longs(static_cast<std::size_t>(shape.columns),
                                                   nullptr);
            const std::vector<DoubleTableColumn> doubles(static_cast<std::size_t>(shape.columns),
                                                         DoubleTableColumn{nullptr, 6, 1.0});
            CPropertyArchive out = storing(textForm);
            std::int32_t before = 7;
            // A value ahead of the tables shows that they leave their surroundings intact; the
            // long table is the last thing stored, so loading it runs right up to the end of the
            // data.
            ASSERT_TRUE(out.ExchangeLong("Before", before));
            ASSERT_TRUE(out.ExchangeDoubleTable("Doubles", shape.columns, shape.rows, doubles));
            ASSERT_TRUE(out.ExchangeLongTable("Longs", shape.columns, shape.rows, longs));
            CPropertyArchive in = loading(textForm, asText(out.GetBufferCopy()));
            before = 0;
            ASSERT_TRUE(in.ExchangeLong("Before", before));
            EXPECT_EQ(before, 7);
            EXPECT_TRUE(in.ExchangeDoubleTable("Doubles", shape.columns, shape.rows, doubles))
                << in.GetLastError();
            EXPECT_TRUE(in.ExchangeLongTable("Longs", shape.columns, shape.rows, longs))
                << in.GetLastError();
        }
    }
    // Every shape the fuzz entry can ask for, at the top level and inside a block.
    for (std::uint8_t head = 0; head < 8; ++head) {
        for (std::uint8_t rows = 0; rows < 4; ++rows) {
            // Two shape bytes and 12 values, enough for the largest table of 3 by 3. 0x80 and 0x7F
            // are read as signed bytes, -128 and 127.
            const std::uint8_t input[] = {head, rows, 1, 0x80, 0x7F, 3, 4, 5, 6, 7, 8, 9, 10, 11};
            EXPECT_EQ(fuzzing::RoundTripPropertyTables(input, sizeof input), "");
        }
    }
    // With rows, every column needs its array in either form.
    std::int32_t values[2] = {1, 2};
    std::int32_t* oneMissing[] = {values, nullptr};
    EXPECT_FALSE(storing(false).ExchangeLongTable("T", 2, 2, oneMissing));
}

// ---- blocks and lookup ----

const char* const kNested = "BEGIN Outer 1\r\n"
                            "\tFirst = 1\r\n"
                            "\tBEGIN Inner 2\r\n"
                            "\t\tFirst = 10\r\n"
                            "\t\tSecond = 20\r\n"
                            "\tEND\r\n"
                            "\tSecond = 2\r\n"
                            "\tBEGIN Inner 3\r\n"
                            "\t\tThird = 30\r\n"
                            "\tEND\r\n"
                            "\tThird = 3\r\n"
                            "END\r\n";

TEST(PropertyArchive, KeysOfNestedBlocksAreInvisible) {
    CPropertyArchive in = loading(true, kNested);
    std::uint32_t id = 0;
    std::int32_t value = 0;
    ASSERT_TRUE(in.BeginBlock("Outer", id));
    // The search steps over the first Inner block, which has a key of the same name.
    EXPECT_TRUE(in.ExchangeLong("Second", value));
    EXPECT_EQ(value, 2) << "not the 20 of the nested block";
    EXPECT_TRUE(in.ExchangeLong("Third", value));
    EXPECT_EQ(value, 3);

    // Reading Third, which stands behind both Inner blocks, did not move the block cursor: the
    // next block is still the first Inner, with id 2.
    ASSERT_TRUE(in.BeginBlock("Inner", id));
    EXPECT_EQ(id, 2u);
    EXPECT_TRUE(in.ExchangeLong("First", value));
    EXPECT_EQ(value, 10);
    // Neither the Third of the second Inner nor the one of Outer is visible from the first Inner.
    EXPECT_FALSE(in.ExchangeLong("Third", value)) << "the block ends before";
    ASSERT_TRUE(in.EndBlock());
    ASSERT_TRUE(in.BeginBlock("Inner", id));
    EXPECT_EQ(id, 3u);
    ASSERT_TRUE(in.EndBlock());

    EXPECT_FALSE(in.ExchangeLong("First", value)) << "it stands before the first nested block";
    // Second stands between the two nested blocks and is still found after both have been left.
    EXPECT_TRUE(in.ExchangeLong("Second", value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(in.ExchangeLong("Third", value));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(in.EndBlock());
    EXPECT_FALSE(in.EndBlock()) << "no block open";
    // A null name accepts a block of any name, so this fails because there is none left and not
    // because of a mismatch.
    EXPECT_FALSE(in.BeginBlock(nullptr, id)) << "no block follows the last one";
}

TEST(PropertyArchive, KeysAndBlocksAroundATableReadInAnyOrderOnceItsRowsAreRead) {
    // The searches pass over rows already read: what lies before and behind them is found all
    // the same, in the block it belongs to.
    const std::string text = "BEGIN Curve 1\r\n"
                             "\tLate = 7\r\n"
                             "\tValues = 3 2\r\n"
                             "\t\t1.5 \t2 \t\r\n"
                             "\r\n"
                             "\t\t-3 \t4e1 \t\r\n"
                             "\t\t5 \t6 \t\r\n"
                             "\tBEGIN Fit 2\r\n"
                             "\t\tWidth = 2.5\r\n"
                             "\tEND\r\n"
                             "\tEarly = 1\r\n"
                             "END\r\n"
                             "After = 9\r\n";
    CPropertyArchive in = loading(true, text);
    std::uint32_t id = 0;
    double x[3] = {}, y[3] = {}, width = 0;
    const DoubleTableColumn columns[2] = {{x, 3, 1.0}, {y, 3, 1.0}};
    std::int32_t early = 0, late = 0, after = 0;
    ASSERT_TRUE(in.BeginBlock("Curve", id));
    // The header "3 2" means 3 rows of 2 columns. The blank line between the first two rows is not
    // counted as a row, and 4e1 is read as 40.
    ASSERT_TRUE(in.ExchangeDoubleTable("Values", 2, 3, columns)) << in.GetLastError();
    EXPECT_EQ(std::vector<double>(x, x + 3), (std::vector<double>{1.5, -3, 5}));
    EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{2, 40, 6}));
    ASSERT_TRUE(in.BeginBlock("Fit", id));
    EXPECT_TRUE(in.ExchangeDouble("Width", width, 3));
    EXPECT_FALSE(in.ExchangeLong("Early", early)) << "not inside the nested block";
    ASSERT_TRUE(in.EndBlock());
    // Early stands behind the nested block and Late before the table, yet both are found from
    // here.
    EXPECT_TRUE(in.ExchangeLong("Early", early));
    EXPECT_TRUE(in.ExchangeLong("Late", late));
    EXPECT_FALSE(in.ExchangeLong("After", after)) << "behind the block's end";
    ASSERT_TRUE(in.EndBlock());
    // Once the block is closed, the search goes on at the top level and finds the key behind END.
    EXPECT_TRUE(in.ExchangeLong("After", after));
    EXPECT_EQ(width, 2.5);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 7);
    EXPECT_EQ(after, 9);
}

TEST(PropertyArchive, AskingForABlockThatIsNotNextMovesNothing) {
    CPropertyArchive in = loading(true, kNested);
    std::uint32_t id = 7;
    std::int32_t value = 0;
    ASSERT_TRUE(in.BeginBlock("Outer", id));
    EXPECT_FALSE(in.BeginBlock("Elsewhere", id));
    // The 1 comes from opening Outer; the failed request for another name did not touch the id.
    EXPECT_EQ(id, 1u);
    EXPECT_TRUE(in.ExchangeLong("First", value)) << "the position stayed";
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(in.BeginBlock("Inner", id)) << "the block cursor stayed";
    EXPECT_EQ(id, 2u);
}

TEST(PropertyArchive, BinaryBlocksSkipWhatIsNotRead) {
    CPropertyArchive out = storing(false);
    std::uint32_t id = 4;
    std::int32_t one = 1, two = 2, after = 99;
    double real = 2.5;
    ASSERT_TRUE(out.BeginBlock(nullptr, id));
    ASSERT_TRUE(out.ExchangeLong("a", one));
    ASSERT_TRUE(out.ExchangeDouble("b", real, 2));
    ASSERT_TRUE(out.ExchangeLong("c", two));
    ASSERT_TRUE(out.EndBlock());
    ASSERT_TRUE(out.ExchangeLong("after", after));

    CPropertyArchive in = loading(false, asText(out.GetBufferCopy()));
    std::int32_t value = 0;
    ASSERT_TRUE(in.BeginBlock(nullptr, id));
    ASSERT_TRUE(in.ExchangeLong("a", value));
    // b and c are still unread. The length in the block header lets EndBlock go to the end of the
    // block, so the next read finds the record after it and returns 99, not the 2 of c.
    ASSERT_TRUE(in.EndBlock());
    ASSERT_TRUE(in.ExchangeLong("after", value));
    EXPECT_EQ(value, 99);

    // A block's length is known when it is closed, so a buffer taken before EndBlock holds a block
    // without a valid length, and reading refuses to enter it.
    CPropertyArchive unclosed = storing(false);
    ASSERT_TRUE(unclosed.BeginBlock(nullptr, id));
    CPropertyArchive openIn = loading(false, asText(unclosed.GetBufferCopy()));
    EXPECT_FALSE(openIn.BeginBlock(nullptr, id));
    EXPECT_NE(openIn.GetLastError().find("never closed"), std::string::npos);
    // Setting a depth without a block works in the text form alone, and a negative count is
    // refused there too.
    EXPECT_FALSE(storing(false).PushOpenBlocks(1));
    EXPECT_FALSE(storing(true).PushOpenBlocks(-1));
}

TEST(PropertyArchive, EmptyArchivesAndReuse) {
    CPropertyArchive archive = storing(true);
    EXPECT_TRUE(archive.GetBufferCopy().empty());
    std::size_t size = 5;
    // With nothing stored the copy fails, but the size is still set to 0 and the old 5 is gone.
    EXPECT_FALSE(archive.CopyBufferTo(nullptr, size));
    EXPECT_EQ(size, 0u);
    std::int32_t value = 12;
    ASSERT_TRUE(archive.ExchangeLong("V", value));
    // A call without a target gives the needed size, and a second call fills the area. The size
    // includes the closing NUL, here 8 characters and 1, so the area can be compared as a C
    // string.
    ASSERT_TRUE(archive.CopyBufferTo(nullptr, size));
    std::vector<char> area(size);
    ASSERT_TRUE(archive.CopyBufferTo(area.data(), size));
    EXPECT_STREQ(area.data(), "V = 12\r\n");

    archive.SetLoading(); // what was written is read back
    value = 0;
    ASSERT_TRUE(archive.ExchangeLong("V", value));
    EXPECT_EQ(value, 12);
    archive.SetStoring(); // and overwritten from the start
    ASSERT_TRUE(archive.ExchangeLong("W", value));
    EXPECT_EQ(asText(archive.GetBufferCopy()), std::string("W = 12\r\n") + '\0');
}

// ---- damaged input ----

TEST(PropertyArchive, DamagedBinaryInputFailsCleanlyNamingTheOffset) {
    // The binary example: block header at 0, long record at 16.
    const std::vector<std::uint8_t> good = {0x20, 0, 0,    0, 0x08, 0, 0,    0, 0, 0,
                                            1,    0, 0x1C, 0, 0,    0, 0x04, 0, 0, 0,
                                            0x04, 0, 0,    0, 0x05, 0, 0,    0};
    // Each case overwrites the bytes at an offset in a fresh copy of the good example, so the
    // cases do not affect one another.
    struct Damage {
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        // Damage within the first 16 bytes hits the block header and stops BeginBlock; damage from
        // 16 on lets the block open and makes the long record fail.
        bool blockEntered;
        const char* errorOffset;
    };
    // The block length at 12 is 28 in the good data: 0x100 claims 256 bytes, more than there are,
    // and 4 is less than the 16 of the header itself.
    const Damage cases[] = {
        {0, {0x21}, false, "offset 0"},                    // wrong tag
        {4, {0x09}, false, "offset 0"},                    // header size not 8
        {12, {0xFF, 0xFF, 0xFF, 0xFF}, false, "offset 0"}, // never closed
        {12, {0x00, 0x01, 0, 0}, false, "offset 0"},       // longer than the data
        {12, {0x04, 0, 0, 0}, false, "offset 0"},          // shorter than its header
        {16, {0x05}, true, "offset 16"},                   // long record with a double's tag
        {20, {0x08}, true, "offset 16"},                   // long record of size 8
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.offset);
        std::vector<std::uint8_t> bytes = good;
        std::copy(d.bytes.begin(), d.bytes.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(d.offset));
        CPropertyArchive in = loading(false, std::string(bytes.begin(), bytes.end()));
        std::uint32_t id = 0;
        std::int32_t value = 0;
        const bool entered = in.BeginBlock(nullptr, id);
        EXPECT_EQ(entered, d.blockEntered);
        if (entered) {
            EXPECT_FALSE(in.ExchangeLong("v", value));
        }
        // Errors name the start of the record and not the damaged byte: a wrong size at byte 20 is
        // reported at offset 16.
        EXPECT_NE(in.GetLastError().find(d.errorOffset), std::string::npos) << in.GetLastError();
    }
    // Cut anywhere, the example never reads past its end.
    for (std::size_t length = 0; length < good.size(); ++length) {
        CPropertyArchive in = loading(
            false, std::string(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        std::uint32_t id = 0;
        std::int32_t value = 0;
        EXPECT_FALSE(in.BeginBlock(nullptr, id) && in.ExchangeLong("v", value) && in.EndBlock())
            << length;
    }
}

TEST(PropertyArchive, DamagedRecordLengthsAreBounded) {
    CSafeString text;
    // A string record claiming more bytes than there are, and one without a terminator.
    std::vector<std::uint8_t> huge = words({2, 0x7FFFFFF0});
    huge.push_back('x');
    EXPECT_FALSE(loading(false, asText(huge)).ExchangeStringBinary(text));
    std::vector<std::uint8_t> unterminated = words({2, 3});
    unterminated.insert(unterminated.end(), {'a', 'b', 'c'});
    // A missing terminator is tolerated: the three bytes are taken and the string ends after them.
    ASSERT_TRUE(loading(false, asText(unterminated)).ExchangeStringBinary(text));
    EXPECT_STREQ(text, "abc");
    // Tables whose counts multiply past the data (or past 64 bits).
    std::int32_t column[1];
    std::int32_t* columns[] = {column};
    // Both counts at their maximum with 4 bytes per value come to about 2 to the power of 66, so a
    // product taken in 64 bits would wrap and could pass a size check.
    const std::vector<std::uint8_t> wideTable = words({18, 0xFFFFFFFF, 0xFFFFFFFF});
    EXPECT_FALSE(loading(false, asText(wideTable)).ExchangeLongTable("T", 1, 1, columns));
    // The shape matches the call but the one value is missing; the error names offset 12, where
    // the values should begin after three words.
    CPropertyArchive shortTable = loading(false, asText(words({18, 1, 1})));
    EXPECT_FALSE(shortTable.ExchangeLongTable("T", 1, 1, columns));
    EXPECT_NE(shortTable.GetLastError().find("offset 12"), std::string::npos)
        << shortTable.GetLastError();
}

TEST(PropertyArchive, TheFuzzEntriesSurviveMutatedExamples) {
    // One text with nested blocks, the binary example, whose length is given because it contains
    // NULs, and a text whose table announces 2 rows but has 1.
    const std::string seeds[] = {
        kNested,
        std::string("\x20\0\0\0\x08\0\0\0\0\0\x01\0\x1C\0\0\0\x04\0\0\0\x04\0\0\0\x05\0\0\0", 28),
        "BEGIN Render properties 10000\r\n\tName = Default\r\n\tSamplePositions = 2 3\r\n\t1 2 "
        "3\r\n",
    };
    // The fixed seed gives the same inputs in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (const std::string& seed : seeds) {
        for (int i = 0; i < 300; ++i) {
            std::string input = seed;
            // One to four bytes are replaced, few enough that much of the structure stays and
            // reads can get past the first record.
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits && !input.empty(); ++e)
                input[random() % input.size()] = static_cast<char>(random() % 256);
            // Each seventh input is also cut to a random length, from nothing up to its full size.
            if (i % 7 == 0)
                input.resize(random() % (input.size() + 1));
            const auto* data = reinterpret_cast<const std::uint8_t*>(input.data());
            // There is no expectation on results: the test passes when neither entry crashes or
            // hangs on the bytes, and building with sanitizers makes it stricter.
            fuzzing::ReadPropertyArchiveInput(data, input.size());
            fuzzing::ReadTextTableInput(data, input.size());
        }
    }
}

} // namespace
} // namespace ostra
