// Driver P's board library.
#include <data-server/image-operations/camera/drivers/grabber_p_library.h>

#include <data-server/image-operations/camera/camera_library_names.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// Binds the board library at run time and turns the driver's requests into calls through function
// pointers read from the open device's record. Load fills the entry table, OpenDevice uses it to
// obtain the device pointer, and from then on status, message, frame memory and operations are
// looked up in that record at each use, so nothing read from it is cached here. Without a device
// these lookups yield zero, null, false or an empty string instead of failing. The enumerators
// index the entry table and must keep the order of kEntryNames.
enum Entry : int { kOpen, kClose, kOrdinal4, kAddUserFunction, kIniFilename, kInterpret };

} // namespace

CGrabberPLibrary::~CGrabberPLibrary() {
    Unload();
}

bool CGrabberPLibrary::Load(const std::filesystem::path& folder) {
    Unload();
    if (!m_library
             .openFromFolderOrSearchPath(CameraLibraryBaseName(camera_library::kGrabberP), folder)
             .ok())
        return false;
    // A partly bound library is closed again, so IsLoaded stays false and OpenDevice cannot reach
    // an entry that was not found.
    if (!m_library.resolveAll(grabber_p::kEntryNames, m_entries).ok()) {
        m_library.close();
        return false;
    }
    return true;
}

bool CGrabberPLibrary::OpenDevice() {
    if (!IsLoaded())
        return false;
    // One element more than the script: the six lines fill 0 to 5 and element 6 stays null,
    // marking the end of the list.
    std::array<const char*, kInitScript.size() + 1> script{};
    std::copy(kInitScript.begin(), kInitScript.end(), script.begin());
    m_work.fill(std::byte{0});
    const auto open = reinterpret_cast<grabber_p::OpenDevice>(m_entries[kOpen]);
    // The fourth entry is only passed on as an address, never called here. The work record is a
    // member, so its memory outlives this call.
    m_device = open(nullptr, script.data(), m_work.data(), m_entries[kOrdinal4]);
    return m_device != nullptr;
}

void CGrabberPLibrary::Unload() {
    // Closing the device runs code inside the library, so it must come before the entries are
    // cleared and the library is closed.
    if (m_device != nullptr)
        (void)reinterpret_cast<grabber_p::CloseDevice>(m_entries[kClose])(m_device);
    m_device = nullptr;
    m_entries.fill(nullptr);
    m_library.close();
}

// Does not check for a device; callers do so first. With 8-byte pointers kStatus, slot 2, lies at
// byte 16.
std::byte* CGrabberPLibrary::field(grabber_p::Slot slot) const {
    return static_cast<std::byte*>(m_device) + grabber_p::kRecordOffsets[slot];
}

template <class F>
F CGrabberPLibrary::operation(grabber_p::Slot slot) const {
    if (m_device == nullptr)
        return nullptr;
    F f = nullptr;
    // The slot holds a function pointer; F must match the signature of that slot's operation, as
    // nothing checks it.
    std::memcpy(&f, field(slot), sizeof f);
    return f;
}

std::uint16_t CGrabberPLibrary::Status() const {
    if (m_device == nullptr)
        return 0;
    std::uint16_t status = 0;
    // Reads just two bytes of the pointer-sized slot.
    std::memcpy(&status, field(grabber_p::kStatus), sizeof status);
    return status;
}

std::string CGrabberPLibrary::Message() const {
    if (m_device == nullptr)
        return {};
    const char* text = nullptr;
    std::memcpy(&text, field(grabber_p::kMessage), sizeof text);
    return text == nullptr ? std::string() : std::string(text);
}

void CGrabberPLibrary::ClearStatus() {
    if (m_device == nullptr)
        return;
    const std::uint16_t zero = 0;
    std::memcpy(field(grabber_p::kStatus), &zero, sizeof zero);
    char* text = nullptr;
    std::memcpy(&text, field(grabber_p::kMessage), sizeof text);
    // Empties the text in place; the record keeps its pointer to it.
    if (text != nullptr)
        text[0] = '\0';
}

std::byte* CGrabberPLibrary::FrameMemory() const {
    if (m_device == nullptr)
        return nullptr;
    std::byte* memory = nullptr;
    std::memcpy(&memory, field(grabber_p::kFrameMemory), sizeof memory);
    return memory;
}

bool CGrabberPLibrary::Interpret(const char* text) {
    if (m_device == nullptr)
        return false;
    return reinterpret_cast<grabber_p::InterpretString>(m_entries[kInterpret])(m_device, text) != 0;
}

std::int32_t CGrabberPLibrary::Call(grabber_p::Slot slot, std::int32_t value) {
    const auto f = operation<grabber_p::OneArgument>(slot);
    // A 0 may also mean that there was no device or operation to call.
    return f == nullptr ? 0 : f(m_device, value);
}

std::int32_t CGrabberPLibrary::Call(grabber_p::Slot slot, std::int32_t a, std::int32_t b) {
    const auto f = operation<grabber_p::TwoArguments>(slot);
    return f == nullptr ? 0 : f(m_device, a, b);
}

std::int32_t CGrabberPLibrary::Call(grabber_p::Slot slot) {
    const auto f = operation<grabber_p::NoArgument>(slot);
    return f == nullptr ? 0 : f(m_device);
}

std::int32_t CGrabberPLibrary::SetTiming(std::int32_t a, std::int32_t b, std::int32_t c,
                                         std::int32_t d, std::int32_t e, std::int32_t f) {
    const auto op = operation<grabber_p::SixArguments>(grabber_p::kSetTiming);
    return op == nullptr ? 0 : op(m_device, a, b, c, d, e, f);
}

std::int32_t CGrabberPLibrary::LoadLookup(std::int32_t first, std::int32_t count,
                                          const std::uint16_t* values) {
    const auto op = operation<grabber_p::LookupTable>(grabber_p::kLoadLookup);
    return op == nullptr ? 0 : op(m_device, grabber_p::kLookupTableNumber, first, count, values);
}

bool CGrabberPLibrary::ReadRecord(grabber_p::AcquisitionRecord& record) {
    const auto op = operation<grabber_p::RecordAccess>(grabber_p::kReadRecord);
    // The comma drops the operation's own result: true means only that the call was made.
    return op != nullptr && (op(m_device, record.data()), true);
}

bool CGrabberPLibrary::WriteRecord(grabber_p::AcquisitionRecord& record) {
    const auto op = operation<grabber_p::RecordAccess>(grabber_p::kWriteRecord);
    return op != nullptr && (op(m_device, record.data()), true);
}

} // namespace ostra
