// Benches on a simulated signal-processor board: for transport tests a hardware root, a
// signal-processor owner, the SCSI board link and a program file to download; for the processor
// object and its users the board link "HCS1" and the processor "Dsp1" started on it.
#pragma once

#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/dsp_transport.h>
#include <hardware-control/dsp/simulated_dsp_board.h>

#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/links/scsi_interface.h>
#include <hardware-control/core/roles/scan_processor_role.h>
#include <hardware-control/testing/fake_root.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/base/clock.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mavik::dsp_test {

// `n` bytes counting up from `start` (wrapping at 256): a payload whose every byte differs from
// its neighbours.
std::vector<std::byte> countingBytes(std::size_t n, int start = 1);

// The object that owns the transport (the signal processor "Dsp1").
class DspOwner : public CKyrObject {
public:
    explicit DspOwner(std::string status = "connected") : CKyrObject("CDsp") {
        m_name = "Dsp1";
        m_statusText = std::move(status);
        CheckDummyStatus();
    }
};

// Polls `done` until it holds or the tests' shared deadline passes (for things that should
// happen).
bool eventually(const std::function<bool()>& done);

// A link environment whose board is a simulated signal-processor board (`board` names it once
// the link opens it), without page-locked memory.
std::shared_ptr<LinkEnvironment> simulatedBoardEnvironment(SimulatedDspBoard*& board);

// The connected board link `name` at `address` on a simulated board, opened.
platform::ComPtr<CiSCSI> openSimulatedBoardLink(const std::string& name, const std::string& address,
                                                SimulatedDspBoard*& board);

// The scan controller's side of a grab: the names of its callbacks in their order.
class GrabCalls : public ScanRunCallbacks {
public:
    void OnScanStart() override { add("start"); }
    void OnPlaneDone() override { add("plane"); }
    void OnStackDone() override { add("stack"); }
    void OnRecordDone() override { add("record"); }
    bool OnGrabEnd(bool) override {
        add("end");
        return false;
    }
    std::vector<std::string> calls() const;
    int count(const std::string& what) const;

private:
    void add(const char* what);
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Everything a loop-back test needs. Members are destroyed transport first.
class DspBench {
public:
    explicit DspBench(std::string ownerStatus = "connected",
                      platform::Clock& clock = platform::systemClock());
    ~DspBench();

    // Writes a program file of `bytes` bytes (a counting pattern) and returns its path.
    std::filesystem::path writeProgram(std::size_t bytes);
    // Downloads a program of `bytes` bytes and starts the threads.
    CDspTransport::StartResult start(std::size_t programBytes = 4096);

    // Texts the root logged or received as posted errors, and posted string ids.
    std::vector<std::string> texts() const;
    std::vector<std::uint32_t> postedIds() const;
    int countText(const std::string& text) const;

    std::filesystem::path folder;
    test_support::FakeRoot root;
    platform::ComPtr<DspOwner> owner;
    SimulatedDspBoard* board = nullptr; // owned by the link
    platform::ComPtr<CiSCSI> link;
    std::unique_ptr<CDspTransport> transport;
};

// Plays the grab thread: takes every block handed over, keeps its bytes, confirms it and, when
// told, the plane end.
class FakeGrabber {
public:
    explicit FakeGrabber(CDspTransport& transport);
    ~FakeGrabber();
    std::vector<std::int64_t> blockSizes() const;
    std::vector<std::byte> bytes() const;

private:
    CDspTransport& m_transport;
    mutable std::mutex m_mutex;
    std::vector<std::int64_t> m_sizes;
    std::vector<std::byte> m_bytes;
    platform::WorkerThread m_thread{"fake grab"};
};

// Little-endian words as the processor answers them, and a float as its word.
std::vector<std::byte> Words(std::initializer_list<std::uint32_t> words);
std::uint32_t F(float value);

// A link collection that holds the SCSI board link.
class BoardLinks : public test_support::FakeLinkCollection {
public:
    CiSCSI* link = nullptr;
    ILinkOperations* FindInterface(std::string_view name) override {
        return link && name == "HCS1" ? link : nullptr;
    }
};

// A hardware root, the board link "HCS1" on a simulated signal-processor board that answers the
// start-up commands, and the row of "Dsp1" on it with a program file to download. Members are
// destroyed link first; processors made here must go before the bench.
class DspOnBoard {
public:
    DspOnBoard();

    // Reset answer: PAL revision 1; information: version 2.05, queues of 100; time.
    void AnswerStartUp();
    // A processor that has started on the board, and one of the row in dummy mode.
    platform::ComPtr<CDsp> Started();
    platform::ComPtr<CDsp> Dummy();

    test_support::TempFolder folder;
    test_support::ScopedRegistry registry;
    test_support::FakeRoot root;
    BoardLinks links;
    SimulatedDspBoard* board = nullptr; // owned by the link
    platform::ComPtr<CiSCSI> link;
    DspRow row;
};

} // namespace mavik::dsp_test
