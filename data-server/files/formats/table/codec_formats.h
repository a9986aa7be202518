// The codec entries of the format table: TIFF (plain and LZW), BMP, GIF and the JPEG entries,
// each a CBitmapFileFormat over one of the program's codecs.
#pragma once

#include <data-server/files/formats/table/bitmap_file_format.h>

namespace ostra {

class CTiffFormat : public CBitmapFileFormat {
public:
    explicit CTiffFormat(bool lzw);
    int WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                        CProgressThread* progress) override;
    int ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                       CWorkerThread* stopSource) override;
    std::optional<BitmapFileInfo> ReadBitmapInfo(const char* path) override;

private:
    bool m_lzw;
};

class CBmpFormat : public CBitmapFileFormat {
public:
    CBmpFormat();
    int WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                        CProgressThread* progress) override;
    int ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                       CWorkerThread* stopSource) override;
    std::optional<BitmapFileInfo> ReadBitmapInfo(const char* path) override;
};

class CGifFormat : public CBitmapFileFormat {
public:
    CGifFormat();
    int WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                        CProgressThread* progress) override;
    int ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                       CWorkerThread* stopSource) override;
    std::optional<BitmapFileInfo> ReadBitmapInfo(const char* path) override;
};

// The JPEG entries differ in their quality factor (0..1) and in importing or exporting.
class CJpegFormat : public CBitmapFileFormat {
public:
    CJpegFormat(const char* name, double quality, bool imports, bool exports,
                std::int32_t exportId);
    int WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                        CProgressThread* progress) override;
    int ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                       CWorkerThread* stopSource) override;
    std::optional<BitmapFileInfo> ReadBitmapInfo(const char* path) override;

private:
    double m_quality;
};

} // namespace ostra
