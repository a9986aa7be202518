// A TIFF file as libtiff reads it, the independent reader the tests check written files with.
#pragma once

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra::testing {

// `Sample` is the stored sample type (8 or 16 bits).
template <class Sample>
struct LibTiffView {
    std::uint32_t width = 0, rows = 0, rowsPerStrip = 0, strips = 0;
    std::uint16_t bits = 0, samples = 0, planar = 0, photometric = 0;
    std::vector<std::uint64_t> byteCounts;
    std::vector<std::vector<Sample>> planes; // one for interleaved samples, else one per sample

    // Sample `sample` of pixel x in row y.
    Sample At(std::uint32_t sample, std::uint32_t x, std::uint32_t y) const {
        if (planar == PLANARCONFIG_SEPARATE || samples == 1)
            return planes.at(sample).at(std::size_t{y} * width + x);
        return planes.at(0).at((std::size_t{y} * width + x) * samples + sample);
    }
};

template <class Sample>
LibTiffView<Sample> ReadWithLibTiff(const std::string& path) {
    // Our directories may draw warnings: a private tag, or SamplesPerPixel out of tag order.
    TIFFSetWarningHandler(nullptr);
    LibTiffView<Sample> v;
    // "c": the strips as stored, not a single strip cut into pieces.
    TIFF* tiff = TIFFOpen(path.c_str(), "rc");
    EXPECT_NE(tiff, nullptr) << path;
    if (tiff == nullptr)
        return v;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &v.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &v.rows);
    TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &v.rowsPerStrip);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &v.photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &v.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &v.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &v.planar);
    v.strips = TIFFNumberOfStrips(tiff);
    toff_t* counts = nullptr;
    TIFFGetField(tiff, TIFFTAG_STRIPBYTECOUNTS, &counts);
    for (std::uint32_t s = 0; s < v.strips && counts != nullptr; ++s)
        v.byteCounts.push_back(counts[s]);
    const std::uint16_t planeCount = v.planar == PLANARCONFIG_SEPARATE ? v.samples : 1;
    std::vector<Sample> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)) / sizeof(Sample));
    for (std::uint16_t p = 0; p < planeCount; ++p) {
        v.planes.emplace_back();
        for (std::uint32_t y = 0; y < v.rows; ++y) {
            EXPECT_EQ(TIFFReadScanline(tiff, row.data(), y, p), 1);
            v.planes.back().insert(v.planes.back().end(), row.begin(), row.end());
        }
    }
    TIFFClose(tiff);
    return v;
}

} // namespace ostra::testing
