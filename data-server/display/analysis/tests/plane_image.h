// One-channel images of a single x,y plane given row by row, in 8-bit or 12-bit samples, in plain
// or paged memory, for the kernels that work on height maps.
#pragma once

#include <data-server/display/display_format.h>
#include <data-server/recording/image_container.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ostra::testing {

using Rows = std::vector<std::vector<std::uint16_t>>;

struct PlaneModeFormat : CDisplayFormat {
    explicit PlaneModeFormat(std::int32_t formatWord) { m_formatWord = formatWord; }
    void OnFormatChanged(bool) override {}
};

class PlaneImages : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void TearDown() override {
        for (CImageContainer* c : m_made)
            c->Release();
        PrivateRuntimeFolderTest::TearDown();
    }
    // 12-bit words are stored as given, so rows may carry bits above the data.
    CImageContainer* Make(std::int32_t type, const Rows& rows,
                          std::int32_t kind = AllocationKind::kCommitted) {
        auto* c = new CImageContainer;
        m_made.push_back(c);
        const auto width = static_cast<std::uint32_t>(rows.front().size());
        EXPECT_TRUE(c->Allocate(1, 1, 1, static_cast<std::uint32_t>(rows.size()), width,
                                std::span(&type, 1), kind, nullptr));
        c->SetVoxelSize(1e-6, 1e-6, 2e-6);
        for (std::size_t y = 0; y < rows.size(); ++y) {
            std::vector<std::uint8_t> bytes(rows[y].begin(), rows[y].end());
            const void* line =
                type == SampleType::k8Bit ? static_cast<const void*>(bytes.data()) : rows[y].data();
            EXPECT_TRUE(c->WriteLine(0, 0, 0, static_cast<std::int64_t>(y), width, type, line));
        }
        return c;
    }
    // The stored plane as written: bytes widened, 12-bit words whole.
    static Rows Read(CImageContainer* c) {
        ImageDimensions d;
        EXPECT_NE(c->LockData(&d), nullptr);
        c->UnlockData();
        Rows rows(d.lines, std::vector<std::uint16_t>(d.samples));
        const std::int32_t type = d.GetSampleType(0);
        for (std::uint32_t y = 0; y < d.lines; ++y) {
            std::vector<std::uint8_t> bytes(d.samples);
            void* line =
                type == SampleType::k8Bit ? static_cast<void*>(bytes.data()) : rows[y].data();
            EXPECT_TRUE(c->ReadLine(0, 0, 0, y, d.samples, type, line));
            if (type == SampleType::k8Bit)
                rows[y].assign(bytes.begin(), bytes.end());
        }
        return rows;
    }
    std::vector<CImageContainer*> m_made;
};

} // namespace ostra::testing
