// The recording document's image pipe: its container slots, and the way on to the primary
// container.
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

namespace ostra {

CImagePipe* CRecordingDocument::ImagePipe::GetFirstTarget() {
    CImageContainer* primary = m_owner.GetImageContainer();
    return primary ? &primary->GetImagePipe() : nullptr;
}

bool CRecordingDocument::ImagePipe::GetImageContainer(CImageContainer*& container) {
    container = m_owner.GetImageContainer();
    return container != nullptr;
}

bool CRecordingDocument::ImagePipe::Further(std::int32_t slot, CImageContainer*& container,
                                            bool create) {
    container = m_owner.GetFurtherImageContainer(slot, create);
    return container != nullptr;
}

bool CRecordingDocument::ImagePipe::GetFurtherImageContainer1(CImageContainer*& container,
                                                              bool create) {
    return Further(1, container, create);
}
bool CRecordingDocument::ImagePipe::GetFurtherImageContainer2(CImageContainer*& container,
                                                              bool create) {
    return Further(2, container, create);
}
bool CRecordingDocument::ImagePipe::GetFurtherImageContainer3(CImageContainer*& container,
                                                              bool create) {
    return Further(3, container, create);
}
bool CRecordingDocument::ImagePipe::GetFurtherImageContainer4(CImageContainer*& container,
                                                              bool create) {
    return Further(4, container, create);
}

bool CRecordingDocument::ImagePipe::MoveImageContainerToFurther1() {
    m_owner.MoveImageContainerToFurther1();
    return true;
}

bool CRecordingDocument::ImagePipe::Release(std::int32_t slot) {
    m_owner.ReleaseFurtherImageContainer(slot);
    return true;
}

bool CRecordingDocument::ImagePipe::ReleaseFurtherImageContainer1() {
    return Release(1);
}
bool CRecordingDocument::ImagePipe::ReleaseFurtherImageContainer2() {
    return Release(2);
}
bool CRecordingDocument::ImagePipe::ReleaseFurtherImageContainer3() {
    return Release(3);
}
bool CRecordingDocument::ImagePipe::ReleaseFurtherImageContainer4() {
    return Release(4);
}

} // namespace ostra
