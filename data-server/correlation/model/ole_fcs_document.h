// COleFcsDocument: the automation object of one correlation document (IID_IOleFcsDocument).
//
// Lifetime: the document makes it on first request and keeps one reference; when the document
// goes it calls Detach. A client may hold the object longer: from then on every member reports
// "No access to image data!" and returns null or FALSE. It keeps the data server loaded while
// it exists. The data server's main thread only.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/interface/ole_fcs_document_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>

namespace ostra {

class CFcsDocument;

class COleFcsDocument final : public platform::DispatchObject<COleFcsDocument> {
public:
    explicit COleFcsDocument(CFcsDocument& document) : m_document(&document) {}

    static const platform::DispatchMap& dispatchMap();

    void Detach() { m_document = nullptr; }
    CFcsDocument* Document() const { return m_document; }

    // The measure parameters of the data set that holds the global correlation index.
    platform::ComPtr<platform::IDispatch> FcsMeasureParameters(std::int32_t index);
    bool CloseWindow();

private:
    CFcsDocument* m_document;
    CAppLock m_appLock;
};

} // namespace ostra
