// How fast a tile scan assembles its large image: 15 x 15 tiles of 272 x 272 pixels with two
// 8-bit channels copied into one 4080 x 4080 image through the recording documents'
// CopySubregion, as the tile scan page calls it, beside memcpy of the same bytes line by line
// in the same run, and their ratio (the goal: within 3x).
//   tile_copy_benchmark [rounds]
// The data server runs in this process without windows; no hardware is needed.
#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/data-server-objects/document_faces.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/recording_document_interface.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/class_registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using namespace kyr7vba;
using D = ostra::IRecordingDocument;

constexpr std::int32_t kTiles = 15;
constexpr std::int32_t kTile = 272;
constexpr std::int32_t kLarge = kTiles * kTile;
constexpr std::int32_t kChannels = 2;
constexpr std::int32_t k8Bit = 1;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One assembly through the documents, until the last copy has landed; false when a copy was
// refused.
bool AssembleByDocuments(const CDispatchDriver<RecordingDocumentFace>& large,
                         const CDispatchDriver<RecordingDocumentFace>& tile) {
    for (std::int32_t row = 0; row < kTiles; ++row)
        for (std::int32_t column = 0; column < kTiles; ++column) {
            for (std::int32_t channel = 0; channel < kChannels; ++channel)
                if (large.Call<D::CopySubregion>(
                        channel, kTile * column, kTile * row, std::int32_t{0}, std::int32_t{0},
                        std::int32_t{1}, std::int32_t{1}, std::int32_t{1}, std::int32_t{1},
                        tile.GetDispatch(), channel, std::int32_t{0}, std::int32_t{0},
                        std::int32_t{0}, std::int32_t{0}, std::int32_t{1}, std::int32_t{1},
                        std::int32_t{1}, std::int32_t{1}, std::int32_t{-1}, std::int32_t{-1},
                        std::int32_t{-1}, std::int32_t{-1}) == 0)
                    return false;
            // A copy of a tile has landed when its call returns; a larger one would run as the
            // document's operation, which is waited for, as the page copies a tile in once it
            // has been scanned and the copies of one tile have ended before the next tile's.
            while (large.Call<D::IsBusy>() != 0)
                std::this_thread::yield();
        }
    return true;
}

// The same bytes with memcpy: every line of every tile into its place.
void AssembleByMemcpy(std::vector<std::uint8_t>& large, const std::vector<std::uint8_t>& tile) {
    for (std::int32_t row = 0; row < kTiles; ++row)
        for (std::int32_t column = 0; column < kTiles; ++column)
            for (std::int32_t channel = 0; channel < kChannels; ++channel)
                for (std::int32_t line = 0; line < kTile; ++line) {
                    const std::size_t to =
                        (static_cast<std::size_t>(channel) * kLarge + kTile * row + line) * kLarge +
                        static_cast<std::size_t>(kTile) * column;
                    const std::size_t from =
                        (static_cast<std::size_t>(channel) * kTile + line) * kTile;
                    std::memcpy(large.data() + to, tile.data() + from, kTile);
                }
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    platform::testing::TempFolder registry;
    (void)setenv("KYR_REGISTRY_DIR", registry.path().c_str(), 1);
    ostra::testing::SilentDataServerHost host;
    ostra::CDataServerApp server;
    if (!server.InitInstance(&host)) {
        std::fprintf(stderr, "tile_copy_benchmark: the data server did not start\n");
        return 1;
    }
    int status = 0;
    {
        const auto session = platform::createObject("Ostra.Document");
        if (!session) {
            std::fprintf(stderr, "tile_copy_benchmark: no session: %s\n",
                         session.error().message.c_str());
            server.ExitInstance();
            return 1;
        }
        const CDispatchDriver<OstraFace> ostra(*session);
        const auto make = [&](std::int32_t side) {
            return CDispatchDriver<RecordingDocumentFace>(
                ostra.Call<ostra::IOstra::MakeNewImageDocument>(side, side, std::int32_t{1},
                                                                std::int32_t{1}, kChannels, k8Bit,
                                                                std::int16_t{0}));
        };
        const CDispatchDriver<RecordingDocumentFace> large = make(kLarge);
        const CDispatchDriver<RecordingDocumentFace> tile = make(kTile);
        if (!large.IsBound() || !tile.IsBound()) {
            std::fprintf(stderr, "tile_copy_benchmark: the documents were not made\n");
            status = 1;
        }
        std::vector<std::uint8_t> largeBytes(std::size_t{kChannels} * kLarge * kLarge);
        std::vector<std::uint8_t> tileBytes(std::size_t{kChannels} * kTile * kTile);
        for (std::size_t i = 0; i < tileBytes.size(); ++i)
            tileBytes[i] = static_cast<std::uint8_t>(i * 7);
        double best = 1e9;
        double bestMemcpy = 1e9;
        for (int round = 0; round < rounds && status == 0; ++round) {
            Clock::time_point start = Clock::now();
            if (!AssembleByDocuments(large, tile)) {
                std::fprintf(stderr, "tile_copy_benchmark: a copy was refused\n");
                status = 1;
                break;
            }
            best = std::min(best, Seconds(start));
            start = Clock::now();
            AssembleByMemcpy(largeBytes, tileBytes);
            bestMemcpy = std::min(bestMemcpy, Seconds(start));
        }
        if (status == 0) {
            const double megabytes = static_cast<double>(largeBytes.size()) / 1e6;
            std::printf("tile_copy_benchmark: %d x %d tiles of %d x %d, %d 8-bit channels, "
                        "%.1f MB, best of %d\n",
                        kTiles, kTiles, kTile, kTile, kChannels, megabytes, rounds);
            std::printf("  CopySubregion  %8.1f ms  %8.1f MB/s\n", best * 1000, megabytes / best);
            std::printf("  memcpy         %8.1f ms  %8.1f MB/s\n", bestMemcpy * 1000,
                        megabytes / bestMemcpy);
            std::printf("  ratio          %8.2f x (goal: within 3x)\n", best / bestMemcpy);
        }
    }
    server.ExitInstance();
    return status;
}
