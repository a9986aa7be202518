// The tests' stand-ins for cameras and frame grabbers write frames from their own threads as the
// devices do by DMA: unsynchronised with a window that shows that memory (a live picture may
// tear, as on the real devices). Under the thread sanitizer those writes are the hardware's, not
// the program's, and are kept out of its race detection for the scope of a `DeviceWrites`.
#pragma once

#if defined(__SANITIZE_THREAD__)
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
#endif

namespace ostra::testing {

class DeviceWrites {
public:
    DeviceWrites() {
#if defined(__SANITIZE_THREAD__)
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
    }
    ~DeviceWrites() {
#if defined(__SANITIZE_THREAD__)
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#endif
    }
    DeviceWrites(const DeviceWrites&) = delete;
    DeviceWrites& operator=(const DeviceWrites&) = delete;
};

} // namespace ostra::testing
