// The dump writer's lines.
#include <pinhole/program/database/dump_writer.h>

#include <platform/base/cformat.h>

#include <atomic>

namespace irisett {

namespace {

// Sends a dump to a sink line by line, the constructor giving the opening line and the destructor
// the closing one, so a writer's scope brackets its items. The count of live writers is shared by
// all threads and sets the indentation of the next one.
std::atomic<std::int32_t> g_live{0};

} // namespace

// fetch_add returns the count before this writer: the first gets no blanks, a second made inside
// it gets four. The indentation then stays fixed for the writer's life.
CDumpWriter::CDumpWriter(std::string name, Sink sink)
    : m_name(std::move(name)), m_sink(std::move(sink)),
      m_indent(4 * static_cast<std::size_t>(g_live.fetch_add(1)), ' ') {
    Line(m_indent + m_name + " dump:");
}

CDumpWriter::~CDumpWriter() {
    Line(m_indent + "End of " + m_name + " dump.");
    g_live.fetch_sub(1);
}

void CDumpWriter::Line(std::string text) const {
    // The limit covers indentation and item name as well as the value.
    if (text.size() > kLongestLine)
        text.resize(kLongestLine);
    if (m_sink)
        m_sink(text);
}

void CDumpWriter::Write(std::string_view item, std::int64_t value) {
    Line(m_indent + "    " + std::string(item) + " : " + std::to_string(value));
}

void CDumpWriter::Write(std::string_view item, double value) {
    Line(m_indent + "    " + std::string(item) + " : " + platform::formatC("%g", value));
}

void CDumpWriter::Write(std::string_view item, std::string_view text) {
    Line(m_indent + "    " + std::string(item) + " : " + std::string(text));
}

void CDumpWriter::WritePointer(std::string_view item, const void* pointer) {
    Line(m_indent + "    " + std::string(item) + " : " + platform::formatC("%p", pointer));
}

void CDumpWriter::WriteBits(std::string_view item, std::uint32_t bits) {
    std::string pattern(32, '0');
    // Position 0 holds bit 31, so 5 ends in 101 after 29 zeros.
    for (int i = 0; i < 32; ++i)
        if ((bits >> (31 - i)) & 1u)
            pattern[static_cast<std::size_t>(i)] = '1';
    Line(m_indent + "    " + std::string(item) + " : " + pattern);
}

std::int32_t CDumpWriter::LiveWriters() {
    return g_live.load();
}

} // namespace irisett
