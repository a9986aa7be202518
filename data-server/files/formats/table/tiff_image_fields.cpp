// The image fields of a TIFF file's first directory.
#include <data-server/files/formats/table/tiff_image_fields.h>

#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/image-file/kyr_image_format.h>

namespace ostra {
namespace {

// The three values of BitsPerSample behind its entry.
TiffRead ReadThreeBits(InputFile& file, const TiffDirectoryEntry& e,
                       std::array<std::uint32_t, 3>& bits) {
    std::array<std::uint8_t, 6> three{};
    // An entry has room for four value bytes, so three SHORTs lie elsewhere in the file, at
    // Offset. The 6ULL makes the sum 64-bit: in 32 bits an offset of 0xFFFFFFFF would wrap round
    // to 5 and pass.
    if (e.type != TiffType::kShort || e.count != 3 ||
        e.Offset() + 6ULL > static_cast<std::uint64_t>(file.Size()))
        return TiffRead::kNotThisFormat;
    if (!file.ReadAt(e.Offset(), three.data(), three.size()))
        return TiffRead::kUnreadable;
    for (std::size_t k = 0; k < 3; ++k)
        bits[k] = ReadU16(&three[2 * k]);
    return TiffRead::kOk;
}

} // namespace

TiffRead ReadTiffImageFields(InputFile& file, TiffImageFields& fields,
                             const TiffFieldCheck& check) {
    // Drops what an earlier file left in a reused struct; a tag that is absent then keeps its
    // default, such as compression 1.
    fields = TiffImageFields{};
    const TiffRead read = ReadTiffDirectory(file, fields.entries);
    if (read != TiffRead::kOk)
        return read;
    for (const TiffDirectoryEntry& e : fields.entries) {
        switch (e.tag) {
        case TiffTag::kImageWidth:
            fields.width = e.Value();
            break;
        case TiffTag::kImageLength:
            fields.height = e.Value();
            break;
        case TiffTag::kBitsPerSample:
            // A single value of 16 becomes {16, 16, 16}. Other counts go to ReadThreeBits, which
            // refuses those that are not 3.
            if (e.count == 1) {
                fields.bits.fill(e.Value());
            } else if (const TiffRead bits = ReadThreeBits(file, e, fields.bits);
                       bits != TiffRead::kOk) {
                return bits;
            }
            break;
        case TiffTag::kCompression:
            fields.compression = e.Value();
            break;
        case TiffTag::kPhotometric:
            fields.photometric = e.Value();
            break;
        case TiffTag::kStripOffsets:
            // An entry that fails this test does not end the read; stripOffsets stays empty or
            // keeps an earlier entry.
            if (e.type == TiffType::kLong && e.count != 0)
                fields.stripOffsets = e;
            break;
        case TiffTag::kSamplesPerPixel:
            fields.samples = e.Value();
            break;
        case TiffTag::kRowsPerStrip:
            fields.rowsPerStrip = e.Value();
            break;
        case TiffTag::kPlanarConfiguration:
            fields.planar = e.Value();
            break;
        case TiffTag::kColorMap:
            fields.colorMap = e;
            break;
        default:
            break;
        }
        // Runs for tags without a field too. It sees values from this entry and the ones before
        // it, so a rule that joins several fields can rely on them only after the loop. The
        // default check is empty, and calling it would throw.
        if (check && !check(e, fields))
            return TiffRead::kNotThisFormat;
    }
    return TiffRead::kOk;
}

} // namespace ostra
