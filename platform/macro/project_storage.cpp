// Macro projects as bytes and modules as .bas files.
#include <platform/macro/project_storage.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>

#include <vector>

namespace platform::macro {

namespace {

constexpr std::string_view kMagic = "KMPJ";
constexpr std::string_view kNameAttribute = "Attribute VB_Name = \"";

void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void putText(std::string& out, std::string_view text) {
    putU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads the fields in order, every length checked against the bytes left.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, std::size_t base) : m_bytes(bytes), m_base(base) {}

    std::size_t offset() const { return m_at; }
    std::size_t left() const { return m_bytes.size() - m_at; }
    void skip(std::size_t count) { m_at += count; }

    Error malformed(std::size_t at, const std::string& what) const {
        return Error{kMalformedProject, "Malformed macro project at offset " +
                                            std::to_string(m_base + at) + ": " + what};
    }

    Expected<std::uint32_t> u32(std::string_view what) {
        if (left() < 4) {
            return malformed(m_at, std::string(what) + " needs 4 bytes, " + std::to_string(left()) +
                                       " left");
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | m_bytes[m_at + static_cast<std::size_t>(i)];
        }
        m_at += 4;
        return value;
    }

    // A length-prefixed text of at most `limit` bytes, valid UTF-8.
    Expected<std::string> text(std::string_view what, std::size_t limit) {
        const std::size_t at = m_at;
        auto size = u32(std::string(what) + " length");
        if (!size) {
            return size.error();
        }
        if (*size > limit) {
            return malformed(at, std::string(what) + " length " + std::to_string(*size) +
                                     " exceeds the limit of " + std::to_string(limit));
        }
        if (*size > left()) {
            return malformed(at, std::string(what) + " length " + std::to_string(*size) +
                                     " exceeds the " + std::to_string(left()) + " bytes left");
        }
        std::string value(reinterpret_cast<const char*>(m_bytes.data() + m_at), *size);
        if (!isValidUtf8(value)) {
            return malformed(m_at, std::string(what) + " is not UTF-8");
        }
        m_at += *size;
        return value;
    }

    Expected<std::string> name(std::string_view what) {
        const std::size_t at = m_at + 4;
        auto value = text(what, kMaxNameLength);
        if (value && !isIdentifier(*value)) {
            return malformed(at, std::string(what) + " '" + *value + "' is no identifier");
        }
        return value;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_base; // what messages add to offsets
    std::size_t m_at = 0;
};

Expected<ModuleImage> readModule(Reader& in, const std::vector<ModuleImage>& before) {
    ModuleImage module;
    const std::size_t kindAt = in.offset();
    auto kind = in.u32("module kind");
    if (!kind) {
        return kind.error();
    }
    if (*kind != static_cast<std::uint32_t>(ModuleKind::Standard) &&
        *kind != static_cast<std::uint32_t>(ModuleKind::Document)) {
        return in.malformed(kindAt, "module kind " + std::to_string(*kind) + " is none of 1, 100");
    }
    module.kind = static_cast<ModuleKind>(*kind);
    const std::size_t nameAt = in.offset();
    auto name = in.name("module name");
    if (!name) {
        return name.error();
    }
    for (const ModuleImage& other : before) {
        if (equalsNoCase(other.name, *name)) {
            return in.malformed(nameAt, "a second module named " + *name);
        }
    }
    module.name = std::move(*name);
    auto source = in.text("module source", kMaxSourceBytes);
    if (!source) {
        return source.error();
    }
    module.source = std::move(*source);
    return module;
}

} // namespace

std::string projectToBytes(const ProjectImage& project) {
    std::string out(kMagic);
    putU32(out, kProjectFormatVersion);
    putText(out, project.name);
    putU32(out, static_cast<std::uint32_t>(project.modules.size()));
    for (const ModuleImage& module : project.modules) {
        putU32(out, static_cast<std::uint32_t>(module.kind));
        putText(out, module.name);
        putText(out, module.source);
    }
    return out;
}

Expected<ProjectImage> projectFromBytes(std::span<const std::uint8_t> bytes,
                                        std::size_t fileOffset) {
    Reader in(bytes, fileOffset);
    if (bytes.size() < kMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic) {
        return in.malformed(0, "no \"KMPJ\" at the start");
    }
    in.skip(kMagic.size());
    const std::size_t versionAt = in.offset();
    auto version = in.u32("format version");
    if (!version) {
        return version.error();
    }
    if (*version != kProjectFormatVersion) {
        return in.malformed(versionAt, "format version " + std::to_string(*version) + " is not " +
                                           std::to_string(kProjectFormatVersion));
    }
    ProjectImage project;
    auto name = in.name("project name");
    if (!name) {
        return name.error();
    }
    project.name = std::move(*name);
    const std::size_t countAt = in.offset();
    auto count = in.u32("module count");
    if (!count) {
        return count.error();
    }
    // Each module takes at least 12 bytes: a count beyond that cannot be right.
    if (*count > in.left() / 12) {
        return in.malformed(countAt, "module count " + std::to_string(*count) + " exceeds what " +
                                         std::to_string(in.left()) + " bytes can hold");
    }
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto module = readModule(in, project.modules);
        if (!module) {
            return module.error();
        }
        project.modules.push_back(std::move(*module));
    }
    if (in.left() != 0) {
        return in.malformed(in.offset(),
                            std::to_string(in.left()) + " bytes follow the last module");
    }
    return project;
}

std::string moduleToBas(const ModuleImage& module) {
    std::string out = std::string(kNameAttribute) + module.name + "\"\n" + module.source;
    if (!out.ends_with('\n')) {
        out += '\n';
    }
    return out;
}

Expected<ModuleImage> moduleFromBas(std::string_view text, std::string_view fallbackName) {
    std::string utf8 = isValidUtf8(text) ? std::string(text) : cp1252ToUtf8(text);
    ModuleImage module{ModuleKind::Standard, std::string(fallbackName), {}};
    std::string_view body = utf8;
    const std::size_t lineEnd = body.find_first_of("\r\n");
    const std::string_view first = body.substr(0, lineEnd);
    if (startsWithNoCase(first, kNameAttribute) && first.ends_with('"') &&
        first.size() > kNameAttribute.size()) {
        module.name = first.substr(kNameAttribute.size(), first.size() - kNameAttribute.size() - 1);
        body = lineEnd == std::string_view::npos ? std::string_view() : body.substr(lineEnd);
        // The break that ended the attribute line.
        body.remove_prefix(body.starts_with("\r\n") ? 2 : std::min<std::size_t>(body.size(), 1));
    }
    if (!isIdentifier(module.name)) {
        return Error{kMalformedProject, "The module name '" + module.name + "' is no identifier"};
    }
    if (body.size() > kMaxSourceBytes) {
        return Error{kMalformedProject, "The module " + module.name + " exceeds " +
                                            std::to_string(kMaxSourceBytes) + " bytes"};
    }
    module.source = body;
    return module;
}

Status writeBasFile(const std::filesystem::path& file, const ModuleImage& module) {
    return writeFileAtomically(file, moduleToBas(module));
}

Expected<ModuleImage> readBasFile(const std::filesystem::path& file) {
    auto text = readWholeFile(file);
    if (!text) {
        return text.error();
    }
    auto module = moduleFromBas(*text, file.stem().string());
    if (!module) {
        return Error{module.error().code, file.string() + ": " + module.error().message};
    }
    return module;
}

} // namespace platform::macro
