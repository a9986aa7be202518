// The face of a logical-font record, between its bytes and UTF-8.
#include <data-server/printing/logfont.h>

#include <platform/base/codepage.h>

#include <algorithm>
#include <cstring>

namespace ostra {

std::string FaceNameOf(const LOGFONT& font) {
    const char* face = font.lfFaceName.data();
    const std::size_t length = strnlen(face, LOGFONT::kFaceSize);
    return platform::cp1252ToUtf8(std::string_view(face, length));
}

void SetFaceName(LOGFONT& font, std::string_view utf8) {
    const std::string bytes = platform::utf8ToCp1252(utf8);
    font.lfFaceName.fill(0);
    const std::size_t n = std::min(bytes.size(), LOGFONT::kFaceSize - 1);
    std::memcpy(font.lfFaceName.data(), bytes.data(), n);
}

} // namespace ostra
