// The access object of the own image file.
#include <data-server/files/image-file/kyr_image_file_access.h>

#include <data-server/files/image-file/image_file_errors.h>
#include <data-server/files/image-file/kyr_image_file.h>

#include <algorithm>
#include <new>

namespace ostra {
namespace {

// Keeps the reading settings and passes requests on to one file object, which is made when first
// needed and then reused. The settings are copied into that object before each reading call, so a
// change takes effect at the next read; saving does not copy them. When the object cannot be made,
// the error is reported and the request returns 0.
std::int32_t ClampReduction(std::int32_t r) {
    return std::clamp(r, 1, 10);
}

} // namespace

CKyrImageFileAccess::CKyrImageFileAccess() = default;
CKyrImageFileAccess::~CKyrImageFileAccess() = default;

CKyrImageFile* CKyrImageFileAccess::File(bool quiet) {
    if (!m_file)
        m_file.reset(new (std::nothrow) CKyrImageFile);
    if (!m_file)
        ReportImageFileError(QuietIf(ImageFileError::kLowMemory, quiet));
    return m_file.get();
}

// The reading calls must get the object here and not from File, or they would run with the
// settings of an earlier read.
CKyrImageFile* CKyrImageFileAccess::fileForReading(bool quiet) {
    CKyrImageFile* file = File(quiet);
    if (file != nullptr) {
        file->SetReductionXY(m_reductionXY);
        file->SetReductionZ(m_reductionZ);
        file->SetReductionT(m_reductionT);
        file->SetLoad8Bit(m_load8Bit);
    }
    return file;
}

// Values outside 1 to 10 are moved to the nearer end: 0 becomes 1 and 25 becomes 10. Only the
// stored value changes here.
void CKyrImageFileAccess::SetReductionXY(std::int32_t r) {
    m_reductionXY = ClampReduction(r);
}
void CKyrImageFileAccess::SetReductionZ(std::int32_t r) {
    m_reductionZ = ClampReduction(r);
}
void CKyrImageFileAccess::SetReductionT(std::int32_t r) {
    m_reductionT = ClampReduction(r);
}

int CKyrImageFileAccess::Save(const char* fileName, CImageContainer* first, CImageContainer* second,
                              CImageContainer* third, CProgressThread* progress, bool compress) {
    // Save has no quiet parameter, so a failure to make the object is reported openly.
    CKyrImageFile* file = File(false);
    return file != nullptr ? file->Save(fileName, first, second, third, progress, compress) : 0;
}

int CKyrImageFileAccess::ReadDimensions(ImageDimensions* dimensions, double* voxelX, double* voxelY,
                                        double* voxelZ, const char* fileName, std::int32_t index,
                                        bool quiet) {
    CKyrImageFile* file = fileForReading(quiet);
    return file != nullptr
               ? file->ReadDimensions(dimensions, voxelX, voxelY, voxelZ, fileName, index, quiet)
               : 0;
}

int CKyrImageFileAccess::LoadImages(const char* fileName, CImageContainer* first,
                                    CImageContainer* second, CImageContainer* third,
                                    CProgressThread* progress, bool quiet) {
    CKyrImageFile* file = fileForReading(quiet);
    return file != nullptr ? file->LoadImages(fileName, first, second, third, progress, quiet) : 0;
}

int CKyrImageFileAccess::Load(CImageContainer* container, const char* fileName,
                              bool withScanInformation, std::int32_t index, bool quiet) {
    CKyrImageFile* file = fileForReading(quiet);
    return file != nullptr ? file->Load(container, fileName, withScanInformation, index, quiet) : 0;
}

} // namespace ostra
