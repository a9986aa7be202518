// The line loop of the image-operation kernels: the images held over runs of lines, each line
// checked and taken, the stop poll, the progress, and the yield between runs.
#include <data-server/image-operations/kernels/kernel_line_loop.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/paged_file_mapping.h>

#include <algorithm>
#include <thread>

namespace ostra {

namespace {

// Whether the operand can still be used: its image keeps the table and the dimensions (sample
// types among them) it was taken with. Under the image's lock.
bool StillAsTaken(const ImageOperand& operand) {
    if (operand.image == nullptr)
        return true;
    if (operand.image->LockedTable() != operand.table)
        return false;
    // The same table address is not enough: line lengths and table indices are computed from the
    // operand's own dimensions, so any change in them would lead to wrong addresses.
    const ImageDimensions& now = operand.image->LockedDimensions();
    const ImageDimensions& then = operand.dimensions;
    const auto types = now.Types();
    const auto taken = then.Types();
    return now.channels == then.channels && now.stacks == then.stacks &&
           now.planes == then.planes && now.lines == then.lines && now.samples == then.samples &&
           std::equal(types.begin(), types.end(), taken.begin(), taken.end());
}

} // namespace

namespace {

// The line table of a place's plane; null when the place is outside its image.
const TableWord* LineTableOf(const LinePlace& place) {
    // All indices are checked before the tables are followed, since the lookups below take them as
    // they are.
    const ImageDimensions& d = place.operand->dimensions;
    if (place.operand->table == nullptr || place.channel >= d.channels || place.stack >= d.stacks ||
        place.plane >= d.planes || place.line >= d.lines || d.GetBytesPerSample(place.channel) == 0)
        return nullptr;
    const ImageTable stacks = ImageTables::Child(place.operand->table, place.channel);
    if (stacks == nullptr)
        return nullptr;
    return ImageTables::Child(ImageTables::Child(stacks, place.stack), place.plane);
}

// Computed in 64 bits so that the products with line counts stay in 64 bits as well.
std::uint64_t BytesOfLine(const LinePlace& place) {
    const ImageDimensions& d = place.operand->dimensions;
    return std::uint64_t(d.samples) * std::uint64_t(d.GetBytesPerSample(place.channel));
}

} // namespace

// Takes a block of `count` lines at each place, or nothing at all. Only the table entry of a
// block's first line is read, so for more than one line the caller needs a count that
// ContiguousLines has confirmed. Lines held from an earlier call are released first.
bool CHeldLines::Take(std::span<const LinePlace> places, std::uint32_t count) {
    Release();
    if (places.size() > kMaxLines || count == 0)
        return false;
    for (const LinePlace& place : places) {
        const TableWord* lines = LineTableOf(place);
        if (lines == nullptr ||
            place.line + std::uint64_t(count) > place.operand->dimensions.lines) {
            Release();
            return false;
        }
        // The slot is filled before m_count grows, so a failure on the way releases only the lines
        // that were completely taken.
        CImageContainer::LineRef& line = m_lines[m_count];
        line.bytes = BytesOfLine(place) * count;
        const TableWord entry = lines[place.line];
        if (CPagedFileMapping* paged = ImageTables::PagedMapping(const_cast<TableWord*>(lines))) {
            // One window for the block; the lines of a paged image are byte offsets in its file.
            line.window = paged->LockWindow(entry, line.bytes, m_count == 0, &line.address, 0);
            if (line.window == 0) {
                // Release does not reach this slot, as it is not counted yet, so it is cleared
                // here.
                line = {};
                Release();
                return false;
            }
            line.paged = paged;
        } else {
            // Without a paged mapping the table entry is the line's address in memory.
            line.address = reinterpret_cast<std::byte*>(entry);
        }
        ++m_count;
    }
    return true;
}

// The longest run, up to `most`, whose lines follow each other without a gap at every place; 0 if
// a place is outside its image. With 2048 bytes per line and entries 1000, 3048, 5096 and 9000 the
// run is 3, because the fourth line would have to start at 7144.
std::uint32_t CHeldLines::ContiguousLines(std::span<const LinePlace> places, std::uint32_t most) {
    std::uint32_t run = most;
    for (const LinePlace& place : places) {
        const TableWord* lines = LineTableOf(place);
        if (lines == nullptr)
            return 0;
        // LineTableOf has confirmed that the line lies inside the image, so at least 1 remains.
        run = std::min<std::uint32_t>(run, place.operand->dimensions.lines - place.line);
        const std::uint64_t bytes = BytesOfLine(place);
        for (std::uint32_t k = 1; k < run; ++k)
            if (lines[place.line + k] != lines[place.line] + k * bytes) {
                run = k;
                break;
            }
    }
    return std::max<std::uint32_t>(run, 1);
}

// One line of each place added together, the measure for the byte limit of a run.
std::uint64_t CHeldLines::LineBytes(std::span<const LinePlace> places) {
    std::uint64_t bytes = 0;
    for (const LinePlace& place : places)
        bytes += BytesOfLine(place);
    return bytes;
}

// Setting the count to 0 makes a second call harmless.
void CHeldLines::Release() {
    for (std::size_t i = 0; i < m_count; ++i)
        CImageContainer::ReleaseLine(m_lines[i]);
    m_count = 0;
}

CKernelLineLoop::CKernelLineLoop(CProgressThread& job, ErrorCodeWord invalid, double unitsPerLine)
    : m_job(job), m_invalid(invalid), m_unitsPerLine(unitsPerLine) {}

// Unlocks whatever is still held and hands over the progress not yet reported, on every way out of
// a kernel.
CKernelLineLoop::~CKernelLineLoop() {
    LetGo();
}

void CKernelLineLoop::At(std::uint32_t stack, std::uint32_t plane, std::uint32_t line) {
    // Each store is a full fence: the stack and plane are written only when they change.
    if (m_stack != stack)
        m_job.SetCounter(KernelCounter::kStack, static_cast<std::int32_t>(m_stack = stack));
    if (m_plane != plane)
        m_job.SetCounter(KernelCounter::kPlane, static_cast<std::int32_t>(m_plane = plane));
    m_job.SetCounter(KernelCounter::kLine, static_cast<std::int32_t>(line));
}

void CKernelLineLoop::AtChannel(std::uint32_t channel) {
    m_job.SetCounter(KernelCounter::kChannel, static_cast<std::int32_t>(channel));
}

// The images are unlocked before the error is reported, so reporting never happens under their
// locks. A code of 0 refuses silently.
std::int32_t CKernelLineLoop::Refuse() {
    LetGo();
    if (m_invalid != 0)
        (void)ReportError(m_invalid);
    return KernelResult::kInvalid;
}

// Keeps the current run going while the operands are the same, in the same order, and both limits
// have room; otherwise it ends the run and starts a new one. After a false return no image is
// locked.
bool CKernelLineLoop::Hold(std::span<const LinePlace> places) {
    const auto sameOperands = [&] {
        if (places.size() != m_operandCount)
            return false;
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i].operand != m_operands[i])
                return false;
        return true;
    };
    // Operands without an image take no lock, so the operand count is needed as well to recognise
    // a run in progress.
    if (m_heldCount + m_operandCount > 0 && sameOperands() && m_heldLines < kHoldLines &&
        m_heldBytes < kHoldBytes)
        return true;
    if (m_operandCount > 0) {
        LetGo();
        // Between runs of lines the other threads of the program (the windows drawing the
        // images among them) get the processor.
        std::this_thread::yield();
    }
    if (places.size() > m_operands.size())
        return false;
    std::array<CImageContainer*, CHeldLines::kMaxLines> wanted{};
    std::size_t count = 0;
    for (const LinePlace& place : places) {
        CImageContainer* image = place.operand->image;
        // An image used by several operands is locked once only.
        if (image != nullptr &&
            std::find(wanted.begin(), wanted.begin() + count, image) == wanted.begin() + count)
            wanted[count++] = image;
    }
    // Locking in address order gives all loops the same order. Otherwise one thread holding A and
    // waiting for B could block another that holds B and waits for A.
    std::sort(wanted.begin(), wanted.begin() + count);
    for (std::size_t i = 0; i < count; ++i) {
        // The image that failed is not counted yet, so LetGo unlocks just those before it.
        if (wanted[i]->LockData() == nullptr) {
            LetGo();
            return false;
        }
        m_held[m_heldCount++] = wanted[i];
    }
    for (const LinePlace& place : places) {
        // Other threads may have changed an image while it was unlocked between runs. One check
        // per run is enough, because the locks are then kept until LetGo.
        if (!StillAsTaken(*place.operand)) {
            LetGo();
            return false;
        }
        m_operands[m_operandCount++] = place.operand;
    }
    return true;
}

// Ends a run: unlocks in reverse order, then passes on the collected progress once the images are
// free, and resets the limits. With nothing held or pending it has no effect.
void CKernelLineLoop::LetGo() {
    for (std::size_t i = m_heldCount; i > 0; --i)
        m_held[i - 1]->UnlockData();
    m_heldCount = 0;
    m_operandCount = 0;
    if (m_pendingUnits != 0.0)
        m_job.Advance(m_pendingUnits);
    m_pendingUnits = 0.0;
    m_heldLines = 0;
    m_heldBytes = 0;
}

std::uint32_t CKernelLineLoop::BlockLimit(std::span<const LinePlace> places,
                                          std::uint32_t most) const {
    // At least 1, to keep the division below from dividing by zero.
    const std::uint64_t bytes = std::max<std::uint64_t>(CHeldLines::LineBytes(places), 1);
    // Finish may carry a run past a limit, so the unsigned subtraction is made only while there is
    // room.
    const std::uint64_t byBytes = m_heldBytes < kHoldBytes ? (kHoldBytes - m_heldBytes) / bytes : 0;
    const std::uint64_t byLines = m_heldLines < kHoldLines ? kHoldLines - m_heldLines : 0;
    // With 100000 bytes and 10 lines left and 30000 bytes per line over all places, the block may
    // have 3 lines. The result is never below 1, so a line larger than the limit still gets its
    // turn.
    return static_cast<std::uint32_t>(
        std::max<std::uint64_t>(1, std::min<std::uint64_t>({most, byBytes, byLines})));
}

std::int32_t CKernelLineLoop::Finish(std::span<const LinePlace> places, CHeldLines& lines,
                                     std::uint32_t count) {
    m_heldLines += count;
    m_heldBytes += count * CHeldLines::LineBytes(places);
    if (count > 1) // the current line is the block's last one
        m_job.SetCounter(KernelCounter::kLine,
                         static_cast<std::int32_t>(places.front().line + count - 1));
    // A timeout of 0 only polls. On a stop the block just finished adds no progress units, and its
    // lines are released before the images they belong to are unlocked.
    if (m_job.WaitForStopRequest(0)) {
        lines.Release();
        LetGo(); // the lines before this one count
        return KernelResult::kStopped;
    }
    // Units are only collected here and reach the job in LetGo, one call per run instead of one
    // per line.
    m_pendingUnits += m_unitsPerLine * count;
    // Only the lines are given back; the images stay locked for the next Hold.
    lines.Release();
    return KernelStep::kGoOn;
}

} // namespace ostra
