// Fuzz entry for the property archive reader: the input is read in both forms by a fixed
// sequence of block, key, table and record reads, which must fail cleanly on any bytes.
#include "property_archive_fuzz.h"

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>

#include <vector>

namespace ostra::fuzzing {

namespace {

// Results are dropped, so each call runs whether or not the one before it failed, and the archive
// has to stay usable after a failure.
void readSequence(CPropertyArchive& archive) {
    std::uint32_t id = 0;
    std::int32_t number = 0;
    std::uint32_t unsignedNumber = 0;
    double real = 0, date = 0;
    CSafeString text;
    // Two columns of three rows, the shape asked for below. The archive gets bare column pointers,
    // so the shape in the call and the size of these arrays have to change together; doubles is
    // three columns of two rows.
    std::int32_t longColumns[2][3] = {};
    std::int32_t* longs[2] = {longColumns[0], longColumns[1]};
    double doubleColumns[3][2] = {};
    const DoubleTableColumn doubles[3] = {
        {doubleColumns[0], 6, 1000}, {doubleColumns[1], 6, 1}, {doubleColumns[2], 2, 0.5}};
    std::uint8_t blob[8];

    // Rounds 0 and 2 take the next block whatever its name, round 1 asks for one by name. Later
    // rounds go on from where the earlier ones stopped.
    for (int round = 0; round < 3; ++round) {
        (void)archive.BeginBlock(round == 1 ? "Render properties" : nullptr, id);
        (void)archive.ExchangeString("Name", text);
        (void)archive.ExchangeLong("Count", number);
        (void)archive.ExchangeULong("Color", unsignedNumber);
        (void)archive.ExchangeDouble("Ambient", real, 3, 1000, "um");
        (void)archive.ExchangeDate("Date", date);
        (void)archive.ExchangeLongTable("Longs", 2, 3, longs);
        (void)archive.ExchangeDoubleTable("SamplePositions", 3, 2, doubles);
        (void)archive.ExchangeLongBinary(number);
        (void)archive.ExchangeDoubleBinary(real);
        (void)archive.ExchangeStringBinary(text);
        (void)archive.ExchangeBlob(blob, sizeof blob);
        (void)archive.BeginBlock("Inner", id);
        (void)archive.ExchangeLong("Count", number);
        (void)archive.EndBlock();
        (void)archive.EndBlock();
    }
}

} // namespace

void ReadPropertyArchiveInput(const std::uint8_t* data, std::size_t size) {
    // A fresh archive per form keeps the state of the binary pass out of the text pass.
    for (const bool textForm : {false, true}) {
        CPropertyArchive archive;
        archive.SetLoading();
        archive.SetTextMode(textForm);
        if (archive.AttachCopy(data, size))
            readSequence(archive);
    }
}

namespace {

// A table's columns as an archive takes them: arrays only where there are rows to hold, as
// callers of tables without rows may pass none.
struct TableOfShape {
    // doubles takes its size from longs, which works because longs is declared, and so
    // initialized, first.
    TableOfShape(std::int32_t columns, std::int32_t rows)
        : longs(static_cast<std::size_t>(columns * rows)), doubles(longs.size()) {
        // Column c starts at c * rows: with 3 rows, column 1 starts at index 3. The pointers stay
        // valid because neither vector grows after this; a copy of the struct would still point
        // into the original.
        for (std::int32_t c = 0; c < columns; ++c) {
            const std::size_t first = static_cast<std::size_t>(c * rows);
            longColumns.push_back(rows > 0 ? &longs[first] : nullptr);
            doubleColumns.push_back({rows > 0 ? &doubles[first] : nullptr, 0, 1.0});
        }
    }
    std::vector<std::int32_t> longs;
    std::vector<double> doubles;
    std::vector<std::int32_t*> longColumns;
    std::vector<DoubleTableColumn> doubleColumns;
};

// One function serves both directions, so keys, order and shape are the same for storing and
// loading. The chain stops at the first failure and then leaves the block open.
bool exchangeTables(CPropertyArchive& archive, bool inBlock, std::int32_t columns,
                    std::int32_t rows, TableOfShape& table) {
    std::uint32_t id = 3;
    return (!inBlock || archive.BeginBlock("Tables", id)) &&
           archive.ExchangeLongTable("Longs", columns, rows, table.longColumns) &&
           archive.ExchangeDoubleTable("Doubles", columns, rows, table.doubleColumns) &&
           (!inBlock || archive.EndBlock());
}

} // namespace

std::string RoundTripPropertyTables(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return {};
    // A first byte of 6 gives 2 columns inside a block. Both counts stay within 0 to 3, so a table
    // has at most 9 values.
    const std::int32_t columns = data[0] & 3;
    const bool inBlock = (data[0] & 4) != 0;
    const std::int32_t rows = data[1] & 3;
    TableOfShape written(columns, rows);
    for (std::size_t i = 0; i < written.longs.size(); ++i) {
        // Values the input is too short for become 0; a byte of 0x80 becomes -128.
        const auto value = static_cast<std::int8_t>(i + 2 < size ? data[i + 2] : 0);
        written.longs[i] = value;
        written.doubles[i] = value; // whole numbers survive the text form's 0 decimals
    }
    const std::string shape =
        std::to_string(columns) + " x " + std::to_string(rows) + (inBlock ? " in a block" : "");
    for (const bool textForm : {false, true}) {
        const std::string form = textForm ? "text " : "binary ";
        CPropertyArchive out;
        out.SetTextMode(textForm);
        out.SetStoring();
        if (!exchangeTables(out, inBlock, columns, rows, written))
            return form + shape + ": not stored";
        const std::vector<std::uint8_t> bytes = out.GetBufferCopy();
        CPropertyArchive in;
        in.SetTextMode(textForm);
        in.SetLoading();
        if (!in.AttachCopy(bytes.data(), bytes.size()))
            return form + shape + ": not attached";
        // Starts as zeros, so a value that loading leaves out is noticed unless it was written as
        // 0.
        TableOfShape read(columns, rows);
        if (!exchangeTables(in, inBlock, columns, rows, read))
            return form + shape + ": not loaded back: " + in.GetLastError();
        if (read.longs != written.longs || read.doubles != written.doubles)
            return form + shape + ": other values loaded back";
    }
    return {};
}

} // namespace ostra::fuzzing

#ifdef KYR_LIBFUZZER
// libFuzzer calls this once per input; it runs the reader alone, not the table round trip.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::fuzzing::ReadPropertyArchiveInput(data, size);
    return 0;
}
#endif
