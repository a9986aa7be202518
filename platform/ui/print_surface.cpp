// Print surfaces on QPdfWriter, QPrinter and QImage.
#include <platform/ui/print_surface.h>

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cstdio>

namespace platform {

// Constructor and destructor are defined here because the header only declares QPainter, and
// unique_ptr needs the full type to delete it.
PrintSurface::PrintSurface() = default;
PrintSurface::~PrintSurface() = default;

// The reference is good until endDoc() or abort() destroys the painter, so callers should fetch it
// again rather than keep it.
QPainter& PrintSurface::painter() {
    assert(m_open && m_painter && "painter() asked of a surface that is not open");
    return *m_painter;
}

// Calls the virtual device(), so the creators run it on a fully constructed surface and not from
// the base constructor. m_open is set only once painting has started; after a failure the
// destructor therefore finds nothing to end.
Status PrintSurface::begin() {
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&device()))
        return Status::failure(5, "cannot start painting on the print device");
    m_open = true;
    m_pages = 1;
    return {};
}

Status PrintSurface::newPage() {
    if (!m_open)
        return Status::failure(1, "newPage on a document that has ended");
    if (paintsPerPage()) {
        // The painter must let go of the old page first: for images, startNextPage() appends to a
        // vector, which may move the image being painted on. The painter begun again below starts
        // with default pen, font and transform, while surfaces that turn pages in the device keep
        // theirs.
        m_painter->end();
        if (Status s = startNextPage(); !s.ok())
            return s;
        if (!m_painter->begin(&device()))
            return Status::failure(5, "cannot start painting on the next page");
    } else if (Status s = startNextPage(); !s.ok()) {
        return s;
    }
    // Counted only after the page has really begun, so a refused page does not show in
    // pageCount().
    ++m_pages;
    return {};
}

Status PrintSurface::endDoc() {
    if (!m_open)
        return Status::failure(1, "endDoc on a document that has ended");
    // Cleared before anything can fail, so a failed ending is reported once and the destructor
    // does not try again.
    m_open = false;
    // Ending the painter completes the output, so it comes before finishDocument(), which looks at
    // the file written. Its result is kept and reported only if finishDocument() finds nothing
    // more specific.
    const bool painted = m_painter->end();
    m_painter.reset();
    if (Status s = finishDocument(); !s.ok())
        return s;
    if (!painted)
        return Status::failure(5, "the print device reported a failure at the end of the document");
    return {};
}

Status PrintSurface::abort() {
    if (!m_open)
        return Status::failure(1, "abort on a document that has ended");
    m_open = false;
    m_aborted = true;
    (void)m_painter->end();
    m_painter.reset();
    discardDocument();
    return {};
}

// Ends a document left open. It has to run in the most derived destructor because endDoc() reaches
// virtual methods and the paint device, and both are gone by the time the base destructor runs. A
// destructor cannot return a Status, so a failure goes to stderr.
void PrintSurface::finishOnDestroy() {
    if (!m_open)
        return;
    if (Status s = endDoc(); !s.ok())
        std::fprintf(stderr, "print: %s\n", s.message().c_str());
}

namespace {

class PdfSurface final : public PrintSurface {
public:
    PdfSurface(const QString& path, QSizeF pageMm, int dpi, const QString& documentName)
        : m_path(path), m_writer(path) {
        setDocumentName(documentName);
        m_writer.setTitle(documentName);
        m_writer.setResolution(dpi);
        m_writer.setPageSize(QPageSize(pageMm, QPageSize::Millimeter));
        // Without margins the printable area is the whole sheet: 254 by 127 mm at 100 dpi gives a
        // pageSize() of 1000 by 500.
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    ~PdfSurface() override { finishOnDestroy(); }
    Status start() { return begin(); }
    QSize pageSize() const override {
        return m_writer.pageLayout().paintRectPixels(m_writer.resolution()).size();
    }
    int resolution() const override { return m_writer.resolution(); }

private:
    QPaintDevice& device() override { return m_writer; }
    Status startNextPage() override {
        if (!m_writer.newPage())
            return Status::failure(5, "cannot begin a new PDF page in " + m_path.toStdString());
        return {};
    }
    Status finishDocument() override {
        // QFileInfo gives size 0 for a missing file, so this catches both a missing and an empty
        // one.
        if (QFileInfo(m_path).size() <= 0)
            return Status::failure(5, "PDF file " + m_path.toStdString() + " was not written");
        return {};
    }
    void discardDocument() override { QFile::remove(m_path); }

    QString m_path;
    QPdfWriter m_writer;
};

class PrinterSurface final : public PrintSurface {
public:
    // Keeps a reference to the caller's printer, which must outlive the surface, since even the
    // destructor may still end a document on it.
    PrinterSurface(QPrinter& printer, const QString& documentName) : m_printer(printer) {
        setDocumentName(documentName);
        // An empty name leaves the job name already set on the printer.
        if (!documentName.isEmpty())
            m_printer.setDocName(documentName);
    }
    ~PrinterSurface() override { finishOnDestroy(); }
    Status start() { return begin(); }
    QSize pageSize() const override { return printableRect().size(); }
    int resolution() const override { return m_printer.resolution(); }
    QRect fullPageRect() const override {
        return m_printer.pageLayout().fullRectPixels(m_printer.resolution());
    }
    // Smaller than the full sheet by the margins: with half an inch on each side at 600 dpi it
    // starts at (300, 300) and is 600 dots narrower and lower.
    QRect printableRect() const override {
        return m_printer.pageLayout().paintRectPixels(m_printer.resolution());
    }
    QPageLayout::Orientation orientation() const override {
        return m_printer.pageLayout().orientation();
    }

private:
    QPaintDevice& device() override { return m_printer; }
    Status startNextPage() override {
        if (!m_printer.newPage())
            return Status::failure(5, "the printer refused a new page");
        return {};
    }
    Status finishDocument() override {
        // Only PDF output leaves a file that can be checked; for other output this step reports
        // success.
        if (m_printer.outputFormat() == QPrinter::PdfFormat &&
            QFileInfo(m_printer.outputFileName()).size() <= 0)
            return Status::failure(5, "PDF file " + m_printer.outputFileName().toStdString() +
                                          " was not written");
        return {};
    }
    void discardDocument() override {
        if (m_printer.outputFormat() == QPrinter::PdfFormat)
            QFile::remove(m_printer.outputFileName());
        else
            (void)m_printer.abort();
    }
    QPrinter& m_printer;
};

} // namespace

Expected<std::unique_ptr<PrintSurface>> createPdfSurface(const QString& path, QSizeF pageMm,
                                                         int dpi, const QString& documentName) {
    if (path.isEmpty() || pageMm.width() <= 0 || pageMm.height() <= 0 || dpi <= 0)
        return Error{22, "invalid PDF surface: needs a path, a page size and a resolution"};
    auto surface = std::make_unique<PdfSurface>(path, pageMm, dpi, documentName);
    // On failure the surface is destroyed on return, and as it never opened, its destructor ends
    // no document. The path is added to the message because begin() does not know it.
    if (Status s = surface->start(); !s.ok())
        return Error{s.code(), s.message() + " (PDF file " + path.toStdString() + ")"};
    return std::unique_ptr<PrintSurface>(std::move(surface));
}

Expected<std::unique_ptr<PrintSurface>> createPrinterSurface(QPrinter& printer,
                                                             const QString& documentName) {
    auto surface = std::make_unique<PrinterSurface>(printer, documentName);
    if (Status s = surface->start(); !s.ok()) {
        const QString where = printer.outputFormat() == QPrinter::PdfFormat
                                  ? "PDF file " + printer.outputFileName()
                                  : "printer " + printer.printerName();
        return Error{s.code(), s.message() + " (" + where.toStdString() + ")"};
    }
    return std::unique_ptr<PrintSurface>(std::move(surface));
}

ImageSurface::ImageSurface(QSize size, int dpi) : m_size(size), m_dpi(dpi) {
    // The first page must exist before begin() runs, because device() returns the last image and
    // the vector may not be empty then.
    m_images.push_back(newImage());
}

ImageSurface::~ImageSurface() {
    finishOnDestroy();
}

QImage ImageSurface::newImage() const {
    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the white paper has to be painted in.
    image.fill(Qt::white);
    // Converts dots per inch to dots per metre, rounded: 96 / 0.0254 is about 3779.5 and gives
    // 3780. Painters take font sizes in points from this density.
    const int dotsPerMeter = int(m_dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

Status ImageSurface::startNextPage() {
    m_images.push_back(newImage());
    return {};
}

Expected<std::unique_ptr<ImageSurface>> createImageSurface(QSize pagePixels, int dpi) {
    if (pagePixels.isEmpty() || dpi <= 0)
        return Error{22, "invalid image surface: needs a page size and a resolution"};
    // The constructor is private and open only to this friend function, so make_unique cannot call
    // it.
    std::unique_ptr<ImageSurface> surface(new ImageSurface(pagePixels, dpi));
    if (Status s = surface->begin(); !s.ok())
        return s.error();
    return surface;
}

} // namespace platform
