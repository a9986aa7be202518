// CKyrImageFileAccess: the one entry to the own image file for the rest of the data server. It
// creates its CKyrImageFile on first use and keeps the load settings, which it hands over
// before every read.
#pragma once

#include <cstdint>
#include <memory>

namespace ostra {

class CImageContainer;
class CKyrImageFile;
class CProgressThread;
struct ImageDimensions;

class CKyrImageFileAccess {
public:
    CKyrImageFileAccess();
    ~CKyrImageFileAccess();
    CKyrImageFileAccess(const CKyrImageFileAccess&) = delete;
    CKyrImageFileAccess& operator=(const CKyrImageFileAccess&) = delete;

    int Save(const char* fileName, CImageContainer* first, CImageContainer* second,
             CImageContainer* third, CProgressThread* progress, bool compress);
    int ReadDimensions(ImageDimensions* dimensions, double* voxelX, double* voxelY, double* voxelZ,
                       const char* fileName, std::int32_t index, bool quiet);
    int LoadImages(const char* fileName, CImageContainer* first, CImageContainer* second,
                   CImageContainer* third, CProgressThread* progress, bool quiet);
    int Load(CImageContainer* container, const char* fileName, bool withScanInformation,
             std::int32_t index, bool quiet);

    // Reductions are kept within 1..10.
    void SetReductionXY(std::int32_t r);
    void SetReductionZ(std::int32_t r);
    void SetReductionT(std::int32_t r);
    void SetLoad8Bit(bool on) { m_load8Bit = on; }
    std::int32_t GetReductionXY() const { return m_reductionXY; }
    std::int32_t GetReductionZ() const { return m_reductionZ; }
    std::int32_t GetReductionT() const { return m_reductionT; }
    bool GetLoad8Bit() const { return m_load8Bit; }

    // The file object, created when missing; null (reported) when memory runs out.
    CKyrImageFile* File(bool quiet);

private:
    CKyrImageFile* fileForReading(bool quiet);

    std::unique_ptr<CKyrImageFile> m_file;
    std::int32_t m_reductionXY = 1;
    std::int32_t m_reductionZ = 1;
    std::int32_t m_reductionT = 1;
    bool m_load8Bit = false;
};

} // namespace ostra
