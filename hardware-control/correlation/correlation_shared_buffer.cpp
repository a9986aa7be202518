// Opening the three mappings of a shared result buffer and finding slots in them.
#include <hardware-control/correlation/correlation_shared_buffer.h>

#include <cstring>

namespace mavik {
namespace {

// a x b, or nothing when it does not fit 64 bits.
std::optional<std::uint64_t> times(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return std::nullopt;
    }
    return product;
}

// Keeps a mapping together with its view until Open has all three pairs and moves them into the
// members.
struct Mapped {
    std::unique_ptr<platform::NamedMapping> mapping;
    platform::MappedView view;
};

// Tries open, size and view in turn. On a failure the mapping opened here is released on return
// and `message` says which step failed.
std::optional<Mapped> openForWriting(const std::string& name, std::uint64_t bytes,
                                     std::string& message) {
    auto mapping = platform::NamedMapping::open(name);
    if (!mapping) {
        message = "cannot open mapping \"" + name + "\": " + mapping.error().message;
        return std::nullopt;
    }
    // A larger mapping is accepted; only its first `bytes` bytes are viewed.
    if ((*mapping)->size() < bytes) {
        message = "mapping \"" + name + "\" holds " + std::to_string((*mapping)->size()) +
                  " bytes, " + std::to_string(bytes) + " needed";
        return std::nullopt;
    }
    auto view = (*mapping)->view(0, bytes);
    if (!view) {
        message = "cannot map \"" + name + "\": " + view.error().message;
        return std::nullopt;
    }
    return Mapped{std::move(*mapping), std::move(*view)};
}

} // namespace

// The new mappings are collected in locals and reach the members only after the last step that can
// fail, so a failure never leaves a buffer with some views missing.
bool FcsSharedBuffer::Open(std::int32_t channels, std::int32_t positions, std::int32_t repeats,
                           std::int32_t size, const std::string& nameX, const std::string& nameY,
                           const std::string& nameUsage, std::string* message) {
    // The earlier buffer is closed even when the new dimensions turn out to be invalid.
    Close();
    std::string why;
    auto fail = [&] {
        Close();
        if (message != nullptr) {
            *message = why;
        }
        return false;
    };
    // Tested before the casts to unsigned below, where a negative dimension would become a huge
    // one.
    if (channels < 1 || positions < 1 || repeats < 1 || size < 1) {
        why = "buffer dimensions must be at least 1";
        return fail();
    }
    // For example 2 channels, 3 positions, 10 repeats and 1000 points give 60 slots and 60000
    // points: 480000 bytes each for x and y, 240 for usage.
    const auto slots =
        times(static_cast<std::uint64_t>(channels), static_cast<std::uint64_t>(positions));
    const auto slotsAll = slots ? times(*slots, static_cast<std::uint64_t>(repeats)) : std::nullopt;
    const auto points =
        slotsAll ? times(*slotsAll, static_cast<std::uint64_t>(size)) : std::nullopt;
    const auto valueBytes = points ? times(*points, sizeof(double)) : std::nullopt;
    const auto usageBytes = slotsAll ? times(*slotsAll, sizeof(std::int32_t)) : std::nullopt;
    // The limit on valueBytes covers usageBytes too: a slot has at least one point, so it takes at
    // least 8 value bytes against 4 usage bytes.
    if (!valueBytes || !usageBytes || *valueBytes > static_cast<std::uint64_t>(PTRDIFF_MAX)) {
        why = "buffer dimensions overflow";
        return fail();
    }
    auto x = openForWriting(nameX, *valueBytes, why);
    if (!x) {
        return fail();
    }
    auto y = openForWriting(nameY, *valueBytes, why);
    if (!y) {
        return fail();
    }
    auto usage = openForWriting(nameUsage, *usageBytes, why);
    if (!usage) {
        return fail();
    }
    m_mappingX = std::move(x->mapping);
    m_mappingY = std::move(y->mapping);
    m_mappingUsage = std::move(usage->mapping);
    m_x = std::move(x->view);
    m_y = std::move(y->view);
    m_usage = std::move(usage->view);
    // Counts left from an earlier use of the mapping are cleared, so each slot starts with no
    // valid points. The x and y values are left as they are.
    std::memset(m_usage.data(), 0, static_cast<std::size_t>(*usageBytes));
    m_channels = channels;
    m_positions = positions;
    m_repeats = repeats;
    m_size = size;
    return true;
}

// Views go before the mappings they were made from. Open also calls this on a buffer that is
// already closed.
void FcsSharedBuffer::Close() {
    m_x.unmap();
    m_y.unmap();
    m_usage.unmap();
    m_mappingX.reset();
    m_mappingY.reset();
    m_mappingUsage.reset();
    m_channels = m_positions = m_repeats = m_size = 0;
}

std::optional<FcsSharedBuffer::Slot>
FcsSharedBuffer::slot(std::int32_t channel, std::int32_t position, std::int32_t repeat) {
    if (!isOpen() || channel < 0 || channel >= m_channels || position < 0 ||
        position >= m_positions || repeat < 0 || repeat >= m_repeats) {
        return std::nullopt;
    }
    // In range of dimensions whose products were checked when the buffer opened.
    const std::size_t index =
        (static_cast<std::size_t>(position) * static_cast<std::size_t>(m_repeats) +
         static_cast<std::size_t>(repeat)) *
            static_cast<std::size_t>(m_channels) +
        static_cast<std::size_t>(channel);
    // With 2 channels and 10 repeats, channel 1, position 2, repeat 3 has index (2 x 10 + 3) x 2 +
    // 1 = 47; at size 1000 its values start at double 47000.
    const std::size_t size = static_cast<std::size_t>(m_size);
    auto* x = reinterpret_cast<double*>(m_x.data());
    auto* y = reinterpret_cast<double*>(m_y.data());
    auto* usage = reinterpret_cast<std::int32_t*>(m_usage.data());
    // The spans and the pointer refer to the mapped memory itself and must not be used after Close
    // or another Open.
    return Slot{{x + index * size, size}, {y + index * size, size}, usage + index};
}

} // namespace mavik
