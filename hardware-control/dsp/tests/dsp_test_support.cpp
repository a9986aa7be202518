// The transport test bench.
#include <hardware-control/dsp/tests/dsp_test_support.h>

#include <hardware-control/dsp/simulated_instrument_board.h>

#include <platform/base/result.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace mavik::dsp_test {

// Puts a real link on a simulated board, so that tests can drive the transport alone or a whole
// processor and look at what reached the board. Opening the link stores the board's address in the
// caller's pointer, through which the tests script answers. Grab callbacks and pixel blocks arrive
// on other threads, so their records are kept under a mutex and read as copies.
bool eventually(const std::function<bool()>& done) {
    return platform::testing::WaitUntil(done);
}

namespace {
std::filesystem::path makeFolder() {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "dspxfer-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

} // namespace

std::shared_ptr<LinkEnvironment> simulatedBoardEnvironment(SimulatedDspBoard*& board) {
    auto environment = std::make_shared<LinkEnvironment>();
    // The caller's pointer is captured by reference: it must outlive this environment, and each
    // opening redirects it to the newest board.
    environment->openBoard = [&board](std::uint32_t)
        -> platform::Expected<std::unique_ptr<platform::hwlink::ScsiBoardTransport>> {
        auto made = std::make_unique<SimulatedDspBoard>();
        // Taken before the move below, which leaves `made` empty; the pointer does not own the
        // board.
        board = made.get();
        return std::unique_ptr<platform::hwlink::ScsiBoardTransport>(std::move(made));
    };
    // No page-locked memory: the link takes its heap buffer.
    environment->lockBuffer =
        [](std::size_t) -> platform::Expected<platform::hwlink::LockedBuffer> {
        return platform::Error{1, "no locked memory in tests"};
    };
    return environment;
}

platform::ComPtr<CiSCSI> openSimulatedBoardLink(const std::string& name, const std::string& address,
                                                SimulatedDspBoard*& board) {
    LinkRecord record;
    record.name = name;
    record.status = "connected";
    record.address = address;
    auto link = platform::makeCom<CiSCSI>(simulatedBoardEnvironment(board), record);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(link->Init());
    return link;
}

std::vector<std::string> GrabCalls::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

int GrabCalls::count(const std::string& what) const {
    // Counts on a copy, so the lock is held only while copying.
    const auto c = calls();
    return static_cast<int>(std::count(c.begin(), c.end(), what));
}

void GrabCalls::add(const char* what) {
    std::lock_guard lock(m_mutex);
    m_calls.emplace_back(what);
}

DspBench::DspBench(std::string ownerStatus, platform::Clock& clock) : folder(makeFolder()) {
    // Set before the owner and the link exist, and overwriting, so that a value left by an earlier
    // bench does not stay in force.
    setenv("KYR_REGISTRY_DIR", (folder / "registry").c_str(), 1);
    owner = platform::makeCom<DspOwner>(std::move(ownerStatus));
    link = openSimulatedBoardLink("SCSI", "0x010", board);
    transport = std::make_unique<CDspTransport>(*owner, clock);
    transport->SetLink(link);
}

DspBench::~DspBench() {
    // The transport goes first, while the link it was given still exists.
    transport.reset();
    link.reset();
    std::error_code ec;
    // The overload with an error code does not throw for a file-system error, which matters in a
    // destructor.
    std::filesystem::remove_all(folder, ec);
}

std::vector<std::byte> countingBytes(std::size_t n, int start) {
    std::vector<std::byte> data(n);
    for (std::size_t i = 0; i < n; ++i)
        data[i] = std::byte(static_cast<unsigned char>(start + static_cast<int>(i)));
    return data;
}

std::filesystem::path DspBench::writeProgram(std::size_t bytes) {
    const auto path = folder / "program.out";
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < bytes; ++i)
        out.put(static_cast<char>(i * 7 % 251));
    return path;
}

CDspTransport::StartResult DspBench::start(std::size_t programBytes) {
    return transport->Start(writeProgram(programBytes));
}

std::vector<std::string> DspBench::texts() const {
    // Reports come before posted texts, so the order of the result is not the order in time.
    std::vector<std::string> all = root.reports();
    for (const auto& posted : root.posted())
        if (!posted.text.empty())
            all.push_back(posted.text);
    return all;
}

std::vector<std::uint32_t> DspBench::postedIds() const {
    std::vector<std::uint32_t> ids;
    for (const auto& posted : root.posted())
        if (posted.id != 0)
            ids.push_back(posted.id);
    return ids;
}

int DspBench::countText(const std::string& text) const {
    int n = 0;
    for (const auto& t : texts())
        n += t == text ? 1 : 0;
    return n;
}

FakeGrabber::FakeGrabber(CDspTransport& transport) : m_transport(transport) {
    // Set before the thread runs: no block is being worked on yet.
    m_transport.PixelProcessedEvent().set();
    const platform::Status started = m_thread.start([this](platform::StopToken& token) {
        platform::Event* events[] = {&m_transport.BlockReadyEvent(), &token.stopEvent()};
        // Index 0 is a ready block; the stop event, or any other result, ends the loop.
        while (platform::waitForAny(events, -1) == 0) {
            const DspPixelBlock block = m_transport.GetPixelBlock();
            {
                // Size and bytes are recorded under one lock, but blockSizes() and bytes() lock
                // separately and may show different moments.
                std::lock_guard lock(m_mutex);
                m_sizes.push_back(block.validBytes);
                m_bytes.insert(m_bytes.end(), block.data, block.data + block.validBytes);
            }
            // Signalled after every block, whether or not it completes a plane. Both events follow
            // the copy, so the block's memory is no longer read once they are set.
            m_transport.PlaneEndEvent().set();
            m_transport.PixelProcessedEvent().set();
        }
    });
    EXPECT_TRUE(started.ok());
}

FakeGrabber::~FakeGrabber() {
    // The thread uses the transport's events, so a grabber has to be destroyed before its
    // transport.
    m_thread.stopAndJoin(10000);
}

std::vector<std::int64_t> FakeGrabber::blockSizes() const {
    std::lock_guard lock(m_mutex);
    return m_sizes;
}

std::vector<std::byte> FakeGrabber::bytes() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::vector<std::byte> Words(std::initializer_list<std::uint32_t> words) {
    return AnswerWords(words);
}

std::uint32_t F(float value) {
    // Keeps the bits instead of converting the number: 1.0f gives 0x3F800000, not 1.
    return std::bit_cast<std::uint32_t>(value);
}

DspOnBoard::DspOnBoard() {
    root.links = &links;
    link = openSimulatedBoardLink("HCS1", "0x020", board);
    links.link = link.get();
    if (board)
        AnswerStartUp();
    row.name = "Dsp1";
    row.status = "connected";
    row.control = "HCS1";
    row.clockMhz = 40.0;
    const auto program = folder.path() / "Dsp1.out";
    // The temporary stream closes at the end of this statement, so the program file is complete
    // before a processor loads it.
    std::ofstream(program, std::ios::binary) << std::string(3000, 'x');
    row.softwareFile = program.string();
}

void DspOnBoard::AnswerStartUp() {
    // Answers belong to one board object; after the link reopens with a new board they have to be
    // set again.
    AnswerProcessorStartUp(*board);
}

platform::ComPtr<CDsp> DspOnBoard::Started() {
    auto dsp = platform::makeCom<CDsp>(row);
    EXPECT_TRUE(dsp->Init());
    EXPECT_TRUE(dsp->IsReady());
    return dsp;
}

platform::ComPtr<CDsp> DspOnBoard::Dummy() {
    // Changes a copy, so a later Started() still uses the row as the test left it.
    DspRow dummy = row;
    dummy.status = "Dummy";
    auto dsp = platform::makeCom<CDsp>(dummy);
    EXPECT_TRUE(dsp->Init());
    return dsp;
}

} // namespace mavik::dsp_test
