// CDumpWriter: a diagnostic object that composes the lines of a dump: its name and " dump:",
// then lines of an item's name, " : " and its value, then "End of ", the name and " dump.".
// Each writer alive deepens the indentation of those made after it by four blanks; a line holds
// at most 510 characters. The lines go to the sink given, by default nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace irisett {

class CDumpWriter {
public:
    static constexpr std::size_t kLongestLine = 510;
    using Sink = std::function<void(std::string_view line)>;

    explicit CDumpWriter(std::string name, Sink sink = {});
    ~CDumpWriter();
    CDumpWriter(const CDumpWriter&) = delete;
    CDumpWriter& operator=(const CDumpWriter&) = delete;

    void Write(std::string_view item, std::int64_t value);
    void Write(std::string_view item, double value);
    void Write(std::string_view item, std::string_view text);
    void WritePointer(std::string_view item, const void* pointer);
    // The 32 bits, highest first.
    void WriteBits(std::string_view item, std::uint32_t bits);

    // Writers alive in the process.
    static std::int32_t LiveWriters();

private:
    void Line(std::string text) const;

    std::string m_name;
    Sink m_sink;
    std::string m_indent;
};

} // namespace irisett
