// Fuzz entry for the read-back of the acquisition objects and their recording: whatever bytes
// the scan controller answers its Get methods with, the objects read them without reading past
// the record, keep their values when the record is short, and their next record is well formed
// again.
#include "fake_scan_controller.h"

#include <data-server/acquisition/ole_recording.h>

#include <platform/base/codepage.h>

#include "../../../fuzz/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ostra::fuzz {

int AcquisitionReadbackOneInput(const std::uint8_t* data, std::size_t size) {
    using test_support::Bytes;
    auto root = platform::makeCom<COleRecording>();
    auto hardware = platform::makeCom<test_support::FakeRecordScanController>();
    root->BindToScanController(
        CMavikScanControllerDriver(platform::ComPtr<platform::IDispatch>(hardware)));
    auto track = platform::comCast<COleTrack>(root->GetTracks()->AddNew());
    auto detection =
        platform::comCast<COleDetectionChannel>(track->GetDetectionChannelsCollection()->AddNew());
    (void)track->GetIlluminationChannelsCollection()->AddNew();
    (void)track->GetBeamSplittersCollection()->AddNew();
    auto timer = platform::comCast<COleTimer>(root->GetTimers()->AddNew());
    if (!track || !detection || !timer)
        FUZZ_CHECK(false, "the tree could not be built");
    (void)detection->m_name.Assign("before");

    const Bytes answer(data, data + size);
    auto& kept = hardware->tracks[0];
    kept.record = answer;
    kept.detection[0] = answer;
    kept.illumination[0] = answer;
    kept.splitters[0] = answer;
    hardware->timers[0] = answer;
    hardware->recording = answer;
    root->m_samplesPerLine = 77;

    (void)track->ReadAllFromHardware();
    (void)timer->ReadFromHardware();
    (void)root->ReadFromHardware();

    // The recording keeps its values for a short record and never holds an invalid spacing.
    if (size < 230)
        FUZZ_CHECK(root->m_samplesPerLine == 77, "a short record changed the recording");
    for (const double spacing : {root->m_sampleSpacing, root->m_lineSpacing, root->m_planeSpacing})
        FUZZ_CHECK(spacing == -1.0 || (spacing >= 0.0 && spacing <= 100000.0),
                   "a spacing outside its range was kept");

    const std::size_t detectionSize = 522;
    if (size < detectionSize) {
        FUZZ_CHECK(detection->m_name.View() == "before", "a short record changed the channel");
    } else {
        const auto* text = reinterpret_cast<const char*>(data);
        const std::string expected =
            platform::cp1252ToUtf8(std::string(text, std::find(text, text + 50, '\0')));
        FUZZ_CHECK(detection->m_name.View() == expected, "the name read back differs");
    }

    // What the objects send next is a well-formed record again.
    (void)track->SendToHardware();
    const Bytes& sent = hardware->lastSet["TrackSet"];
    FUZZ_CHECK(sent.size() == 226, "the track record has the wrong size");
    FUZZ_CHECK(sent[49] == 0 && sent[78 + 49] == 0 && sent[132 + 49] == 0,
               "a text field is not terminated");
    (void)root->WriteScanRecord(false);
    const Bytes& recording = hardware->lastSet["RecordingSet"];
    FUZZ_CHECK(recording.size() == 230 && recording[88 + 49] == 0,
               "the recording record is malformed");
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::AcquisitionReadbackOneInput(data, size);
}
#endif
