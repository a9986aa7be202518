// The N-dimensional blocks of a correlation data set: a row-major shape with 64-bit offsets, the
// plain per-curve tables, the curve buffers that may live in a named temporary mapping shared
// with the hardware control program, and the fit-record tables.
#pragma once

#include <data-server/correlation/model/fcs_fit_parameters.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CSafeString;
class CTempFileMapping;

// Dimensions outermost first; the element of (i0, ..., ik-1) lies at the row-major offset with
// the last index running fastest. Every product is taken in 64 bits and checked.
class FcsArrayShape {
public:
    // At most this many bytes for one block: far beyond any disk, well inside 64 bits.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 48;

    // False (shape left empty) for no dimensions, a dimension below 1, or more than kMaxBytes
    // for elements of `elementBytes`.
    bool Assign(std::span<const std::int32_t> dims, std::uint64_t elementBytes);
    void Clear() { m_dims.clear(), m_count = 0; }

    bool IsEmpty() const { return m_dims.empty(); }
    std::uint64_t ElementCount() const { return m_count; }
    std::int32_t Dimension(std::size_t i) const { return i < m_dims.size() ? m_dims[i] : 0; }
    std::size_t DimensionCount() const { return m_dims.size(); }

    // The offset of the index, or nothing when the count of indices differs or one is outside.
    std::optional<std::uint64_t> Offset(std::initializer_list<std::int32_t> index) const;

private:
    std::vector<std::int32_t> m_dims;
    std::uint64_t m_count = 0;
};

// A zero-filled table in process memory.
template <class T>
class CFcsPlainArray {
public:
    bool Create(std::initializer_list<std::int32_t> dims) {
        Free();
        if (!m_shape.Assign(std::span(dims.begin(), dims.size()), sizeof(T)))
            return false;
        try {
            m_elements.assign(m_shape.ElementCount(), T{});
        } catch (const std::bad_alloc&) {
            Free();
            return false;
        }
        return true;
    }
    void Free() {
        m_elements = {};
        m_shape.Clear();
    }
    const FcsArrayShape& Shape() const { return m_shape; }
    // The element, or null outside the dimensions.
    T* At(std::initializer_list<std::int32_t> index) {
        const auto offset = m_shape.Offset(index);
        return offset ? &m_elements[*offset] : nullptr;
    }
    const T* At(std::initializer_list<std::int32_t> index) const {
        return const_cast<CFcsPlainArray*>(this)->At(index);
    }
    std::span<T> Elements() { return m_elements; }

private:
    FcsArrayShape m_shape;
    std::vector<T> m_elements;
};

// A curve buffer: in process memory or, shared, in a new temporary file of exactly the block's
// bytes behind a named mapping that the hardware control program opens by its name and writes
// while the data server reads. A block in process memory becomes shared when another process
// is to write it (Share), so that a set only read and shown never makes a file.
template <class T>
class CFcsSharedArray {
public:
    CFcsSharedArray();
    CFcsSharedArray(const CFcsSharedArray&) = delete;
    CFcsSharedArray& operator=(const CFcsSharedArray&) = delete;
    ~CFcsSharedArray();

    // Frees the old block first. False (nothing held, no file left) for a bad shape or when the
    // memory or the temporary file cannot be had; the mapping reports its own errors.
    bool CreateShared(bool shared, std::initializer_list<std::int32_t> dims);
    // Unmaps and deletes a temporary file.
    void Free();
    // Moves a block in process memory into a new temporary file behind a named mapping, its
    // values kept; true at once for a shared block. False (the block unchanged) when nothing is
    // allocated or the file cannot be had. The caller keeps readers of Data() out meanwhile.
    bool Share();

    bool IsShared() const { return m_shared; }
    bool IsAllocated() const { return m_data != nullptr; }
    const FcsArrayShape& Shape() const { return m_shape; }
    // The mapping name of the block's temporary file; false when the block is not shared.
    bool GetMappingName(CSafeString& name) const;
    // The path of the temporary file (empty when not shared).
    std::string GetFilePath() const;

    T* Data() const { return m_data; }
    T* At(std::initializer_list<std::int32_t> index) const {
        const auto offset = m_data ? m_shape.Offset(index) : std::nullopt;
        return offset ? m_data + *offset : nullptr;
    }

private:
    FcsArrayShape m_shape;
    bool m_shared = false;
    std::unique_ptr<CTempFileMapping> m_mapping;
    std::unique_ptr<T[]> m_plain;
    T* m_data = nullptr;
};

// Values and times of the curves.
using CFcsDataArray = CFcsSharedArray<double>;

// The valid-sample counts of the curves. Another process writes them, so a count is read once
// (atomically) and taken as 0 when negative.
class CFcsUsageArray : public CFcsSharedArray<std::int32_t> {
public:
    static std::int32_t Load(const std::int32_t* usage) {
        const std::int32_t n =
            std::atomic_ref(*const_cast<std::int32_t*>(usage)).load(std::memory_order_acquire);
        return n < 0 ? 0 : n;
    }
    static void Store(std::int32_t* usage, std::int32_t n) {
        std::atomic_ref(*usage).store(n, std::memory_order_release);
    }
};

extern template class CFcsSharedArray<double>;
extern template class CFcsSharedArray<std::int32_t>;

// One FcsFitParameters record per element, initialised as a new record is.
class CFcsFitRecordArray {
public:
    bool CreateRecords(std::initializer_list<std::int32_t> dims);
    void Free();
    const FcsArrayShape& Shape() const { return m_shape; }
    FcsFitParameters* At(std::initializer_list<std::int32_t> index) {
        const auto offset = m_shape.Offset(index);
        return offset ? &m_records[*offset] : nullptr;
    }

private:
    FcsArrayShape m_shape;
    std::vector<FcsFitParameters> m_records;
};

} // namespace ostra
