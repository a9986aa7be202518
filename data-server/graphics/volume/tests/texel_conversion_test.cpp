// Texels from voxels: the channel tables by texel type, the mixing of several channels, slices of
// a volume in memory and paged against NumPy, 12-bit values beyond their tables, and the vector
// routines against the base ones on every target the processor runs.
#include <data-server/graphics/volume/tests/texel_vector_renderer.h>
#include <data-server/graphics/volume/texel_conversion_vector.h>
#include <data-server/graphics/volume/texture_brick_renderer.h>

#include <data-server/display/render/vector_targets.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <random>

namespace ostra::testing {
namespace {

using platform::testing::NpyArray;

const std::filesystem::path kTexelScript =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/volume/tests/reference/texel_reference.py";

// Images come from Image(), which takes the channels' sample types, then the extents from slowest
// to fastest (the last three are Z, Y, X), then a function giving each sample from its channel and
// its coordinates in the same order.
class TexelConversion : public KernelImagesTest {
protected:
    // Texels of a whole Z slice of plane z (no subsampling).
    std::vector<std::uint8_t> ZSlice(CTextureBrickRenderer& r, CImageContainer& image, int type,
                                     int z) {
        // The slice goes out with stride 0, which packs the rows without a gap, so the texel at
        // (x, y) starts at (y * samples + x) * TexelBytes(type). Bytes that a failed slice leaves
        // unwritten still read 0xEE.
        const ImageDimensions d = image.GetDimensions();
        std::vector<std::uint8_t> out(std::size_t(d.samples) * d.lines * TexelBytes(type), 0xEE);
        // A check that returns from the function cannot stand here, because gtest's ASSERT macros
        // need a void function. After a failure the caller still gets the buffer.
        EXPECT_TRUE(
            r.ExtractZSlice(out.data(), 0, type, 0, int(d.samples), 0, int(d.lines), z, 0, &image));
        return out;
    }
};

TEST_F(TexelConversion, AnIdentityEightBitChannelIsCopiedAsItsSamples) {
    // Rows are 7 apart and only 5 wide, and the planes hold 0 to 18 and 40 to 58, so no value
    // occurs twice. A wrong row, column or plane therefore shows up as a wrong texel.
    CImageContainer& image = Image(
        {k8}, 1, 2, 3, 5, [](auto, auto, auto z, auto y, auto x) { return 40 * z + 7 * y + x; });
    // Both types take one byte a texel, so a sample can pass through unchanged and is found at y *
    // 5 + x.
    for (const int type : {kTexelColourIndex, kTexelLuminance}) {
        CTextureBrickRenderer r;
        r.SetTexelType(type);
        ASSERT_TRUE(r.PrepareChannelTables(&image));
        EXPECT_TRUE(r.IsIdentityChannel(0));
        const std::vector<std::uint8_t> texels = ZSlice(r, image, type, 1);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(texels[std::size_t(y * 5 + x)], 40 + 7 * y + x);
    }
    // A colour type is never an identity, and a table off by one at an entry is none either.
    CTextureBrickRenderer rgba;
    rgba.SetTexelType(kTexelRgba);
    ASSERT_TRUE(rgba.PrepareChannelTables(&image));
    EXPECT_FALSE(rgba.IsIdentityChannel(0));
    CTextureBrickRenderer off;
    off.SetTexelType(kTexelColourIndex);
    // Asking for the 256-entry table first makes sure it exists before one entry is changed by
    // hand. PrepareChannelTables comes afterwards and has to keep the changed entry, or the
    // channel would count as an identity again.
    ASSERT_NE(off.TransferFunctions().GetValueTable(0, 256), nullptr);
    off.TransferFunctions().GetAt(0)->valueTable.GetData()[17] = 18;
    ASSERT_TRUE(off.PrepareChannelTables(&image));
    EXPECT_FALSE(off.IsIdentityChannel(0));
    // Index 13 is 2 * 5 + 3, and plane 0 holds 7 * 2 + 3 = 17 there, the one entry that was
    // changed. The 18 shows that the slice goes through the table once the channel is no identity.
    EXPECT_EQ(ZSlice(off, image, kTexelColourIndex, 0)[13], 18) << "y 2, x 3 holds 17";
}

TEST_F(TexelConversion, ColourTypesTakeTheTableEntryInTheirByteOrder) {
    // 4095 (and 5000, beyond the 12 bits) both map to display intensity 255.
    CImageContainer& image = Image({k12}, 1, 1, 1, 3, [](auto, auto, auto, auto, auto x) {
        return x == 0 ? 4095 : x == 1 ? 5000 : 16;
    });
    struct Row {
        int type;
        std::vector<std::uint8_t> texel; // of 4095
    };
    // At full intensity the colours 1.0, 0.5 and 0.25 give 255, 127.5 and 63.75, stored as 255,
    // 128 and 64, and an alpha of 0.75 gives 191.25, stored as 191. The entries are thus rounded
    // to nearest. The length of each row is also the texel's size in bytes.
    const Row rows[] = {
        {kTexelRgba, {255, 128, 64, 191}},
        {kTexelBgra, {64, 128, 255, 191}},
        {kTexelLuminanceAlpha, {255, 191}},
        {kTexelColourIndex, {255}},
    };
    for (const Row& row : rows) {
        CTextureBrickRenderer r;
        ASSERT_TRUE(r.SetColour(0, 1.0f, 0.5f, 0.25f));
        ASSERT_TRUE(r.SetTransparency(0, 1.0f, 0.0f, 0.75f));
        r.SetTexelType(row.type);
        ASSERT_TRUE(r.PrepareChannelTables(&image));
        const std::vector<std::uint8_t> texels = ZSlice(r, image, row.type, 0);
        // With n bytes a texel and stride 0, sample 4095 fills bytes 0 to n - 1, 5000 the next n,
        // and 16 starts at 2 * n.
        const std::size_t n = row.texel.size();
        for (std::size_t b = 0; b < n; ++b) {
            EXPECT_EQ(texels[b], row.texel[b]) << row.type << " byte " << b;
            EXPECT_EQ(texels[n + b], row.texel[b]) << "5000 converts as 4095";
        }
        // 16 * 255 / 4095 is about 0.996, so the intensity has to be truncated. Rounding it, or
        // shifting the sample right by four, would give 1 and a first byte of 1 in the types that
        // start with red or luminance.
        EXPECT_EQ(texels[2 * n], 0) << "16 of 4095 is display intensity 0";
    }
}

// The mixing in fixed point, with tables written for the rows: each output byte the
// weight-averaged entry byte of the channels.
TEST_F(TexelConversion, SeveralChannelsMixByTheirIntensities) {
    // No channel tables are prepared here: the accumulating routines take their table as an
    // argument, and only the reciprocal table has to be built before the sums are resolved.
    CTextureBrickRenderer r;
    ASSERT_TRUE(r.BuildReciprocalTable(2));
    std::vector<std::uint8_t> first(1024), second(1024);
    for (int v = 0; v < 256; ++v) {
        const std::uint8_t a[4] = {255, 100, 0, 7};
        const std::uint8_t b[4] = {100, 100, 3, 0};
        for (int k = 0; k < 4; ++k) {
            // Entry 100 of the first table is 200 in every byte, so the middle texel mixes two
            // known, different values. The other entries differ by byte, which would expose
            // swapped bytes.
            first[std::size_t(4 * v + k)] = v == 100 ? std::uint8_t(200) : a[k];
            second[std::size_t(4 * v + k)] = b[k];
        }
    }
    const std::uint8_t one[3] = {200, 100, 0};
    const std::uint8_t two[3] = {0, 100, 0};
    // Three texels take five records each: the sum of the weights and one weighted sum for each of
    // the four bytes.
    std::int32_t records[3 * 5];
    r.AccumulateFirstFrom8(records, one, first.data(), 3, 1);
    r.AccumulateNextFrom8(records, two, second.data(), 3, 1);
    std::uint8_t out[12];
    ASSERT_TRUE(r.ResolveAccumulated(out, records, r.GetReciprocalTable().GetData(), 3));
    // Only the first channel has weight here, 200 against 0, so the exact average is its entry
    // {255, 100, 0, 7}. The fixed-point reciprocal falls just short and truncation takes one off
    // each byte that is not 0. The vector routines have to match this bias too.
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{254, 99, 0, 6}));
    // (100 * 200 + 100 * 100) / 200 is 150, and the truncated fixed point gives 149.
    EXPECT_EQ(out[4], 149) << "entry bytes 200 and 100 at intensities 100 and 100";
    // Both intensities are 0, so the sum of the weights is 0. The texel comes out as all zeros
    // although entry 0 of both tables is not zero.
    EXPECT_EQ(std::vector<std::uint8_t>(out + 8, out + 12), std::vector<std::uint8_t>(4, 0));
    EXPECT_FALSE(r.ResolveAccumulated(out, records, nullptr, 3));

    // 12-bit samples weigh their value / 16, and 5000 counts as 4095.
    std::vector<std::uint8_t> wide(4 * 4096);
    // The table ends at entry 4095, so 5000 has to be limited before the lookup. Used directly it
    // would read byte 20000 of 16384.
    for (int v = 0; v < 4096; ++v)
        for (int k = 0; k < 4; ++k)
            wide[std::size_t(4 * v + k)] = std::uint8_t(v >> 4);
    const std::uint16_t samples[2] = {5000, 4095};
    // The same records are used again without clearing. The first channel's routine stores where
    // the next channels' routines add, so the old weights of 200 leave no trace in the 255
    // expected below.
    r.AccumulateFirstFrom16(records, samples, wide.data(), 2, 1);
    // Five planes of two: the weights, then the sums of each byte.
    EXPECT_EQ(records[0], 255);
    EXPECT_EQ(records[1], 255);
    // With two texels the planes are two records long, so record 2 is the first texel's sum for
    // byte 0: weight 255 times entry byte 255.
    EXPECT_EQ(records[2], 255 * 255);
}

TEST_F(TexelConversion, AMissingLineEndsTheSliceWithTheRowsBeforeItWritten) {
    CImageContainer& image = Image({k8, k8}, 1, 2, 4, 6, [](auto c, auto, auto, auto y, auto x) {
        return c == 0 ? 10 * y + x : 0;
    });
    CTextureBrickRenderer r;
    r.SetTexelType(kTexelRgba);
    ASSERT_TRUE(r.PrepareChannelTables(&image));
    ASSERT_TRUE(r.BuildReciprocalTable(2));
    // The buffer has room for all six rows asked for, so the bytes of the missing ones can be
    // checked for 0xEE.
    std::vector<std::uint8_t> out(6 * 6 * 4, 0xEE);
    // Rows 2 .. 7 of a 4-line plane: rows 2 and 3 are written, row 4 is missing.
    EXPECT_FALSE(r.ExtractZSlice(out.data(), 0, kTexelRgba, 0, 6, 2, 6, 1, 0, &image));
    EXPECT_NE(out[4], 0xEE);
    EXPECT_NE(out[6 * 4 + 4], 0xEE);
    EXPECT_EQ(out[2 * 6 * 4], 0xEE);
    // Runs or a fixed coordinate outside the volume: refused before any row.
    std::vector<std::uint8_t> untouched(out.size(), 0xEE);
    // The refused calls below get a buffer of nothing but 0xEE, so the one comparison at the end
    // shows a write by any of them.
    out = untouched;
    // A run of 6 from column 1 ends at column 6, one past the last of the 6 columns. The X slice
    // after it asks for that same column as its fixed coordinate.
    EXPECT_FALSE(r.ExtractZSlice(out.data(), 0, kTexelRgba, 1, 6, 0, 1, 0, 0, &image));
    EXPECT_FALSE(r.ExtractXSlice(out.data(), 0, kTexelRgba, 0, 4, 0, 1, 6, 0, &image));
    EXPECT_FALSE(r.ExtractYSlice(out.data(), 0, kTexelColourIndex, 0, 6, 0, 1, 0, 0, &image))
        << "several channels mix only into colour texels";
    EXPECT_FALSE(r.ExtractZSlice(nullptr, 0, kTexelRgba, 0, 6, 0, 1, 0, 0, &image));
    EXPECT_FALSE(r.ExtractZSlice(out.data(), 0, kTexelRgba, 0, 6, 0, 1, 0, 0, nullptr));
    EXPECT_EQ(out, untouched);
}

// A random volume of one 8-bit and two 12-bit channels (some values beyond 12 bits), in memory
// and paged, sliced along every axis with subsampling (2, 3, 1) and odd origins, against NumPy;
// every slice also through the vector routines.
TEST_F(TexelConversion, SlicesOfAMixedVolumeEqualNumPysIndexingAndMixing) {
    // The extents all differ, and 23 and 19 are not multiples of their subsampling steps 2 and 3,
    // so mixed-up axes or steps change the result.
    constexpr int X = 23, Y = 19, Z = 9;
    // The standard fixes the output of mt19937 for a seed, and the values are reduced with %
    // rather than by a library distribution, so each run sees the same volume.
    std::mt19937 random(31);
    std::vector<std::uint8_t> c0(X * Y * Z);
    std::vector<std::uint16_t> c1(X * Y * Z), c2(X * Y * Z);
    for (auto& v : c0)
        v = std::uint8_t(random() % 256);
    for (auto& v : c1)
        v = std::uint16_t(random() % 4200);
    for (auto& v : c2)
        v = std::uint16_t(random() % 4096);
    // X runs fastest, which is the memory order of a NumPy array of shape {Z, Y, X}, so the
    // vectors can be handed over as they are.
    const auto at = [](auto x, auto y, auto z) { return std::size_t((z * Y + y) * X + x); };
    for (const std::int32_t kind : {AllocationKind::kCommitted, AllocationKind::kPaged}) {
        CImageContainer& image = Image(
            {k8, k12, k12}, 1, Z, Y, X,
            [&](auto c, auto, auto z, auto y, auto x) -> std::uint32_t {
                return c == 0 ? c0[at(x, y, z)] : c == 1 ? c1[at(x, y, z)] : c2[at(x, y, z)];
            },
            kind);
        CTextureBrickRenderer base;
        CTexelVectorRenderer vector;
        std::vector<float> parameters;
        // Each row holds one channel's red, green and blue and then its three transparency
        // arguments. The script gets the same six numbers.
        const float settings[3][6] = {{1.0f, 0.3f, 0.1f, 1.5f, -0.2f, 0.9f},
                                      {0.2f, 1.0f, 0.6f, 0.75f, -0.1f, 1.0f},
                                      {0.9f, 0.9f, 1.0f, 3.0f, -0.6f, 0.4f}};
        // The casts give both pointers one type, which a range-for over a braced list needs. Calls
        // then go through the base class.
        for (CTextureBrickRenderer* r : {static_cast<CTextureBrickRenderer*>(&base),
                                         static_cast<CTextureBrickRenderer*>(&vector)}) {
            for (int j = 0; j < 3; ++j) {
                const float* s = settings[j];
                ASSERT_TRUE(r->SetColour(j, s[0], s[1], s[2]));
                ASSERT_TRUE(r->SetTransparency(j, s[3], s[4], s[5]));
            }
            r->SetTexelType(kTexelRgba);
            ASSERT_TRUE(r->SetSubsampleX(2) && r->SetSubsampleY(3) && r->SetSubsampleZ(1));
            ASSERT_TRUE(r->PrepareChannelTables(&image));
            ASSERT_TRUE(r->BuildReciprocalTable(3));
        }
        for (const auto& s : settings)
            parameters.insert(parameters.end(), s, s + 6);
        // axis, run origin, run length, row origin, row count, fixed (subsampled voxels).
        const std::vector<std::int32_t> slices = {2, 1, 9, 1, 5, 5, 1, 3, 7,
                                                  1, 7, 3, 0, 1, 5, 3, 5, 7};
        std::map<std::string, NpyArray> inputs = {
            {"channel0", NpyArray::Of<std::uint8_t>(c0, {Z, Y, X})},
            {"channel1", NpyArray::Of<std::uint16_t>(c1, {Z, Y, X})},
            {"channel2", NpyArray::Of<std::uint16_t>(c2, {Z, Y, X})},
            {"subsample", NpyArray::Of<std::int32_t>(std::vector<std::int32_t>{2, 3, 1}, {3})},
            {"slices", NpyArray::Of<std::int32_t>(slices, {3, 6})},
            {"parameters", NpyArray::Of<float>(parameters, {3, 6})}};
        std::vector<std::uint32_t> colours;
        for (int j = 0; j < 3; ++j) {
            const std::uint32_t* c = base.TransferFunctions().GetColourTable(j, 256);
            colours.insert(colours.end(), c, c + 256);
            // The 12-bit channels have 4096 entries, so samples 4096 to 4199 of channel 1 have no
            // entry of their own in the reference's input either.
            const int n = j == 0 ? 256 : 4096;
            const std::uint8_t* v = base.TransferFunctions().GetValueTable(j, n);
            inputs["values" + std::to_string(j)] =
                NpyArray::Of<std::uint8_t>(std::vector<std::uint8_t>(v, v + n), {std::size_t(n)});
        }
        inputs["colours"] = NpyArray::Of<std::uint32_t>(colours, {3, 256});
        const auto reference = platform::testing::RunPythonReference(
            kTexelScript, inputs, {"slice0", "slice1", "slice2", "tables"});
        // The outputs are read by name below, so a failed script has to end the test here with its
        // own error text.
        ASSERT_TRUE(reference.ok) << reference.error;
        EXPECT_EQ(reference.outputs.at("tables").As<std::uint32_t>(), colours)
            << "the colour tables' single-precision formula";
        for (int k = 0; k < 3; ++k) {
            // For example, slice 0 is {2, 1, 9, 1, 5, 5}: a Z slice with 9 texels from x 1 and 5
            // rows from y 1 in subsampled voxels. That is x 2, 4 .. 18 and y 3, 6 .. 15 of plane 5
            // in the full volume.
            const std::int32_t* s = &slices[std::size_t(6 * k)];
            const std::vector<std::uint8_t> expected =
                reference.outputs.at("slice" + std::to_string(k)).As<std::uint8_t>();
            for (CTextureBrickRenderer* r : {static_cast<CTextureBrickRenderer*>(&base),
                                             static_cast<CTextureBrickRenderer*>(&vector)}) {
                // Rows a stride of 8 bytes wider than the run apart.
                const int stride = s[2] * 4 + 8;
                std::vector<std::uint8_t> out(std::size_t(stride) * s[4], 0xEE);
                // All three extractors take run, rows and fixed coordinate in the same order. The
                // run lies along x for Z and Y slices and along y for X slices; the rows step in y
                // for Z slices and in z for the others.
                const bool done = s[0] == 2 ? r->ExtractZSlice(out.data(), stride, kTexelRgba, s[1],
                                                               s[2], s[3], s[4], s[5], 0, &image)
                                  : s[0] == 1
                                      ? r->ExtractYSlice(out.data(), stride, kTexelRgba, s[1], s[2],
                                                         s[3], s[4], s[5], 0, &image)
                                      : r->ExtractXSlice(out.data(), stride, kTexelRgba, s[1], s[2],
                                                         s[3], s[4], s[5], 0, &image);
                ASSERT_TRUE(done) << "slice " << k;
                std::vector<std::uint8_t> texels;
                // The reference is packed, so the gap is dropped row by row before comparing. For
                // a run of 9 the stride is 44 and the texels end at byte 36, where the fill value
                // must remain.
                for (int row = 0; row < s[4]; ++row) {
                    const auto* first = out.data() + std::size_t(row) * stride;
                    texels.insert(texels.end(), first, first + s[2] * 4);
                    EXPECT_EQ(first[s[2] * 4], 0xEE) << "nothing between the rows";
                }
                EXPECT_EQ(texels, expected) << "slice " << k << " kind " << kind;
            }
        }
    }
}

// Three channels mixed, each through its own routines, 8-bit, 12-bit and line-table runs.
void ExpectMixingAsTheBase(CTextureBrickRenderer& base, CTextureBrickRenderer& vector, int n,
                           int step, const std::vector<std::uint8_t>& bytes,
                           const std::vector<std::uint16_t>& words,
                           const std::vector<TableWord>& lines,
                           const std::vector<TableWord>& wideLines,
                           const std::vector<std::uint8_t>& table) {
    // The records used are 5 * n, and the rest keep -1. Comparing whole buffers therefore also
    // catches a routine that writes past its last plane.
    std::vector<std::int32_t> expected(5 * 67 + 5, -1), got = expected;
    for (int pass = 0; pass < 2; ++pass) {
        CTextureBrickRenderer& r = pass == 0 ? base : vector;
        std::int32_t* records = (pass == 0 ? expected : got).data();
        r.AccumulateFirstFrom8(records, bytes.data() + 2, table.data(), n, step);
        r.AccumulateNextFrom16(records, words.data() + 1, table.data(), n, step);
        r.AccumulateNextFrom8Lines(records, lines.data(), table.data(), 3, n, step);
    }
    // A failed ASSERT leaves only this function; the caller's loops go on with the next length.
    ASSERT_EQ(got, expected) << "accumulated " << n << "/" << step;
    for (int pass = 0; pass < 2; ++pass) {
        CTextureBrickRenderer& r = pass == 0 ? base : vector;
        std::int32_t* records = (pass == 0 ? expected : got).data();
        // The records still hold the sums from above, so this also checks that the line-table
        // version of the first channel's routine overwrites them.
        r.AccumulateFirstFrom16Lines(records, wideLines.data() + 1, table.data(), 2, n, step);
        r.AccumulateNextFrom8(records, bytes.data(), table.data(), n, step);
    }
    ASSERT_EQ(got, expected) << "accumulated from lines first " << n << "/" << step;
    std::vector<std::uint8_t> texels(4 * 67 + 4, 0xEE), vectorTexels = texels;
    // Both renderers resolve with the base's table, since the caller builds none for the vector
    // one. A difference can then come only from the routine itself.
    const std::int32_t* reciprocal = base.GetReciprocalTable().GetData();
    ASSERT_TRUE(base.ResolveAccumulated(texels.data(), expected.data(), reciprocal, n));
    ASSERT_TRUE(vector.ResolveAccumulated(vectorTexels.data(), got.data(), reciprocal, n));
    ASSERT_EQ(vectorTexels, texels) << "resolved " << n;
}

// The vector routines give the base routines' texels on every target, for odd lengths, steps 1
// and 3, 8-bit and 12-bit samples (some beyond 4095), direct and through line tables.
TEST(TexelVectorRoutines, EqualTheBaseRoutinesOnEveryTarget) {
    std::vector<std::int64_t> targets;
    for (const std::int64_t target : RunnableVectorTargets())
        if (CompiledTexelTargets() & target)
            targets.push_back(target);
    // Without this, a build with no matching target would pass without comparing anything.
    ASSERT_FALSE(targets.empty());
    std::mt19937 random(5);
    // 16384 bytes are 4096 entries of four, enough for 12-bit samples; the 8-bit routines use the
    // first 1024 bytes of the same table.
    std::vector<std::uint8_t> table(16384);
    for (auto& b : table)
        b = std::uint8_t(random());
    std::vector<std::uint8_t> bytes(400);
    std::vector<std::uint16_t> words(400);
    for (auto& v : bytes)
        v = std::uint8_t(random());
    for (auto& v : words)
        v = std::uint16_t(random() % 5000);
    // Each entry is the address of a sample inside bytes or words, so neither vector may be
    // resized from here on. Neighbours lie 7 samples apart and wrap at 300: entry 42 points at
    // sample 294 and entry 43 at sample 1.
    std::vector<TableWord> lines(400), wideLines(400);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = reinterpret_cast<TableWord>(bytes.data() + (i * 7) % 300);
        wideLines[i] = reinterpret_cast<TableWord>(words.data() + (i * 7) % 300);
    }
    CTextureBrickRenderer base;
    CTexelVectorRenderer vector;
    ASSERT_TRUE(base.BuildReciprocalTable(3));
    for (const std::int64_t target : targets) {
        ForceVectorTarget(target);
        // If the dispatcher had settled on another target, the comparisons would pass without
        // having run the one named.
        ASSERT_EQ(DispatchedTexelTarget(), target) << VectorTargetName(target);
        // The messages in ExpectMixingAsTheBase do not name the target, so the trace adds it to
        // them.
        SCOPED_TRACE(VectorTargetName(target));
        for (const int step : {1, 3}) {
            // The lengths are 0 to 20 one by one, then 27, 34 and so on up to 62, so full vectors,
            // remainders and the empty run are all covered.
            for (int n = 0; n <= 67; n += (n < 20 ? 1 : 7)) {
                std::vector<std::uint8_t> expected(4 * 67 + 4, 0xEE), got = expected;
                // The starts at 1, 3 and 2 elements keep the routines from relying on aligned
                // input.
                base.Convert32From8(expected.data(), bytes.data() + 1, table.data(), n, step);
                Convert32From8Vector(got.data(), bytes.data() + 1, table.data(), n, step);
                ASSERT_EQ(got, expected)
                    << VectorTargetName(target) << " 8-bit " << n << "/" << step;
                // Both buffers are known to be equal here and hold the 8-bit texels, so a 12-bit
                // routine that skips a texel leaves an old one behind and fails the comparison.
                base.Convert32From16(expected.data(), words.data() + 3, table.data(), n, step);
                Convert32From16Vector(got.data(), words.data() + 3, table.data(), n, step);
                ASSERT_EQ(got, expected) << VectorTargetName(target) << " 12-bit " << n;
                base.Convert32From8Lines(expected.data(), lines.data() + 2, table.data(), 5, n,
                                         step);
                Convert32From8LinesVector(got.data(), lines.data() + 2, table.data(), 5, n, step);
                ASSERT_EQ(got, expected) << VectorTargetName(target) << " lines " << n;
                ExpectMixingAsTheBase(base, vector, n, step, bytes, words, lines, wideLines, table);
            }
        }
    }
    // The forced target outlasts the loop, so it is set back to 0 for whatever runs next in the
    // process.
    ForceVectorTarget(0);
}

} // namespace
} // namespace ostra::testing
