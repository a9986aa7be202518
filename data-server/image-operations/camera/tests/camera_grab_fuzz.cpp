// Fuzz entry for frame delivery: any settings a camera window can send and any image shape a
// document can hold meet the simulated grabber's frames. Nothing is read or written outside the
// image or the buffers, a frame delivered by copy equals the pattern, and once the acquisition
// has ended no line of the image points into the grabber's buffers.
#include <data-server/image-operations/camera/simulated_frame_grabber.h>
#include <data-server/recording/image_container.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostra::fuzz {

namespace {

// Hands out the input byte by byte. Once it is used up every read gives 0, so an input of any
// length, even an empty one, drives a complete run, and later draws fall back to zero.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t next() { return at < size ? data[at++] : 0; }
    // The byte is taken as two's complement, -128 to 127: 0xFF gives -1.
    std::int32_t signedNext() { return static_cast<std::int8_t>(next()); }
};

} // namespace

int CameraGrabOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{data, size};
    SimulatedGrabberKnobs knobs;
    // The range is 0 to 47, so a sensor without any width or height is among the cases.
    knobs.sensorWidth = in.next() % 48;
    knobs.sensorHeight = in.next() % 48;
    knobs.bits = (in.next() & 1) != 0 ? 12 : 8;
    knobs.colour = (in.next() & 1) != 0;
    knobs.frameMilliseconds = 0;
    auto* grabber = new CSimulatedFrameGrabber(knobs);
    (void)grabber->Open(nullptr);
    // Requests run from -384 to 381 against a sensor of at most 47, so negative, zero and
    // oversized windows all reach the setters. The check below therefore reads the size back from
    // the grabber.
    grabber->SetSizeX(in.signedNext() * 3);
    grabber->SetSizeY(in.signedNext() * 3);
    grabber->SetOffsetX(in.signedNext());
    grabber->SetOffsetY(in.signedNext());
    grabber->SetBinningX(in.signedNext());
    grabber->SetBinningY(in.signedNext());

    // An image of any shape, with any camera cameraSlots.
    auto* image = new CImageContainer;
    const std::uint32_t channels = in.next() % 9;
    const std::uint32_t lines = 1 + in.next() % 40;
    const std::uint32_t samples = 1 + in.next() % 40;
    std::vector<std::int32_t> types;
    for (std::uint32_t c = 0; c < channels; ++c)
        types.push_back(1 + in.next() % 5);
    // With no channels Allocate is skipped, and the grabber meets an image that was never given
    // memory.
    if (channels > 0)
        (void)image->Allocate(
            channels, 1, 1 + in.next() % 2, lines, samples, types,
            in.next() % 2 == 0 ? AllocationKind::kCommitted : AllocationKind::kWholeFile, nullptr);
    // The remainder keeps its sign: -13 % 10 is -3. Slots thus hold -9 to 9, while the image has
    // at most 8 channels.
    for (std::int32_t slot = 0; slot < CImageContainer::kDerivedChannelSlots; ++slot)
        image->SetDerivedChannel(slot, in.signedNext() % 10);

    const bool live = (in.next() & 1) != 0;
    const std::uint32_t frames = in.next() % 6;
    if (grabber->PrepareAcquisition(image, live)) {
        for (std::uint32_t i = 0; i < frames; ++i) {
            const bool grabbed = live ? grabber->GrabNext(nullptr) : grabber->GrabSingle(nullptr);
            FUZZ_CHECK(grabbed, "a simulated grab failed");
            // The short circuit means that a run that is not live takes no byte here.
            const bool copyLive = live && (in.next() & 1) != 0;
            // A refused copy is an accepted outcome. The loop still counts it, so i stays equal to
            // the number of grabs made before this one.
            if (!grabber->CopyFrame(image, copyLive) || copyLive)
                continue;
            const std::int32_t channel = image->GetDerivedChannel(knobs.colour ? 1 : 0);
            std::uint32_t value = 0;
            FUZZ_CHECK(image->GetPixelValue(value, channel, 0, 0, 0, 0), "no pixel delivered");
            if (!live) {
                // The window sits centred on the sensor and is then shifted: sensor 40, size 20
                // and offset 3 give 10 + 3 = 13.
                const std::int32_t left =
                    (knobs.sensorWidth - grabber->GetSizeX()) / 2 + grabber->GetOffsetX();
                const std::int32_t top =
                    (knobs.sensorHeight - grabber->GetSizeY()) / 2 + grabber->GetOffsetY();
                FUZZ_CHECK(value ==
                               CSimulatedFrameGrabber::PatternValue(i, left, top, 0, knobs.bits),
                           "frame " + std::to_string(i) + " gave " + std::to_string(value));
            }
        }
        (void)grabber->EndAcquisition(nullptr, image, live);
        // This must run before the releases below, as it needs both the grabber's ranges and the
        // image's lines.
        for (const auto& [begin, end] : grabber->BufferRanges())
            FUZZ_CHECK(!CLineTableRedirection::HasLineInside(*image, begin, end),
                       "a line still points into the grab buffer");
    }
    (void)grabber->Release();
    (void)image->Release();
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::CameraGrabOneInput(data, size);
}
#endif
