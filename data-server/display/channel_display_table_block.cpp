// The lookup-table block of image files: the channel display table flattened and read back.
//
// Layout (little-endian int32 unless stated, n channels, k knots):
//   offset 0   15 words: total size (header, sections and terminator), section count, n,
//              curve mode, "more" flag, the ten editor values
//   sections, each: tag, size (tag and size words included), data:
//     1 gamma       size 8n + 8        n doubles
//     2 brightness  size 8n + 8        n doubles
//     3 contrast    size 8n + 8        n doubles
//     4 ramps       size 16n + 8       per channel x0, y0, x1, y1
//     5 knots       size 8kn + 12      k, then per channel k points (x, y)
//     6 direct      size 8192n + 8     per channel 4096 unsigned 16-bit entries
//   terminator: one zero word
// Only the arrays that exist are written, in tag order; readers skip unknown tags above 6.
#include <data-server/display/block_cursor.h>
#include <data-server/display/channel_display_table.h>

#include <new>

namespace ostra {

namespace {

constexpr std::int32_t kHeaderWords = 15;
constexpr std::int64_t kBlockHeaderBytes = kHeaderWords * 4;

enum Tag : std::int32_t {
    kEnd = 0,
    kGamma = 1,
    kBrightness = 2,
    kContrast = 3,
    kRamps = 4,
    kKnots = 5,
    kDirect = 6,
};

} // namespace

std::vector<std::byte> CChannelDisplayTable::Serialize() const {
    const platform::CriticalSectionLock lock(m_lock);
    try {
        internal::BlockWriter out;
        out.put<std::int32_t>(0); // total size, filled in below
        out.put<std::int32_t>(0); // section count
        out.put<std::int32_t>(m_channels);
        out.put<std::int32_t>(m_mode);
        out.put<std::int32_t>(m_more);
        for (const std::int32_t value : m_editor)
            out.put<std::int32_t>(value);

        const auto n = static_cast<std::int32_t>(m_channels);
        std::int32_t sections = 0;
        auto begin = [&](std::int32_t tag, std::int64_t size) {
            out.put<std::int32_t>(tag);
            out.put<std::int32_t>(static_cast<std::int32_t>(size));
            ++sections;
        };
        const std::vector<double>* doubles[] = {&m_gamma, &m_brightness, &m_contrast};
        for (std::int32_t tag = kGamma; tag <= kContrast; ++tag) {
            const std::vector<double>& values = *doubles[tag - kGamma];
            if (values.empty())
                continue;
            begin(tag, 8LL * n + 8);
            for (const double v : values)
                out.put<double>(v);
        }
        if (!m_ramps.empty()) {
            begin(kRamps, 16LL * n + 8);
            for (const Ramp& r : m_ramps)
                for (const std::int32_t v : {r.x0, r.y0, r.x1, r.y1})
                    out.put<std::int32_t>(v);
        }
        if (!m_knots.empty()) {
            begin(kKnots, 8LL * m_knotCount * n + 12);
            out.put<std::int32_t>(m_knotCount);
            for (const LookupKnot& k : m_knots) {
                out.put<std::int32_t>(k.x);
                out.put<std::int32_t>(k.y);
            }
        }
        if (!m_direct.empty()) {
            begin(kDirect, 8192LL * n + 8);
            for (const std::uint16_t v : m_direct)
                out.put<std::uint16_t>(v);
        }
        out.put<std::int32_t>(kEnd);
        out.patch<std::int32_t>(0, static_cast<std::int32_t>(out.size()));
        out.patch<std::int32_t>(4, sections);
        return out.take();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool CChannelDisplayTable::Load(std::span<const std::byte> block) {
    const platform::CriticalSectionLock lock(m_lock);
    auto fail = [this] {
        Reset();
        m_mode = CurveMode::kDirect;
        return false;
    };
    internal::BlockReader peek(block);
    std::int32_t total = 0;
    if (!peek.has(kBlockHeaderBytes) || !peek.read(total) || total < kBlockHeaderBytes ||
        static_cast<std::uint64_t>(total) > block.size())
        return fail();
    internal::BlockReader in(block.first(static_cast<std::size_t>(total)));
    std::int32_t header[kHeaderWords] = {};
    for (std::int32_t& word : header)
        in.read(word);
    const std::int32_t sections = header[1];
    const std::int32_t n = header[2];
    if (sections < 0 || n < 0)
        return fail();

    Reset();
    if (!SetChannelCount(n))
        return fail();
    m_more = header[4];
    for (std::int32_t i = 0; i < kEditorValues; ++i)
        m_editor[static_cast<std::size_t>(i)] = header[5 + i];

    const auto channelCount = static_cast<std::int64_t>(n);
    for (std::int32_t s = 0; s < sections; ++s) {
        std::int32_t tag = 0;
        std::int32_t size = 0;
        if (!in.read(tag) || !in.read(size))
            return fail();
        // The size counts the tag and size words just read.
        auto bodyFits = [&](std::int64_t expected) { return size == expected && in.has(size - 8); };
        switch (tag) {
        case kGamma:
        case kBrightness:
        case kContrast: {
            if (!bodyFits(8 * channelCount + 8))
                return fail();
            for (std::int32_t c = 0; c < n; ++c) {
                double value = 0;
                in.read(value);
                const bool set = tag == kGamma        ? SetGamma(c, value)
                                 : tag == kBrightness ? SetBrightness(c, value)
                                                      : SetContrast(c, value);
                if (!set)
                    return fail();
            }
            break;
        }
        case kRamps: {
            if (!bodyFits(16 * channelCount + 8))
                return fail();
            m_mode = CurveMode::kRamp;
            for (std::int32_t c = 0; c < n; ++c) {
                std::int32_t v[4] = {};
                for (std::int32_t& word : v)
                    in.read(word);
                if (!setKnotLocked(c, 0, v[0], v[1]) || !setKnotLocked(c, 1, v[2], v[3]))
                    return fail();
            }
            break;
        }
        case kKnots: {
            std::int32_t k = 0;
            if (!in.read(k) || k < 2 || k > kMaxKnotCount)
                return fail();
            if (size != 8LL * k * channelCount + 12 || !in.has(size - 12LL))
                return fail();
            m_mode = CurveMode::kPolyline;
            if (!setKnotCountLocked(k))
                return fail();
            for (std::int32_t c = 0; c < n; ++c)
                for (std::int32_t j = 0; j < k; ++j) {
                    std::int32_t x = 0;
                    std::int32_t y = 0;
                    in.read(x);
                    in.read(y);
                    if (!setKnotLocked(c, j, x, y))
                        return fail();
                }
            break;
        }
        case kDirect: {
            if (!bodyFits(8192 * channelCount + 8) || !ensureRows(m_direct))
                return fail();
            for (std::uint16_t& v : m_direct)
                in.read(v);
            break;
        }
        default:
            if (tag <= kDirect || size < 8 || !in.skip(size - 8LL))
                return fail();
            break;
        }
    }
    const std::int32_t mode = header[3];
    m_mode = mode >= CurveMode::kRamp && mode <= CurveMode::kGamma ? mode : CurveMode::kDirect;
    freeCaches();
    return true;
}

} // namespace ostra
