// A surface to print pages on: a printer, a PDF file, or images kept in memory for tests.
#pragma once

#include <platform/base/result.h>

#include <QImage>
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
    // surface's resolution).
    virtual QSize pageSize() const = 0;
    virtual int resolution() const = 0;

protected:
    PrintSurface();
    // Called by the creators: starts painting on the first page.
    Status begin();
    void finishOnDestroy(); // call from the most derived destructor

    virtual QPaintDevice& device() = 0;
    virtual Status startNextPage() = 0;
    virtual Status finishDocument() { return {}; }
    // Whether the painter must be re-begun for each page (images) or the device turns pages.
    virtual bool paintsPerPage() const { return false; }

private:
    std::unique_ptr<QPainter> m_painter;
    bool m_open = false;
    int m_pages = 0;
};

// A PDF file at `path`: page size in millimetres, drawing units at `dpi`.
Expected<std::unique_ptr<PrintSurface>> createPdfSurface(const QString& path, QSizeF pageMm,
                                                         int dpi = 300);

// A printer set up by the caller (printer name, paper, or PdfFormat with an output file).
Expected<std::unique_ptr<PrintSurface>> createPrinterSurface(QPrinter& printer);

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
