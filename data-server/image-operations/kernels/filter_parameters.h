// The filter block: the kernel, its normalisation and offset, the window sizes and the section
// orientation of the convolution filter, with the kernel side of the block (the built-in lowpass
// and sharpness kernels, the coefficient lookup, the tap enumeration; filter_kernel.cpp) and the
// kernel files it is read from and written to (kernel_file.h of the image operations). The member
// initialisers are the values a block has before the profile is read.
#pragma once

#include <array>
#include <cstdint>

namespace ostra {

// Kinds of filter kernel (FilterParameters::FilterKernelKind).
inline constexpr std::int32_t kKernelMedian = 0;
inline constexpr std::int32_t kKernelLowpass = 1;
inline constexpr std::int32_t kKernelSharpness = 2; // centre weight adjusted by SharpnessDivisor
inline constexpr std::int32_t kKernelUser = 3;
inline constexpr std::int32_t kKernelFile = 4; // a kernel read from a kernel file
inline constexpr std::int32_t kKernelBoxMean = 5;

inline constexpr std::int32_t kKernelSide = 7; // the largest kernel is 7 x 7
using KernelGrid = std::array<std::array<std::int32_t, kKernelSide>, kKernelSide>; // rows of 7

struct FilterParameters {
    std::int32_t KernelSizeX = 3; // 3, 5 or 7
    std::int32_t KernelSizeY = 3; // = KernelSizeX
    std::int32_t Factor = 1;      // numerator of a user kernel's normalisation
    std::int32_t Divisor = 1;     // its denominator
    std::int32_t Offset = 0;
    std::int32_t SharpnessDivisor = 1;
    std::int32_t LargeKernelSizeX = 3; // window of the box mean
    std::int32_t LargeKernelSizeY = 3;
    std::int32_t Channel = 0; // source channel filtered
    std::int32_t Subtract = 0;
    std::int32_t PreviewPlane = 0;
    std::int32_t PreviewStack = 0;
    std::array<char, 100> KernelName{};
    std::array<char, 200> KernelComment{};
    std::array<char, 260> KernelPath{}; // the kernel file the kernel came from
    std::int32_t FilterKernelKind = kKernelLowpass;
    KernelGrid UserKernel{};
    KernelGrid FileKernel{};
    std::int32_t FileKernelSizeX = 3;
    std::int32_t FileKernelSizeY = 3;
    std::int32_t FileKernelFactor = 1; // the file kernel's normalisation is factor / divisor
    std::int32_t FileKernelDivisor = 1;
    std::int32_t FileKernelOffset = 0;
    std::int32_t FileKernelSubtract = 0;
    std::int32_t FilterOrientation = 0; // 0: XY planes; 1: XZ slices

    // The kernel side (filter_kernel.cpp). The coefficient of row and column 0 .. 6 of the 7 x 7
    // grid the kernel lies centred in; 0 outside it and for the median and the box mean.
    std::int32_t GetCoefficient(std::int32_t row, std::int32_t column) const;
    // The factor the tap sum is multiplied by.
    double GetNormalisation() const;
    // The non-zero coefficients of the KernelSizeX x KernelSizeY window; 1 when there is none.
    std::int32_t CountCoefficients() const;
    // The n-th (from 0) non-zero coefficient of the window, row by row: its column and row inside
    // the window; false, both 0, when there are fewer or n is negative.
    bool FindCoefficient(std::int32_t n, std::int32_t& column, std::int32_t& row) const;
    // The value, column and row of the n-th non-zero coefficient; 0 when there is none.
    std::int32_t GetCoefficientAt(std::int32_t n) const;
    std::int32_t GetColumnAt(std::int32_t n) const;
    std::int32_t GetRowAt(std::int32_t n) const;
    // Takes the kernel of a block read from a kernel file as the file kernel (kind 4), with the
    // window sizes of that kernel; false for none.
    bool SelectFileKernel(const FilterParameters* source);

    // Kernel files (kernel_file.h): `quiet` shows no error. Both set the window to 3 x 3 on a
    // failure.
    bool ReadKernelFile(const char* path, bool quiet);
    bool WriteKernelFile(const char* path, bool quiet);

    bool operator==(const FilterParameters&) const = default;
};

} // namespace ostra
