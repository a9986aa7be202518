// The row converters' entry points: argument checks and the choice of loop. All run their
// vector form but the lookup of 12-bit words, which runs the plain loop.
#include <data-server/display/render/pixel_row_converters.h>

#include <data-server/display/render/vector_row_kernels_p.h>

namespace ostra {

namespace {
// Maps the public converter names onto shared kernels: 24 or 32 in a name becomes 3 or 4 bytes per
// pixel, and Reversed becomes a flag. The void converters pass their pointers and count on
// unchecked, so the caller answers for them; the reversing and component-mapping converters test
// theirs first and return false without writing. The kernels come in a vector and a scalar set
// with matching arguments, so moving a converter from one to the other changes just the namespace
// in its call.
void intensityToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                       const std::uint32_t* source, const std::uint8_t* table, std::int64_t count,
                       bool reversed) {
    // A null table is a valid choice here, not an error: a sum of 300 becomes grey 255 without a
    // table, and takes the colour of entry 255 with one.
    if (table == nullptr)
        vector::GreyToPixels(destination, bytesPerPixel, source, count, reversed);
    else
        vector::IntensityThroughTable(destination, bytesPerPixel, source, table, count, reversed);
}
} // namespace

void WordRgbToPixels24(std::uint8_t* destination, const std::uint16_t* source, std::int64_t count) {
    vector::WordRgbToPixels(destination, 3, source, count, false);
}
void WordRgbToPixels32(std::uint8_t* destination, const std::uint16_t* source, std::int64_t count) {
    vector::WordRgbToPixels(destination, 4, source, count, false);
}
// The kernel steps back from sourceEnd by three words per pixel, so a row of 100 pixels must have
// 300 readable words before the pointer. Passing the row's first word would read the memory in
// front of it.
void WordRgbToPixels24Reversed(std::uint8_t* destination, const std::uint16_t* sourceEnd,
                               std::int64_t count) {
    vector::WordRgbToPixels(destination, 3, sourceEnd, count, true);
}
void WordRgbToPixels32Reversed(std::uint8_t* destination, const std::uint16_t* sourceEnd,
                               std::int64_t count) {
    vector::WordRgbToPixels(destination, 4, sourceEnd, count, true);
}
// The final false leaves the fourth byte of 32-bit pixels alone. The plane pointers stay at their
// first words for either direction, unlike the source pointer of WordRgbToPixels24Reversed.
void WordPlanesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint16_t* const (&planes)[3], std::int64_t count,
                        bool reversed) {
    vector::WordPlanesToPixels(destination, bytesPerPixel, planes, count, reversed, false);
}
// The pixel size is fixed at 4 because the opaque flag needs a fourth byte to write.
void WordPlanesToOpaquePixels32(std::uint8_t* destination, const std::uint16_t* const (&planes)[3],
                                std::int64_t count, bool reversed) {
    vector::WordPlanesToPixels(destination, 4, planes, count, reversed, true);
}

void IntensityToPixels24(std::uint8_t* destination, const std::uint32_t* source,
                         const std::uint8_t* table, std::int64_t count) {
    intensityToPixels(destination, 3, source, table, count, false);
}
void IntensityToPixels32(std::uint8_t* destination, const std::uint32_t* source,
                         const std::uint8_t* table, std::int64_t count) {
    intensityToPixels(destination, 4, source, table, count, false);
}
// One 32-bit sum per pixel, so the row starts at sourceEnd - count.
void IntensityToPixels24Reversed(std::uint8_t* destination, const std::uint32_t* sourceEnd,
                                 const std::uint8_t* table, std::int64_t count) {
    intensityToPixels(destination, 3, sourceEnd, table, count, true);
}
void IntensityToPixels32Reversed(std::uint8_t* destination, const std::uint32_t* sourceEnd,
                                 const std::uint8_t* table, std::int64_t count) {
    intensityToPixels(destination, 4, sourceEnd, table, count, true);
}

// This table is 256 single bytes, not the 4-byte colour entries the intensity converters take; the
// two are both byte pointers, so the compiler does not catch a mix-up. Null passes the samples
// through as they are.
void GreyBytesToPixels24(std::uint8_t* destination, const std::uint8_t* samples,
                         const std::uint8_t* table, std::int64_t count) {
    vector::GreyBytesToPixels(destination, 3, samples, table, count);
}
void GreyBytesToPixels32(std::uint8_t* destination, const std::uint8_t* samples,
                         const std::uint8_t* table, std::int64_t count) {
    vector::GreyBytesToPixels(destination, 4, samples, table, count);
}

// Unlike the void converters, for which a count of 0 is a quiet no-op, this one answers it with
// false, and the destination is then unchanged.
bool ReversePixels24(std::uint8_t* destination, const std::uint8_t* source, std::int64_t count) {
    if (count < 1 || destination == nullptr || source == nullptr)
        return false;
    vector::ReversePixels(destination, 3, source, count);
    return true;
}
bool ReversePixels32(std::uint8_t* destination, const std::uint8_t* source, std::int64_t count) {
    if (count < 1 || destination == nullptr || source == nullptr)
        return false;
    vector::ReversePixels(destination, 4, source, count);
    return true;
}

namespace {
// Shared check for the four mapping converters. A null table is refused here, whereas
// intensityToPixels takes it as a request for grey.
bool mapComponents(std::uint8_t* destination, std::int32_t bytesPerPixel,
                   const std::uint8_t* source, const std::uint8_t* table, std::int64_t count,
                   bool reversed) {
    if (count < 1 || destination == nullptr || source == nullptr || table == nullptr)
        return false;
    vector::MapPixelComponents(destination, bytesPerPixel, source, table, count, reversed);
    return true;
}
} // namespace

bool MapPixelComponents24(std::uint8_t* destination, const std::uint8_t* source,
                          const std::uint8_t* table, std::int64_t count) {
    return mapComponents(destination, 3, source, table, count, false);
}
bool MapPixelComponents32(std::uint8_t* destination, const std::uint8_t* source,
                          const std::uint8_t* table, std::int64_t count) {
    return mapComponents(destination, 4, source, table, count, false);
}
// Takes the first pixel of the source although the output is mirrored; handing it the end of the
// row, as the word and intensity converters expect, would read past the row.
bool MapPixelComponents24Reversed(std::uint8_t* destination, const std::uint8_t* source,
                                  const std::uint8_t* table, std::int64_t count) {
    return mapComponents(destination, 3, source, table, count, true);
}
bool MapPixelComponents32Reversed(std::uint8_t* destination, const std::uint8_t* source,
                                  const std::uint8_t* table, std::int64_t count) {
    return mapComponents(destination, 4, source, table, count, true);
}

// Fills one byte per pixel and leaves its neighbours, so a full colour pixel takes three calls,
// with the destination advanced by 0, 1 and 2. The table must hold all 4096 entries, since masking
// to 12 bits can yield any index up to 4095.
void LookupWordsIntoComponent24(std::uint8_t* destination, const void* samples,
                                const std::uint8_t* table, std::int64_t count) {
    scalar::LookupWordsIntoComponent(destination, 3, samples, table, count);
}
void LookupWordsIntoComponent32(std::uint8_t* destination, const void* samples,
                                const std::uint8_t* table, std::int64_t count) {
    scalar::LookupWordsIntoComponent(destination, 4, samples, table, count);
}
// A byte sample can reach 255, so the table needs 256 one-byte entries.
void LookupBytesIntoComponent24(std::uint8_t* destination, const std::uint8_t* samples,
                                const std::uint8_t* table, std::int64_t count) {
    vector::LookupBytesIntoComponent(destination, 3, samples, table, count);
}
void LookupBytesIntoComponent32(std::uint8_t* destination, const std::uint8_t* samples,
                                const std::uint8_t* table, std::int64_t count) {
    vector::LookupBytesIntoComponent(destination, 4, samples, table, count);
}
// For samples that are already finished colour levels: the same placement as the lookup form,
// without a table.
void CopyBytesIntoComponent24(std::uint8_t* destination, const std::uint8_t* samples,
                              std::int64_t count) {
    vector::CopyBytesIntoComponent(destination, 3, samples, count);
}
void CopyBytesIntoComponent32(std::uint8_t* destination, const std::uint8_t* samples,
                              std::int64_t count) {
    vector::CopyBytesIntoComponent(destination, 4, samples, count);
}

// Gives in one pass what three CopyBytesIntoComponent24 calls would give, one for each colour
// byte.
void ComponentRowsToPixels24(std::uint8_t* destination, const std::uint8_t* blue,
                             const std::uint8_t* green, const std::uint8_t* red,
                             std::int64_t count) {
    vector::ComponentRowsToPixels(destination, 3, blue, green, red, count);
}
// The fourth byte keeps its old value, so the destination must already hold a meaningful one if
// anything reads it later; the opaque form below lifts that condition.
void ComponentRowsToPixels32(std::uint8_t* destination, const std::uint8_t* blue,
                             const std::uint8_t* green, const std::uint8_t* red,
                             std::int64_t count) {
    vector::ComponentRowsToPixels(destination, 4, blue, green, red, count);
}

void ComponentRowsToOpaquePixels32(std::uint8_t* destination, const std::uint8_t* blue,
                                   const std::uint8_t* green, const std::uint8_t* red,
                                   std::int64_t count) {
    vector::ComponentRowsToOpaquePixels(destination, blue, green, red, count);
}

// A firstBit of 8 or more does not skip mask bytes: 10 starts at bit 2 of mask[0], just as 2 does.
// The caller must advance the mask pointer by firstBit / 8 itself.
void CopyMaskedBytes(std::uint8_t* destination, const std::uint8_t* source,
                     const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count) {
    vector::CopyMaskedBytes(destination, source, mask, firstBit, count);
}

} // namespace ostra
