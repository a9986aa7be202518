// Fuzz target: what other programs put on the clipboard for the print window's page items.
//
// Input: the same bytes read three ways: as a 2.5-D relief block (a relief that is taken writes
// back to a block that reads as the same relief), as an image clipboard block whose entries
// become items (an item that is taken renders a block that a new item reads as the same kind,
// rectangle and flag) and as an SVG picture (a picture that passes the check refers to nothing
// outside itself and draws).
#include "fuzz_check.h"
#include "qt_fuzz_application.h"

#include <data-server/core/property_archive.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/printing/page/print_page_item.h>
#include <data-server/printing/page/relief_block.h>
#include <data-server/printing/page/svg_entry_check.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

namespace {

void CheckRelief(std::span<const std::uint8_t> bytes) {
    ostra::CPrintPageItem item;
    if (!item.SetPseudo3d(bytes)) {
        FUZZ_CHECK(item.Kind() == ostra::PageItemKind::None, "refused but kept");
        return;
    }
    const ostra::ReliefBlock& relief = *item.Relief();
    FUZZ_CHECK(relief.heights.size() ==
                   static_cast<std::size_t>(relief.width) * static_cast<std::size_t>(relief.height),
               std::to_string(relief.width) + " x " + std::to_string(relief.height));
    ostra::CPropertyArchive archive;
    FUZZ_CHECK(ostra::WriteReliefBlock(relief, archive).ok(), "taken but not writable");
    const auto again = ostra::ReadReliefBlock(archive.GetBufferCopy());
    FUZZ_CHECK(again.ok() && *again == relief, "written relief reads differently");
}

void CheckImageBlock(std::span<const std::uint8_t> bytes) {
    const ostra::ImageClipboardBlock block(bytes.begin(), bytes.end());
    ostra::CImageClipboardData data;
    data.Attach(&block);
    for (std::int32_t n = 0; n < 8; ++n) {
        const auto header = data.GetItem(n);
        if (!header || header->itemType == ostra::kClipboardChainEnd)
            break;
        ostra::CPrintPageItem item;
        if (!item.SetFromClipboardEntry(data, n))
            continue;
        // Drawn at its place as the sheet draws it, into a window far smaller than the item.
        QImage image(32, 32, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            (void)item.Draw(&painter, item.ScaledRect(), item.scaleX, item.scaleY);
        }
        const auto rendered = item.RenderData(QString::fromLatin1(ostra::kImageClipboardMimeType));
        if (!rendered)
            continue; // an entry whose natural size the block cannot carry
        const ostra::ImageClipboardBlock copyBlock(rendered->begin(), rendered->end());
        ostra::CImageClipboardData copyData;
        copyData.Attach(&copyBlock);
        ostra::CPrintPageItem copy;
        FUZZ_CHECK(copy.SetFromClipboardEntry(copyData, 0), "rendered entry refused");
        FUZZ_CHECK(copy.Kind() == item.Kind() && copy.rect == item.rect &&
                       copy.keepsAspect == item.keepsAspect,
                   "entry changed on its round trip");
    }
}

void CheckPicture(std::span<const std::uint8_t> bytes) {
    const QByteArray svg(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
    if (!ostra::CheckSvgEntry(svg).ok())
        return;
    FUZZ_CHECK(
        !svg.contains("<!DOCTYPE") && !svg.contains("@import"),
        kyrfuzz::escaped(kyrfuzz::asText(bytes.data(), std::min<std::size_t>(bytes.size(), 200))));
    ostra::CPrintPageItem item;
    if (!item.SetEnhMetaFile(svg))
        return;
    QImage image(16, 16, QImage::Format_RGB32);
    QPainter painter(&image);
    FUZZ_CHECK(item.Draw(&painter, QRect(0, 0, 16, 16), 1.0, 1.0), "taken picture not drawn");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRelief(bytes);
    CheckImageBlock(bytes);
    CheckPicture(bytes);
    return 0;
}
