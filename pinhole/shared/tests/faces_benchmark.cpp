// The faces' part of pinhole_benchmark: 10,000 ScanLine reads through the recording document's
// driver beside the same reads by DISPID on the bare dispatch interface, in the same run, on an
// in-process object that answers a fresh line of 512 bytes as the data server does.
#include <pinhole/shared/ostra_faces.h>

#include <platform/automation/safe_array.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace pinhole::benchmark {

namespace {

class LineSource : public platform::IDispatch {
public:
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind,
                            std::span<platform::Variant> args, platform::Variant* result) override {
        if (id != ostra::IRecordingDocument::ScanLine.id || result == nullptr)
            return platform::automationError(platform::DISP_E_MEMBERNOTFOUND, "ScanLine only");
        if (args.size() > 4)
            args[4].deref() = platform::Variant(std::int32_t{512});
        ++m_line;
        for (std::size_t i = 0; i < m_bytes.size(); ++i)
            m_bytes[i] = static_cast<std::uint8_t>((i + m_line) % 200 + 20);
        *result = platform::Variant(platform::SafeArray::fromBytes(m_bytes));
        return {};
    }

private:
    std::vector<std::uint8_t> m_bytes = std::vector<std::uint8_t>(512);
    std::size_t m_line = 0;
};

} // namespace

bool RunScanLineFaceBenchmark() {
    using Clock = std::chrono::steady_clock;
    constexpr int kCalls = 10000;
    auto source = platform::makeCom<LineSource>();
    const CRecordingDocumentDriver document{platform::ComPtr<platform::IDispatch>(source)};
    double sink = 0.0;
    const auto time = [&](auto&& read) {
        for (int i = 0; i < kCalls / 10; ++i)
            read(); // warm
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kCalls; ++i)
            read();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    const double face = time([&] {
        platform::Variant samples(std::int32_t{0}), bytes(std::int32_t{1});
        platform::Variant line = document.Call<ostra::IRecordingDocument::ScanLine>(
            0, 0, 0, 0, platform::Variant::byRef(samples), platform::Variant::byRef(bytes));
        sink += line.array() != nullptr ? static_cast<double>(line.array()->elementCount()) : 0.0;
    });
    const double bare = time([&] {
        platform::Variant samples(std::int32_t{0}), bytes(std::int32_t{1});
        std::vector<platform::Variant> args =
            platform::makeArgs(std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0},
                               platform::Variant::byRef(samples), platform::Variant::byRef(bytes));
        platform::Variant line;
        (void)source->Invoke(ostra::IRecordingDocument::ScanLine.id,
                             platform::InvokeKind::PropertyGet, args, &line);
        sink += line.array() != nullptr ? static_cast<double>(line.array()->elementCount()) : 0.0;
    });
    std::printf("10000 ScanLine reads through the face:  %9.1f us\n", face);
    std::printf("the same by DISPID, bare dispatch:      %9.1f us\n", bare);
    std::printf("ratio face / bare:                      %9.3f (goal <= 1.2) (checksum %g)\n",
                face / bare, sink);
    return face <= 1.2 * bare;
}

} // namespace pinhole::benchmark
