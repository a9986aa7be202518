// Fuzz entry for the property archive reader: the input is read in both forms by a fixed
// sequence of block, key, table and record reads, which must fail cleanly on any bytes.
#include "property_archive_fuzz.h"

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>

namespace ostra::fuzzing {

namespace {

void readSequence(CPropertyArchive& archive) {
    std::uint32_t id = 0;
    std::int32_t number = 0;
    std::uint32_t unsignedNumber = 0;
    double real = 0, date = 0;
    CSafeString text;
    std::int32_t longColumns[2][3] = {};
    std::int32_t* longs[2] = {longColumns[0], longColumns[1]};
    double doubleColumns[3][2] = {};
    const DoubleTableColumn doubles[3] = {{doubleColumns[0], 6, 1000}, {doubleColumns[1], 6, 1}, {doubleColumns[2], 2, 0.5}};
    std::uint8_t blob[8];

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
    for (const bool textForm : {false, true}) {
        CPropertyArchive archive;
        archive.SetLoading();
        archive.SetTextMode(textForm);
        if (archive.AttachCopy(data, size))
            readSequence(archive);
    }
}

} // namespace ostra::fuzzing

#ifdef KYR_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::fuzzing::ReadPropertyArchiveInput(data, size);
    return 0;
}
#endif
