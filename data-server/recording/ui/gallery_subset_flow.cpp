// The size reduction of a recording window's gallery.
#include <data-server/recording/ui/gallery_subset_flow.h>

#include <data-server/image-operations/dialogs/ui/gallery_extract_dialog.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>

namespace ostra {

// The picker is wrapped only when the ask has one; otherwise the dialog gets an empty function.
// The wrapper holds its own copy of the picker and turns each found tile into the dialog's type,
// passing "no tile" through as nullopt. Without a frame the dialog opens with no parent.
bool CGallerySubsetFlow::AskSubset(GallerySubsetAsk& ask) {
    CRecordingFrame* frame = m_windows.Frame();
    CGalleryExtractDialog dialog(ask.dialogTemplate, frame ? frame->Outer() : nullptr);
    CGalleryExtractDialog::TileAt tileAt;
    if (ask.tileAt)
        tileAt = [find = ask.tileAt](
                     const QPoint& global) -> std::optional<CGalleryExtractDialog::Tile> {
            const std::optional<GalleryPickedTile> tile = find(global);
            if (!tile)
                return std::nullopt;
            return CGalleryExtractDialog::Tile{tile->time, tile->plane};
        };
    return dialog.Run(ask.block, std::move(tileAt));
}

// Returns false when there is no document, when it has no session, or when the session refuses the
// extraction.
bool CGallerySubsetFlow::ExtractSubset(const GalleryExtractParameters& block) {
    CRecordingDocument* document = m_windows.Document();
    IDocumentSession* session = document ? document->GetSession() : nullptr;
    return session && session->ExtractSlices(*document, block);
}

// A view of another class, a missing session or one that cannot extract slices gets no flow.
void OfferGallerySubset(CRecordingWindowManager& windows, CRecordingView& view) {
    auto* gallery = dynamic_cast<CRecordingViewGallery*>(&view);
    CRecordingDocument* document = windows.Document();
    const IDocumentSession* session = document ? document->GetSession() : nullptr;
    if (gallery && session && session->CanExtractSlices())
        gallery->SetSubsetFlow(std::make_shared<CGallerySubsetFlow>(windows));
}

} // namespace ostra
