// A surface to print pages on: a printer, a PDF file, or images kept in memory for tests.
#pragma once

#include <platform/base/result.h>

#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace platform {

// States: open (page 1 begun at creation) --newPage()--> open (next page) --endDoc()--> ended.
// Drawing goes through painter() while open. A surface destroyed while open ends its document,
// so a PDF is never left half written.
class PrintSurface {
public:
    virtual ~PrintSurface();

    QPainter& painter();
    // Ends the current page and begins the next one.
    Status newPage();
    // Ends the last page and the document; later calls fail.
    Status endDoc();
    bool isOpen() const { return m_open; }
    int pageCount() const { return m_pages; }

    // Page size and resolution in device units (pixels, printer dots or PDF points at the
    // surface's resolution). The page size is the printable area's.
    virtual QSize pageSize() const = 0;
    virtual int resolution() const = 0;
    // The whole sheet, origin (0, 0), and the printable area within it, in device pixels. The
    // painter's origin is the printable area's top-left corner (the printing offset), so a
    // drawing in sheet coordinates is translated by minus that offset.
    virtual QRect fullPageRect() const { return {QPoint(), pageSize()}; }
    virtual QRect printableRect() const { return fullPageRect(); }
    // Device pixels per inch across and down; a pixel is square on every surface of ours.
    int resolutionX() const { return resolution(); }
    int resolutionY() const { return resolution(); }
    virtual QPageLayout::Orientation orientation() const { return QPageLayout::Portrait; }
    // The job's title (the printer queue's job name, the PDF's title).
    const QString& documentName() const { return m_documentName; }

    // Drops the document: nothing is printed or kept (a PDF file begun is removed); later calls
    // fail. An ended document cannot be aborted.
    Status abort();
    bool isAborted() const { return m_aborted; }

protected:
    PrintSurface();
    // Called by the creators: starts painting on the first page.
    Status begin();
    void finishOnDestroy(); // call from the most derived destructor

    virtual QPaintDevice& device() = 0;
    virtual Status startNextPage() = 0;
    virtual Status finishDocument() { return {}; }
    // Throws away what was begun, after the painter has ended.
    virtual void discardDocument() {}
    void setDocumentName(const QString& name) { m_documentName = name; }
    // Whether the painter must be re-begun for each page (images) or the device turns pages.
    virtual bool paintsPerPage() const { return false; }

private:
    std::unique_ptr<QPainter> m_painter;
    bool m_open = false;
    bool m_aborted = false;
    int m_pages = 0;
    QString m_documentName;
};

// A PDF file at `path`: page size in millimetres, drawing units at `dpi`.
Expected<std::unique_ptr<PrintSurface>> createPdfSurface(const QString& path, QSizeF pageMm,
                                                         int dpi = 300,
                                                         const QString& documentName = {});

// A printer set up by the caller (printer name, paper, or PdfFormat with an output file). The
// document name becomes the printer's job name and a PDF's title.
Expected<std::unique_ptr<PrintSurface>> createPrinterSurface(QPrinter& printer,
                                                             const QString& documentName = {});

// Pages recorded as images of `pagePixels` at `dpi`; white pages.
class ImageSurface;
Expected<std::unique_ptr<ImageSurface>> createImageSurface(QSize pagePixels, int dpi = 96);

class ImageSurface final : public PrintSurface {
public:
    ~ImageSurface() override;
    QSize pageSize() const override { return m_size; }
    int resolution() const override { return m_dpi; }
    // Every page begun so far; the last one may still be drawn on while open.
    const std::vector<QImage>& pages() const { return m_images; }

private:
    friend Expected<std::unique_ptr<ImageSurface>> createImageSurface(QSize, int);
    ImageSurface(QSize size, int dpi);
    QPaintDevice& device() override { return m_images.back(); }
    Status startNextPage() override;
    bool paintsPerPage() const override { return true; }
    QImage newImage() const;

    QSize m_size;
    int m_dpi;
    std::vector<QImage> m_images;
};

} // namespace platform
