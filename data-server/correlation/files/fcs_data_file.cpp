/*
 * Turns a data container into the bytes of a correlation data file and back. Both directions run
 * the same CFcsKeyTree::ExchangeAll over a CPropertyArchive, which is set to storing or to loading
 * beforehand. Saving goes from WriteFcsFile through FormatFcsFile, which builds the complete
 * image, to WriteFileReplacing; reading goes from ReadFcsFile, which limits the size, to
 * ParseFcsFile, which checks the frame around the tree. Text mode and code page have to be set on
 * the archive before the tree is exchanged.
 */
#include <data-server/correlation/files/fcs_data_file.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_data_container.h>

#include <platform/base/paths.h>

#include <filesystem>
#include <system_error>

namespace ostra {

// The view need not end in a zero byte, hence the copy for the "%s". The result is empty when the
// text cannot be formatted.
std::string FcsMessage(std::uint32_t id, std::string_view argument) {
    CSafeString text;
    const std::string copy(argument);
    return text.FormatResource(id, copy.c_str()) ? std::string(text.View()) : std::string();
}

void ReportUnstorableText(const std::string& path, std::string_view text) {
    const std::string message =
        FcsMessage(StringId::kFcsTextsNotStorable, path) + "\n" + std::string(text);
    (void)ReportError(ErrorCode::kUserInput | StringId::kFcsFileErrorText, message.c_str());
}

bool HasFcsFileHeader(std::string_view bytes) {
    return bytes.substr(0, kFcsFileHeader.size()) == kFcsFileHeader;
}

std::string FormatFcsFile(CFcsDataContainer& container, const std::string& path, bool text,
                          FcsSaveFlags flags, CFcsOperation* progress) {
    CPropertyArchive archive;
    archive.SetTextMode(text);
    archive.SetWindows1252(true);
    archive.SetStoring();
    CFcsKeyTree tree(archive, FcsMessage(StringId::kFcsWriteFileFailed, path), progress, flags);
    if (!tree.ExchangeAll(container))
        return {};
    // Written all the same, with '?' in place of what the code page lacks: said once.
    if (archive.GetUnstorableTextCount() > 0)
        ReportUnstorableText(path, archive.GetFirstUnstorableText());
    // Text: the tree's text with its zero byte; binary: the records and one zero byte.
    const CArchiveBytes body = archive.TakeBuffer();
    // The reserve is an upper bound for both forms: text has a marker of two bytes and no added
    // zero, binary a marker of one byte and one added zero.
    std::string file;
    file.reserve(kFcsFileHeader.size() + 2 + body.size() + 1);
    file += kFcsFileHeader;
    // The length is given explicitly, since a view made from the literal alone would stop at the
    // zero byte and be empty.
    file += text ? "\r\n" : std::string_view("\0", 1);
    file.append(reinterpret_cast<const char*>(body.data()), body.size());
    if (!text)
        file += '\0';
    return file;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (const platform::Status written = platform::writeFileAtomically(path, bytes); !written) {
        const std::string message =
            FcsMessage(StringId::kFcsWriteFileFailed, path) + "\n" + written.message();
        (void)ReportError(ErrorCode::kUserInput | StringId::kFcsFileErrorText, message.c_str());
        return false;
    }
    return true;
}

bool WriteFcsFile(CFcsDataContainer& container, const std::string& path, bool text,
                  FcsSaveFlags flags, CFcsOperation* progress) {
    const std::string file = FormatFcsFile(container, path, text, flags, progress);
    // A finished image holds at least the header, so empty can only mean a failure or a stop.
    if (file.empty())
        return false;
    // A stop request that came while the tree was built still leaves the old file.
    if (progress && progress->WaitForStopRequest(0))
        return false;
    return WriteFileReplacing(path, file);
}

// The 56 header bytes are skipped here, not compared; the file job has matched them in Classify
// before it reads.
bool ParseFcsFile(CFcsDataContainer& container, const std::string& path, std::string_view bytes,
                  CFcsOperation* progress) {
    constexpr std::size_t kBody = kFcsFileHeader.size();
    if (bytes.size() < kBody + 1)
        return false; // not even the form marker: refused without a message
    const std::string failure = FcsMessage(StringId::kFcsReadFileFailed, path);
    // Both forms end in one zero byte: a file without it was cut short.
    if (bytes.back() != '\0' || bytes.size() < kBody + 2) {
        (void)ReportError(ErrorCode::kUserInput | StringId::kFcsFileErrorText, failure.c_str());
        return false;
    }
    CPropertyArchive archive;
    // Any byte but zero behind the header selects the text form.
    const bool text = bytes[kBody] != '\0';
    archive.SetTextMode(text);
    archive.SetWindows1252(true);
    // In text the CR LF stays at the front of the tree, in binary the marker is left out; the
    // closing zero goes in both. Of a 100-byte file the text tree is the 43 bytes from offset 56,
    // the binary one the 42 bytes from offset 57. The minimum of 58 bytes checked above keeps the
    // subtraction from wrapping below zero.
    const std::string_view tree = text ? bytes.substr(kBody, bytes.size() - kBody - 1)
                                       : bytes.substr(kBody + 1, bytes.size() - kBody - 2);
    if (!archive.AttachCopy(tree.data(), tree.size()))
        return ReportLowMemory();
    archive.SetLoading();
    CFcsKeyTree reader(archive, failure, progress, FcsSaveFlags{}, tree.size());
    return reader.ExchangeAll(container);
}

bool ReadFcsFile(CFcsDataContainer& container, const std::string& path, CFcsOperation* progress) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size is asked before anything is loaded, so an oversized file costs no memory. Exactly
    // 2^31 bytes is still accepted.
    if (error || size > kMaxFcsFileBytes) {
        const std::string failure = FcsMessage(StringId::kFcsReadFileFailed, path);
        (void)ReportError(ErrorCode::kUserInput | StringId::kFcsFileErrorText, failure.c_str());
        return false;
    }
    platform::Expected<std::string> bytes = platform::readWholeFile(path);
    if (!bytes) {
        const std::string failure = FcsMessage(StringId::kFcsReadFileFailed, path);
        (void)ReportError(ErrorCode::kUserInput | StringId::kFcsFileErrorText, failure.c_str());
        return false;
    }
    return ParseFcsFile(container, path, *bytes, progress);
}

} // namespace ostra
