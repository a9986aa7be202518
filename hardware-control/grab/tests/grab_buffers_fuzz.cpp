// Fuzz entry for the grab store: arbitrary geometry, modes, region masks and raw blocks, stored
// into private channel planes and, when the input asks, into primary, region-value and
// time-stamp buffers bound with any counts and index a client could send, in the sample width a
// scan chooses; nothing may be read or written outside a buffer, and placeholders of a frame as
// large as a processor plane hold no memory unless a computed channel reads them.
#include <hardware-control/grab/grab_buffers.h>
#include <hardware-control/grab/roi_transfer.h>

#include <platform/mapping/named_mapping.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::int32_t small(std::int32_t limit) { return byte() % (limit + 1); }
    std::int32_t half() {
        const std::int32_t low = byte();
        return low | byte() << 8;
    }
    std::int32_t word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return static_cast<std::int32_t>(value);
    }
    std::vector<std::uint8_t> bytes(std::size_t n) {
        std::vector<std::uint8_t> out(n);
        for (auto& b : out)
            b = byte();
        return out;
    }
    std::size_t left() const { return m_size - m_at; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

class NullSender : public mavik::RunListSender {
public:
    bool SendRunList(bool, std::int32_t,
                     const std::array<mavik::RunPair, mavik::kRunPairsPerCommand>&) override {
        return true;
    }
};

// The data server's side of one channel buffer, made once per process.
constexpr std::uint64_t kFileBytes = 65536;
const std::string& bufferName() {
    static const std::string name = "/Temp/~KYRFUZZGRAB" + std::to_string(::getpid()) + ".tmp";
    static const auto owner = platform::NamedMapping::create(name, kFileBytes);
    return name;
}

// Binds the buffer with the input's counts and index, as SetGrabBuffer (or, for the region
// values, SetSecondaryGrabBuffer) arrives from a client: whatever is accepted must describe bytes
// that exist under an index the data server can give.
void bindClientBuffer(mavik::CGrabBuffers& store, Input& in, bool secondary) {
    // Widths 0 to 4: the primary side takes 1, 2 and the floats of a read-back.
    const std::int32_t bytesPerPixel = in.small(4);
    const mavik::wire::GrabBufferGeometry g{bytesPerPixel, in.word(), in.word(), in.word(),
                                            in.word()};
    const std::int32_t index = in.word();
    const bool bound =
        secondary
            ? store.SetSecondaryGrabBuffer(g.bytesPerPixel, g.samplesPerLine, g.linesPerPlane,
                                           g.planesPerVolume, g.volumes, index, bufferName(), false)
            : store.SetGrabBuffer(g.bytesPerPixel, g.samplesPerLine, g.linesPerPlane,
                                  g.planesPerVolume, g.volumes, index, bufferName(), false);
    if (!bound)
        return;
    if (!g.hasAddressableSize() || g.bufferBytes() > kFileBytes ||
        !mavik::wire::isChannelBufferIndex(index))
        std::abort();
}

void bindClientTimeStamps(mavik::CGrabBuffers& store, Input& in) {
    const std::int32_t volumes = in.word();
    if (store.SetTimeStampBuffer(volumes, bufferName()) &&
        (volumes <= 0 || mavik::wire::timeStampOffset(volumes) > kFileBytes))
        std::abort();
}

} // namespace

namespace mavik::fuzz {

int GrabBuffersOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    mavik::CGrabBuffers store;
    const std::int32_t samples = 1 + in.small(63);
    const std::int32_t lines = 1 + in.small(31);
    store.SetScanGeometry(samples, lines, 1 + in.small(3), 1 + in.small(3));
    const std::uint8_t options = in.byte();
    // A frame as large as a processor plane, whose placeholders a scan binds.
    const bool largeFrame = options & 2;
    if (largeFrame) {
        const std::int32_t largeSamples = in.half();
        store.SetScanGeometry(largeSamples, in.half(), 1, 1);
    }
    if (options & 1)
        bindClientBuffer(store, in, false);
    if (options & 4)
        bindClientBuffer(store, in, true);
    if (options & 8)
        bindClientTimeStamps(store, in);
    // A scan of region means, or one whose samples are not the image memory's width.
    std::int32_t regions = 0;
    if (options & 16) {
        store.SetMeanOfRoisMode(true);
        const std::int32_t left = in.small(samples);
        const std::int32_t top = in.small(lines);
        const std::int32_t width = 1 + in.small(samples);
        const std::int32_t height = 1 + in.small(lines);
        const std::vector<std::uint8_t> mask =
            in.bytes(mavik::CMeanOfRoisList::maskStride(width) * static_cast<std::size_t>(height));
        regions += store.AddRoiToMeanOfRoisList(left, top, width, height, mask) ? 1 : 0;
    }
    if (options & 32)
        (void)store.SetScanBytesPerPixel(in.small(3));
    const std::int32_t tracks = 1 + in.small(2);
    for (std::int32_t t = 0; t < tracks; ++t)
        for (std::int32_t c = in.small(2); c >= 0; --c)
            store.AddChannel(t, ~in.small(3));
    store.SetTrackMultiplex(1 + in.small(1));
    store.SetWholeVolumeSwitching(in.byte() & 1);
    store.SetStoreMode(static_cast<mavik::GrabStoreMode>(in.small(5)));
    store.SetDeadSamples(in.small(8));
    store.SetSampleMultiplier(1 + in.small(2));
    store.SetupAccumulation(samples, lines, 4, in.small(4), in.small(3), in.byte() & 1);
    const mavik::GrabRect roi{in.small(samples), in.small(lines), in.small(samples + 4),
                              in.small(lines + 4)};
    const std::size_t stride = mavik::CMeanOfRoisList::maskStride(roi.width());
    store.SetRoi(roi, in.bytes(roi.empty() ? 0 : stride * static_cast<std::size_t>(roi.height())),
                 in.byte() & 1);
    store.UseRoi(in.byte() & 1);
    store.EnableHistogram(in.byte() & 1);
    store.EnableMean(in.byte() & 1);
    if (options & 64) {
        (void)store.PrepareReadBackList();
    } else if (!largeFrame) {
        store.AllocateChannelPlanes(4);
    } else if (store.BindChannelPlanes(4) &&
               store.GetChannelPlaneBytes() > (options & 4 ? 4 * mavik::wire::regionSlots(regions) *
                                                                 mavik::wire::kRegionValueBytes
                                                           : 0)) {
        std::abort(); // no computed channel reads them: at most their region values are kept
    }
    NullSender sender;
    (void)store.SendRoi(&sender, 1 + in.small(3));
    if (!store.BeginScan())
        return 0;
    while (in.left() > 0) {
        const std::int32_t bytes = in.small(255);
        const std::vector<std::uint8_t> block = in.bytes(static_cast<std::size_t>(bytes));
        store.GrabData(1, bytes, reinterpret_cast<const std::byte*>(block.data()), nullptr);
    }
    store.EndScan();
    return 0;
}

} // namespace mavik::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return mavik::fuzz::GrabBuffersOneInput(data, size);
}
#endif
