// Driver P's board library.
#include <data-server/image-operations/camera/drivers/sdig_library.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

enum Entry : int { kOpen, kClose, kOrdinal4, kAddUserFunction, kIniFilename, kInterpret };

} // namespace

CSdigLibrary::~CSdigLibrary() {
    Unload();
}

bool CSdigLibrary::Load(const std::filesystem::path& folder) {
    Unload();
    if (!m_library.openFromFolderOrSearchPath(sdig::kLibraryBaseName, folder).ok())
        return false;
    if (!m_library.resolveAll(sdig::kEntryNames, m_entries).ok()) {
        m_library.close();
        return false;
    }
    return true;
}

bool CSdigLibrary::OpenDevice() {
    if (!IsLoaded())
        return false;
    std::array<const char*, kInitScript.size() + 1> script{};
    std::copy(kInitScript.begin(), kInitScript.end(), script.begin());
    m_work.fill(std::byte{0});
    const auto open = reinterpret_cast<sdig::OpenDevice>(m_entries[kOpen]);
    m_device = open(nullptr, script.data(), m_work.data(), m_entries[kOrdinal4]);
    return m_device != nullptr;
}

void CSdigLibrary::Unload() {
    if (m_device != nullptr)
        (void)reinterpret_cast<sdig::CloseDevice>(m_entries[kClose])(m_device);
    m_device = nullptr;
    m_entries.fill(nullptr);
    m_library.close();
}

std::byte* CSdigLibrary::field(sdig::Slot slot) const {
    return static_cast<std::byte*>(m_device) + sdig::kRecordOffsets[slot];
}

template <class F>
F CSdigLibrary::operation(sdig::Slot slot) const {
    if (m_device == nullptr)
        return nullptr;
    F f = nullptr;
    std::memcpy(&f, field(slot), sizeof f);
    return f;
}

std::uint16_t CSdigLibrary::Status() const {
    if (m_device == nullptr)
        return 0;
    std::uint16_t status = 0;
    std::memcpy(&status, field(sdig::kStatus), sizeof status);
    return status;
}

std::string CSdigLibrary::Message() const {
    if (m_device == nullptr)
        return {};
    const char* text = nullptr;
    std::memcpy(&text, field(sdig::kMessage), sizeof text);
    return text == nullptr ? std::string() : std::string(text);
}

void CSdigLibrary::ClearStatus() {
    if (m_device == nullptr)
        return;
    const std::uint16_t zero = 0;
    std::memcpy(field(sdig::kStatus), &zero, sizeof zero);
    char* text = nullptr;
    std::memcpy(&text, field(sdig::kMessage), sizeof text);
    if (text != nullptr)
        text[0] = '\0';
}

std::byte* CSdigLibrary::FrameMemory() const {
    if (m_device == nullptr)
        return nullptr;
    std::byte* memory = nullptr;
    std::memcpy(&memory, field(sdig::kFrameMemory), sizeof memory);
    return memory;
}

bool CSdigLibrary::Interpret(const char* text) {
    if (m_device == nullptr)
        return false;
    return reinterpret_cast<sdig::InterpretString>(m_entries[kInterpret])(m_device, text) != 0;
}

std::int32_t CSdigLibrary::Call(sdig::Slot slot, std::int32_t value) {
    const auto f = operation<sdig::OneArgument>(slot);
    return f == nullptr ? 0 : f(m_device, value);
}

std::int32_t CSdigLibrary::Call(sdig::Slot slot, std::int32_t a, std::int32_t b) {
    const auto f = operation<sdig::TwoArguments>(slot);
    return f == nullptr ? 0 : f(m_device, a, b);
}

std::int32_t CSdigLibrary::Call(sdig::Slot slot) {
    const auto f = operation<sdig::NoArgument>(slot);
    return f == nullptr ? 0 : f(m_device);
}

std::int32_t CSdigLibrary::SetTiming(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                     std::int32_t e, std::int32_t f) {
    const auto op = operation<sdig::SixArguments>(sdig::kSetTiming);
    return op == nullptr ? 0 : op(m_device, a, b, c, d, e, f);
}

std::int32_t CSdigLibrary::LoadLookup(std::int32_t first, std::int32_t count,
                                      const std::uint16_t* values) {
    const auto op = operation<sdig::LookupTable>(sdig::kLoadLookup);
    return op == nullptr ? 0 : op(m_device, sdig::kLookupTableNumber, first, count, values);
}

bool CSdigLibrary::ReadRecord(sdig::AcquisitionRecord& record) {
    const auto op = operation<sdig::RecordAccess>(sdig::kReadRecord);
    return op != nullptr && (op(m_device, record.data()), true);
}

bool CSdigLibrary::WriteRecord(sdig::AcquisitionRecord& record) {
    const auto op = operation<sdig::RecordAccess>(sdig::kWriteRecord);
    return op != nullptr && (op(m_device, record.data()), true);
}

} // namespace ostra
