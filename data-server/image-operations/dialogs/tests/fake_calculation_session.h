// A session of the calculation dialogs' tests: documents held here, each run recorded and
// answered with a new preview recording (or the preview destination it names).
#pragma once

#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/image_operation_job.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ostra::testing {

// Stands in for the application behind the calculation dialogs: it makes small recordings from a
// shape, lists them, and answers run requests without computing any pixels. Apart from copies, the
// run requests meet in one helper that notes the target and returns either the named preview
// recording or a new one; those with a parameter block of interest store it first. Tests then read
// the noted targets and blocks, newest last. The session owns its recordings until they are closed
// or it is destroyed.
struct Shape {
    std::uint32_t channels = 1, stacks = 1, planes = 1, lines = 4, samples = 4;
    std::int32_t type = SampleType::k8Bit;
    std::int32_t scanType = 2;
};

// A session of documents held here; every run answers with a new preview recording (or none).
class FakeSession final : public ICalculationSession {
public:
    ~FakeSession() override {
        for (CRecordingDocument* d : documents)
            d->Release();
    }
    // The new recording joins the end of the list, so its index in the boxes follows the order of
    // the calls. The reference holds until the recording is closed.
    CRecordingDocument& Add(const char* title, const Shape& s = {}) {
        auto* document = new CRecordingDocument();
        document->SetTitle(title);
        CImageContainer& c = *document->GetImageContainer();
        // Allocate takes a sample type for each channel, so the one type is repeated.
        const std::vector<std::int32_t> types(s.channels, s.type);
        EXPECT_TRUE(c.Allocate(s.channels, s.stacks, s.planes, s.lines, s.samples, types,
                               AllocationKind::kCommitted, nullptr));
        c.m_scanType = s.scanType;
        documents.push_back(document);
        return *document;
    }
    // Returns a copy of the list, so a caller can go on walking it while recordings are added or
    // closed.
    std::vector<CRecordingDocument*> GetRecordingDocuments() override { return documents; }
    // Compares addresses only, so a null or already released pointer simply gives false.
    bool IsRecordingDocument(const CRecordingDocument* d) override {
        return std::find(documents.begin(), documents.end(), d) != documents.end();
    }
    std::vector<const void*> FrameWindowsOf(CRecordingDocument& d) override { return {&d}; }
    CRecordingDocument* RunRatio(const ImageOperationTarget& t, const RatioParameters&) override {
        return Run(t);
    }
    CRecordingDocument* RunArithmetic(ArithmeticOperation, const ImageOperationTarget& t,
                                      const ArithmeticParameters&) override {
        return Run(t);
    }
    // A copy: into an open recording it adds the destination channel when that is new, as the
    // job would.
    CRecordingDocument* RunCopy(const ImageOperationTarget& t) override {
        if (t.DestinationMode == 0 && t.DestinationDocument != nullptr) {
            CImageContainer& c = *t.DestinationDocument->GetImageContainer();
            // A copy taken before the container is allocated anew, so the old sizes are still at
            // hand to pass on.
            ImageDimensions d = c.GetDimensions();
            const auto wanted = static_cast<std::uint32_t>(t.DestinationChannel) + 1;
            // Channels count from 0: a target channel of 3 in a recording of three wants 4, so the
            // container grows by one. A channel that already exists leaves the container as it is,
            // which is how an eighth channel gets overwritten.
            if (wanted > d.channels) {
                const std::vector<std::int32_t> types(wanted, d.GetSampleType(0));
                EXPECT_TRUE(c.Allocate(wanted, d.stacks, d.planes, d.lines, d.samples, types,
                                       AllocationKind::kCommitted, nullptr));
            }
            runs.push_back(t);
            return t.DestinationDocument;
        }
        runs.push_back(t);
        return &Add("Copy");
    }
    CRecordingDocument* RunFilter(const ImageOperationTarget& t,
                                  const FilterParameters& block) override {
        filters.push_back(block);
        return Run(t);
    }
    CRecordingDocument* RunChannelShift(const ImageOperationTarget& t,
                                        const ChannelShiftParameters& block) override {
        shifts.push_back(block);
        return Run(t);
    }
    CRecordingDocument*
    RunInterpolateContrastBrightness(const ImageOperationTarget& t,
                                     const InterpolateParameters& block) override {
        interpolations.push_back(block);
        return Run(t);
    }
    CRecordingDocument* RunProjection(const ImageOperationTarget& t,
                                      const ProjectionParameters& block) override {
        projections.push_back(block);
        return Run(t);
    }
    CRecordingDocument* RunDepthCoding(const ImageOperationTarget& t,
                                       const DepthCodingParameters& block) override {
        depthCodings.push_back(block);
        return Run(t);
    }
    CRecordingDocument* RunStereoImages(const ImageOperationTarget& t,
                                        const StereoParameters& block) override {
        stereos.push_back(block);
        return Run(t);
    }
    void CloseRecording(CRecordingDocument& d) override {
        // The recording must be in the list, as erase needs a real element. It leaves the list
        // before its release, so the list never holds a released pointer.
        documents.erase(std::find(documents.begin(), documents.end(), &d));
        d.Release();
    }
    void CloseDialog(CCalculationDialog&) override { ++closed; }

    CRecordingDocument* Run(const ImageOperationTarget& t) {
        runs.push_back(t);
        // Modes 3 and 4 write into an existing preview, so no recording is added. Every other mode
        // adds one, even mode 0 with a destination named.
        if (t.DestinationMode == 3 || t.DestinationMode == 4)
            return t.DestinationDocument;
        CRecordingDocument& made = Add("Preview");
        // Carries the flag over from the target: 1 keeps the recording out of the dialogs' boxes,
        // while 0 marks an ordinary result.
        made.SetPreviewFlag(t.Preview);
        return &made;
    }

    std::vector<CRecordingDocument*> documents;
    // Targets are stored by value, so later changes in the dialog do not alter what a test reads
    // here.
    std::vector<ImageOperationTarget> runs;
    std::vector<FilterParameters> filters; // the blocks of the filter runs
    std::vector<ChannelShiftParameters> shifts;
    std::vector<InterpolateParameters> interpolations;
    std::vector<ProjectionParameters> projections;
    std::vector<DepthCodingParameters> depthCodings;
    std::vector<StereoParameters> stereos;
    int closed = 0;
};

} // namespace ostra::testing
