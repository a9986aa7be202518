// The scan set-up the scan tests against mavik share: one track acquiring "Ch1" and "Ch2" (or the
// channels named) at 8 bits, each with its detection channel.
#pragma once

#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/tree_test_support.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace ostra::test_support {

// A track of 8-bit channels with these names (two by default).
inline void AddScanTrack(COleRecording& recording,
                         std::initializer_list<const char*> names = {"Ch1", "Ch2"}) {
    using platform::Variant;
    auto track = platform::comCast<COleTrack>(recording.GetTracks()->AddNew());
    ASSERT_TRUE(track);
    Put(track.get(), "MultiplexOrder", Variant(1));
    Put(track.get(), "SamplingMode", Variant(1));
    Put(track.get(), "SamplingNumber", Variant(1));
    Put(track.get(), "SampleObservationTime", Variant(2e-6));
    for (const char* name : names) {
        auto detection = platform::comCast<COleDetectionChannel>(
            track->GetDetectionChannelsCollection()->AddNew());
        ASSERT_TRUE(detection);
        Put(detection.get(), "Name", Variant(name));
        auto data =
            platform::comCast<COleDataChannel>(track->GetDataChannelsCollection()->AddNew());
        ASSERT_TRUE(data);
        Put(data.get(), "Name", Variant(name));
        Put(data.get(), "BitsPerSample", Variant(8));
    }
}

} // namespace ostra::test_support
