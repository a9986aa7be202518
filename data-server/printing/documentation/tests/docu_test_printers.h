// Printers of fixed metrics for the documentation editor's tests: pages recorded as images, or a
// surface that refuses a page.
#pragma once

#include <data-server/printing/documentation/docu_printer.h>

#include <platform/ui/print_surface.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>
#include <utility>

namespace ostra::testing {

// What a job left behind once its surface is gone.
struct JobRecord {
    std::vector<QImage> pages;
    bool ended = false;
    bool aborted = false;
};

// Image pages whose next page fails once `failAt` pages were begun (0: never).
class FailingImageSurface final : public platform::PrintSurface {
public:
    static std::unique_ptr<FailingImageSurface> Create(QSize size, int failAt, JobRecord& record) {
        std::unique_ptr<FailingImageSurface> surface(new FailingImageSurface(size, failAt, record));
        if (!surface->begin().ok())
            return nullptr;
        return surface;
    }
    ~FailingImageSurface() override {
        m_record.ended = !isOpen() && !isAborted();
        m_record.aborted = isAborted();
        finishOnDestroy();
        m_record.pages = m_pages;
    }
    QSize pageSize() const override { return m_size; }
    int resolution() const override { return 300; }

private:
    FailingImageSurface(QSize size, int failAt, JobRecord& record)
        : m_size(size), m_failAt(failAt), m_record(record) {
        AddPage();
    }
    void AddPage() {
        m_pages.emplace_back(m_size, QImage::Format_RGB32);
        m_pages.back().fill(Qt::white);
    }
    QPaintDevice& device() override { return m_pages.back(); }
    bool paintsPerPage() const override { return true; }
    platform::Status startNextPage() override {
        if (m_failAt > 0 && static_cast<int>(m_pages.size()) >= m_failAt)
            return platform::Status::failure(5, "the test printer refused a page");
        AddPage();
        return {};
    }
    QSize m_size;
    int m_failAt;
    JobRecord& m_record;
    std::vector<QImage> m_pages;
};

// A printer of the given metrics that records its job's pages.
class FixedPrinter final : public DocuPrinter {
public:
    explicit FixedPrinter(PrinterMetrics metrics, int failAt = 0)
        : m_metrics(std::move(metrics)), m_failAt(failAt) {}
    std::optional<PrinterMetrics> Metrics() const override { return m_metrics; }
    platform::Expected<std::unique_ptr<platform::PrintSurface>>
    StartDoc(const QString& documentName) override {
        ++m_jobs;
        m_documentName = documentName;
        if (m_refuseStart)
            return platform::Error{5, "the test printer is off"};
        const QSize sheet = m_metrics.physicalPage.value_or(m_metrics.printable);
        m_job = JobRecord{};
        return std::unique_ptr<platform::PrintSurface>(
            FailingImageSurface::Create(sheet, m_failAt, m_job));
    }
    JobRecord m_job; // the last job's
    int m_jobs = 0;
    QString m_documentName;
    bool m_refuseStart = false;

private:
    PrinterMetrics m_metrics;
    int m_failAt;
};

} // namespace ostra::testing
