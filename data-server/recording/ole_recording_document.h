// COleRecordingDocument: the automation object of one recording document (IRecordingDocument).
//
// Lifetime: the document makes it on first request and keeps one reference; when the document
// goes it calls Detach. A client may hold the object longer: from then on IsValid is FALSE and
// every member that needs the document reports "No access to image data!" and returns FALSE, 0,
// 0.0, an empty string, an empty VARIANT or null. IsValid, NeverAgainScanToTheImage,
// ShowToolbars and BringToTop report nothing.
// It keeps the data server loaded while it exists. The data server's main thread only.
#pragma once

#include <data-server/core/app_lock.h>
#include <data-server/interface/recording_document_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace ostra {

class CImageContainer;
class CRecordingDocument;
class IDocumentSession;
struct ImageDimensions;

class COleRecordingDocument final : public platform::DispatchObject<COleRecordingDocument> {
public:
    explicit COleRecordingDocument(CRecordingDocument& document) : m_document(&document) {}

    static const platform::DispatchMap& dispatchMap();

    void Detach() { m_document = nullptr; }
    // The document served, or null after it went; reports nothing.
    CRecordingDocument* Document() const { return m_document; }

    platform::ComPtr<platform::IDispatch> Recording();
    std::string Title();
    std::int16_t CloseAllWindows();
    std::int16_t SwitchToLinescanDiagram();
    platform::Variant GetScanLine(std::int32_t channel, std::int32_t stack, std::int32_t plane,
                                  std::int32_t line, std::int32_t& samplesPerLine,
                                  std::int32_t& bytesPerPixel);
    void PutScanLine(std::int32_t channel, std::int32_t stack, std::int32_t plane,
                     std::int32_t line, std::int32_t& samplesPerLine, std::int32_t& bytesPerPixel,
                     const platform::Variant& value);
    std::int16_t GetCurrentMousePosition(std::int32_t& c, std::int32_t& t, std::int32_t& z,
                                         std::int32_t& y, std::int32_t& x);
    std::int16_t IsMousePointerOverWindow();
    std::int16_t EnableImageWindowEvent(std::int32_t event, std::int16_t enable);
    std::int32_t GetCurrentDisplayMode();
    std::int16_t SwitchToDisplayMode(std::int32_t mode);
    std::int16_t CanSwitchToDisplayMode(std::int32_t mode);
    std::int32_t GetFrameWindowHandle();
    std::int16_t RedrawImage();
    std::int16_t SetHotSpot(std::int32_t c, std::int32_t t, std::int32_t z, std::int32_t y,
                            std::int32_t x);
    std::int16_t IsValid();
    std::int16_t GetHotSpot(std::int32_t& c, std::int32_t& t, std::int32_t& z, std::int32_t& y,
                            std::int32_t& x);
    std::int32_t GetDimensionX();
    std::int32_t GetDimensionY();
    std::int32_t GetDimensionZ();
    std::int32_t GetDimensionTime();
    std::int32_t GetDimensionChannels();
    double GetVoxelSizeX();
    std::int16_t SetVoxelSizeX(double size);
    double GetVoxelSizeY();
    std::int16_t SetVoxelSizeY(double size);
    double GetVoxelSizeZ();
    std::int16_t SetVoxelSizeZ(double size);
    double GetOriginX();
    std::int16_t SetOriginX(double origin);
    double GetOriginY();
    std::int16_t SetOriginY(double origin);
    double GetOriginZ();
    std::int16_t SetOriginZ(double origin);
    std::int16_t IsDataTypeAnimation();
    std::int16_t SetDataTypeAnimation();
    std::int16_t IsDataTypeOriginalData();
    std::int16_t SetDataTypeOriginalData();
    std::int16_t IsDataTypeCalculatedData();
    // An animation stays an animation.
    std::int16_t SetDataTypeCalculatedData();
    std::int16_t IsScanTypeLineScan();
    std::int16_t IsScanTypeMeanOfRoi();
    std::int16_t SetTitle(const std::string& title);
    std::int16_t RecalculateLayout();
    std::int32_t GetChannelColor(std::int32_t channel);
    std::int16_t SetChannelColor(std::int32_t channel, std::int32_t color);
    std::string GetChannelName(std::int32_t channel);
    std::int16_t SetChannelName(std::int32_t channel, const std::string& name);
    // 768 bytes: the red, green and blue tables of the palette.
    platform::Variant GetColorPalette();
    std::int16_t SetColorPalette(const platform::Variant& palette);
    double GetTimeStamp(std::int32_t index);
    std::int16_t SetTimeStamp(std::int32_t index, double stamp);
    std::int32_t GetNumberEvents();
    double GetEventTime(std::int32_t index);
    std::int32_t GetEventType(std::int32_t index);
    std::string GetEventDescription(std::int32_t index);
    std::int16_t AddEvent(double time, std::int32_t type, const std::string& description);
    std::int16_t RemoveEvent(std::int32_t index);
    platform::Variant ExtractLine(std::int32_t& numberValues, std::int32_t channel,
                                  std::int32_t startX, std::int32_t startY, std::int32_t startZ,
                                  std::int32_t startTime, std::int32_t endX, std::int32_t endY,
                                  std::int32_t endZ, std::int32_t endTime);
    std::int16_t IsBusy();
    std::int32_t SaveToDatabase(const std::string& database, const std::string& name);
    platform::ComPtr<platform::IDispatch> VectorOverlay();
    std::int16_t
    CopySubregion(std::int32_t destChannel, std::int32_t destStartX, std::int32_t destStartY,
                  std::int32_t destStartZ, std::int32_t destStartT, std::int32_t destStrideX,
                  std::int32_t destStrideY, std::int32_t destStrideZ, std::int32_t destStrideT,
                  const platform::ComPtr<platform::IDispatch>& source, std::int32_t srcChannel,
                  std::int32_t srcStartX, std::int32_t srcStartY, std::int32_t srcStartZ,
                  std::int32_t srcStartT, std::int32_t srcStrideX, std::int32_t srcStrideY,
                  std::int32_t srcStrideZ, std::int32_t srcStrideT, std::int32_t sizeX,
                  std::int32_t sizeY, std::int32_t sizeZ, std::int32_t sizeT);
    std::int16_t BringToTop();
    void NeverAgainScanToTheImage();
    void ShowToolbars(std::int16_t show);
    std::int16_t GetMono();
    void SetMono(std::int16_t mono);
    std::int16_t Export(std::int32_t format, const std::string& fileName, std::int16_t series,
                        std::int16_t windowImage, std::int32_t indexZ, std::int32_t indexT,
                        std::int16_t mono, std::int32_t channelForRed, std::int32_t channelForGreen,
                        std::int32_t channelForBlue);
    void EnableCrop(std::int16_t enable);
    void EnableReuse(std::int16_t enable);
    platform::Variant GetSubregion(std::int32_t channel, std::int32_t startX, std::int32_t startY,
                                   std::int32_t startZ, std::int32_t startT, std::int32_t strideX,
                                   std::int32_t strideY, std::int32_t strideZ, std::int32_t strideT,
                                   std::int32_t sizeX, std::int32_t sizeY, std::int32_t sizeZ,
                                   std::int32_t sizeT, std::int32_t& bytesPerPixel);

private:
    // The document, or null after reporting that it is gone.
    CRecordingDocument* Served();
    // The document's primary container (created when missing), or null after reporting.
    CImageContainer* Container();
    // The document's session, or null after reporting that there is none.
    static IDocumentSession* Session(CRecordingDocument& document);
    // One count of the container's dimensions; 0 after reporting.
    std::int32_t Dimension(std::uint32_t ImageDimensions::*count);
    // Axis 0, 1, 2: x, y, z.
    double GetVoxelSizeAxis(std::size_t axis);
    std::int16_t SetVoxelSizeAxis(std::size_t axis, double size);
    double GetOriginAxis(std::size_t axis);
    std::int16_t SetOriginAxis(std::size_t axis, double value);
    std::int16_t IsDataType(std::int32_t type);
    std::int16_t SetDataType(std::int32_t type);

    CRecordingDocument* m_document;
    CAppLock m_appLock; // the server stays loaded while a client holds the object
};

} // namespace ostra
