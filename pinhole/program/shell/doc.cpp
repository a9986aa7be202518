// The document's life and its reports.
#include <pinhole/program/shell/doc.h>

namespace irisett {

CDoc::CDoc(IReportLines& lines) : m_lines(lines) {}

CDoc::~CDoc() = default;

void CDoc::Report(LineList list, std::string_view text, Colour colour) {
    ReportLine(m_lines, list, text, colour);
}

} // namespace irisett
