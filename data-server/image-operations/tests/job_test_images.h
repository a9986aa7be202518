// Images for the tests of the image-operation job: the kernel tests' images, each with the
// acquisition parameters a recording document gives its image, and jobs held for a test.
#pragma once

#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/container_recording_link.h>

#include <platform/testing/wait_until.h>

#include <string>
#include <vector>

namespace ostra::testing {

// The job's creator reference, let go at the end of the test unless taken earlier.
struct JobHold {
    CImageOperationJob* job = new CImageOperationJob;
    JobHold() = default;
    JobHold(const JobHold&) = delete;
    JobHold& operator=(const JobHold&) = delete;
    ~JobHold() { Drop(); }
    void Drop() {
        if (job)
            (void)job->Release();
        job = nullptr;
    }
    CImageOperationJob* operator->() const { return job; }
};

class JobImagesTest : public KernelImagesTest {
protected:
    // The image with a recording of its own, as a document's image has.
    static CImageContainer& WithRecording(CImageContainer& image) {
        image.SetAcquisitionParameters(
            std::make_shared<CContainerRecordingLink>(platform::makeCom<COleRecording>()));
        return image;
    }
    static COleRecording& RecordingOfImage(CImageContainer& image) {
        return *RecordingOf(image.GetAcquisitionParameters().get());
    }
    // A new destination: empty, with a recording.
    CImageContainer& NewDestination() { return WithRecording(EmptyImage()); }

    // Prepare with the usual arguments.
    static bool Prepare(JobHold& hold, CImageContainer& destination, CImageContainer& source,
                        CImageContainer* second = nullptr, const char* title = "A",
                        const char* secondTitle = "B") {
        return hold->Prepare(&destination, &source, second, title, secondTitle, nullptr, false);
    }

    // Runs a prepared job on its thread to its end: what its run returned, or -1 when it did not
    // start or end.
    static std::int64_t RunToEnd(JobHold& hold) {
        if (!hold->Start() || !hold->WaitUntilEnded(platform::testing::kWaitDeadlineMs))
            return -1;
        return hold->Stop(platform::testing::kWaitDeadlineMs);
    }
};

} // namespace ostra::testing
