// CFileCopyJob: copies one file on a worker thread in blocks, with progress and stop, for the
// copy of recordings' image files between image databases. Only a regular file is copied.
//
// The copy goes to a temporary file beside the destination whose space is reserved before any
// byte is written, so that a full disk is reported at once; the destination appears, with the
// source's access and modification times, only when the copy is complete. A failed or stopped
// copy leaves no destination file.
#pragma once

#include <data-server/core/worker_thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace ostra {

class CFileCopyJob : public CProgressThread {
public:
    static constexpr std::int64_t kBlockBytes = 0x40000;

    // Create with new and end with Release(). `onEnd` (optional) is called on the worker with
    // the result once the copy has ended: where the copy dialog posts its OK or Cancel.
    CFileCopyJob(std::string source, std::string destination,
                 std::function<void(int result)> onEnd = {});

    // How long a copy may go without copying a byte before a wait for it gives up.
    static constexpr std::int64_t kStallLimitMs = 60000;

    // 1 copied, 0 failed (reported), -1 stopped; 0 until the run has ended.
    int GetResult() const { return m_result.load(); }
    // Waits until the run of a started job has ended, for as long as it copies on; its result.
    // A copy stuck for `stallLimitMs` is reported, stopped (5000 ms) and gives 0.
    int WaitForEnd(std::int64_t stallLimitMs = kStallLimitMs);
    const std::string& GetSource() const { return m_source; }
    const std::string& GetDestination() const { return m_destination; }

protected:
    ~CFileCopyJob() override = default;
    std::uint32_t Run() override;

private:
    int copy();

    const std::string m_source;
    const std::string m_destination;
    std::function<void(int)> m_onEnd;
    std::atomic<int> m_result{0};
};

// Copies `source` to `destination` on a copy job and waits for it, without a window: what
// callers without a user interface use in place of the copy dialog. True when copied.
bool CopyFileWithoutDialog(const char* source, const char* destination, const char* text);

} // namespace ostra
