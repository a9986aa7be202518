// The check of SVG pictures from other programs.
#include <data-server/printing/page/svg_entry_check.h>

#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

#include <string>

namespace ostra {

namespace {

// Reads an SVG document once, token by token, and stops at the first thing that is not allowed.
// CheckSvgEntry drives the reader; HasOnlyInnerUrls looks through attribute values and text for
// url(...) targets, and IsInnerReference judges each target as well as each href. Errors of form
// are looked at after the loop, because the reader ends the loop when it meets one.
platform::Error SvgFault(qint64 offset, const std::string& what) {
    return {1, "picture refused at byte " + std::to_string(offset) + ": " + what};
}

// A relative name such as a.svg#g is outside, and so is an empty target; only the start of the
// trimmed text counts.
bool IsInnerReference(QStringView target) {
    const QStringView trimmed = target.trimmed();
    return trimmed.startsWith(u'#') || trimmed.startsWith(u"data:", Qt::CaseInsensitive);
}

// Every url(...) target and @import in the text refers inside the document.
bool HasOnlyInnerUrls(const QString& text) {
    if (text.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return false;
    // Skips blanks and an opening quote, so url( 'a.svg#g' ) gives a.svg#g as the target.
    static const QRegularExpression urlTarget(QStringLiteral(R"(url\s*\(\s*['"]?([^'")]*))"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (auto it = urlTarget.globalMatch(text); it.hasNext();)
        if (!IsInnerReference(it.next().capturedView(1)))
            return false;
    return true;
}

} // namespace

platform::Status CheckSvgEntry(const QByteArray& svg) {
    if (svg.size() > kMaxPictureEntryBytes)
        return SvgFault(0, "larger than 64 MiB (" + std::to_string(svg.size()) + " bytes)");
    QXmlStreamReader reader(svg);
    bool sawElement = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return SvgFault(reader.characterOffset(), "document type declaration");
        // The XML declaration arrives as StartDocument, so it does not end up here.
        case QXmlStreamReader::ProcessingInstruction:
            return SvgFault(reader.characterOffset(), "processing instruction");
        case QXmlStreamReader::StartElement:
            sawElement = true;
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                // name() leaves out the namespace prefix, so xlink:href and a plain href are both
                // caught.
                const bool isReference = attribute.name() == QLatin1String("href");
                if ((isReference && !IsInnerReference(attribute.value())) ||
                    !HasOnlyInnerUrls(attribute.value().toString()))
                    return SvgFault(reader.characterOffset(),
                                    "reference outside the picture: " +
                                        attribute.value().left(80).toString().toStdString());
            }
            break;
        case QXmlStreamReader::Characters:
            // The text of every element is tested, not just that of style sheets.
            if (!HasOnlyInnerUrls(reader.text().toString()))
                return SvgFault(reader.characterOffset(), "style refers outside the picture");
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return SvgFault(reader.characterOffset(), reader.errorString().toStdString());
    if (!sawElement)
        return SvgFault(0, "no element");
    return {};
}

} // namespace ostra
