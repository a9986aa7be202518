// CGlContext: the pixel-format tries, and the context's creation and making current.
#include <data-server/graphics/device/gl_context.h>

#include <data-server/graphics/device/render_mode.h>

namespace ostra {

namespace pgl = platform::gl;

namespace {

// One search for a pixel format: the flags it must have, the flags it must not have, and whether
// the driver's suggestion is looked at before the numbered formats.
struct Try {
    bool fromCandidate;
    std::uint32_t required;
    std::uint32_t forbidden;
};

// The two callbacks keep the raw library and dc pointers, so the source may be used only while
// both live; SelectPixelFormat and FindPixelFormat use it within the one call.
PixelFormatSource sourceOf(CGlLibrary* library, HDC dc) {
    PixelFormatSource source;
    source.choose = [library, dc](const pgl::PixelFormatDescriptor& request) {
        return library->ChoosePixelFormat(dc, &request);
    };
    source.describe = [library, dc](int number, pgl::PixelFormatDescriptor& out) {
        return library->DescribePixelFormat(dc, number, sizeof out, &out);
    };
    return source;
}

// The order of the list is the order of preference: the first try that finds a format ends the
// search, and 0 means that every try failed. A try without fromCandidate passes candidate 0, which
// starts straight at format 1.
int runTries(const PixelFormatSource& source, int candidate, std::initializer_list<Try> tries) {
    for (const Try& t : tries)
        if (const int found =
                FindPixelFormatIn(source, t.fromCandidate ? candidate : 0, t.required, t.forbidden))
            return found;
    return 0;
}

} // namespace

pgl::PixelFormatDescriptor PixelFormatRequest(int mode) {
    pgl::PixelFormatDescriptor request;
    const bool bitmap = (mode & RenderMode::kBitmap) != 0;
    request.flags =
        pgl::kPfdSupportOpenGl | (bitmap ? pgl::kPfdDrawToBitmap : pgl::kPfdDrawToWindow);
    if ((mode & RenderMode::kAccelerated) == 0)
        request.flags |= pgl::kPfdGenericFormat;
    // A bitmap has no back buffer to swap, so double buffering is requested for windows alone,
    // with a swap that copies and so leaves the back buffer intact.
    if (RenderMode::IsDoubleBuffered(mode) && !bitmap)
        request.flags |= pgl::kPfdDoubleBuffer | pgl::kPfdSwapCopy;
    request.pixelType = pgl::kPfdTypeRgba;
    request.colorBits = 24;
    request.depthBits = 16;
    request.layerType = pgl::kPfdMainPlane;
    return request;
}

int FindPixelFormatIn(const PixelFormatSource& source, int candidate, std::uint32_t required,
                      std::uint32_t forbidden) {
    // Palette formats are ruled out here for every caller, so no try has to list that flag.
    forbidden |= pgl::kPfdNeedPalette;
    const auto qualifies = [&](const pgl::PixelFormatDescriptor& d) {
        return (d.flags & required) == required && (d.flags & forbidden) == 0 &&
               d.pixelType == pgl::kPfdTypeRgba && d.depthBits != 0;
    };
    pgl::PixelFormatDescriptor d;
    // A candidate that cannot be described ends the search with 0, while one that is described but
    // does not qualify is followed by the numbered formats.
    if (candidate != 0) {
        if (source.describe(candidate, d) == 0)
            return 0;
        if (qualifies(d))
            return candidate;
    }
    // describe returns 0 past the last format, which ends the loop; with formats 1 to 24
    // described, number 25 stops it.
    for (int number = 1; source.describe(number, d) != 0; ++number)
        if (qualifies(d))
            return number;
    return 0;
}

PixelFormatChoice SelectPixelFormatFrom(const PixelFormatSource& source, int mode) {
    using namespace pgl;
    const bool doubleBuffered = RenderMode::IsDoubleBuffered(mode);
    // Required and forbidden masks by buffering: for a double-buffered mode db demands a back
    // buffer, sc demands the copying swap as well and sb forbids nothing; for a single-buffered
    // mode db and sc are empty and sb forbids double buffering.
    const std::uint32_t db = doubleBuffered ? kPfdDoubleBuffer : 0;
    const std::uint32_t sb = doubleBuffered ? 0 : kPfdDoubleBuffer;
    const std::uint32_t sc = doubleBuffered ? kPfdDoubleBuffer | kPfdSwapCopy : 0;
    constexpr std::uint32_t window = kPfdDrawToWindow | kPfdSupportOpenGl;
    const int candidate = source.choose(PixelFormatRequest(mode));

    PixelFormatChoice choice;
    if ((mode & RenderMode::kBitmap) != 0) {
        choice.number = runTries(
            source, candidate,
            {{true, kPfdDrawToBitmap | kPfdSupportOpenGl | kPfdGenericFormat,
              kPfdDoubleBuffer | kPfdStereo},
             {false, kPfdDrawToBitmap | kPfdSupportOpenGl, kPfdDoubleBuffer | kPfdStereo}});
        return choice;
    }
    if ((mode & RenderMode::kAccelerated) != 0) {
        choice.number = runTries(
            source, candidate,
            {{true, window | db,
              kPfdGenericAccelerated | kPfdSwapExchange | kPfdGenericFormat | kPfdStereo | sb},
             {false, kPfdGenericFormat | window | db, kPfdSwapExchange | kPfdStereo | sb}});
        // Only the two tries above, which refuse an exchanging swap, set the flag; the try below
        // accepts such a format and leaves backBuffer false, since an exchange replaces the
        // picture in the back buffer.
        choice.backBuffer = choice.number != 0;
        if (choice.number == 0)
            choice.number = runTries(source, candidate,
                                     {{false, kPfdGenericFormat | window | db, kPfdStereo | sb}});
        return choice;
    }
    choice.number = runTries(
        source, candidate,
        {{true, kPfdGenericFormat | window | sc, kPfdStereo | sb},
         {false, window | sc, kPfdGenericAccelerated | kPfdGenericFormat | kPfdStereo | sb},
         {false, kPfdGenericAccelerated | window | sc, kPfdStereo | sb}});
    choice.backBuffer = choice.number != 0;
    // The last resort drops the demand for a copying swap: a format with a back buffer but without
    // kPfdSwapCopy is accepted here, with backBuffer still false.
    if (choice.number == 0)
        choice.number = runTries(
            source, candidate,
            {{false, window | db, kPfdGenericAccelerated | kPfdGenericFormat | kPfdStereo | sb},
             {false, kPfdGenericAccelerated | window | db, kPfdStereo | sb}});
    return choice;
}

int CGlContext::SelectPixelFormat(CGlLibrary* library, HDC dc, int mode) {
    if (library == nullptr)
        return 0;
    const PixelFormatChoice choice = SelectPixelFormatFrom(sourceOf(library, dc), mode);
    m_backBuffer = choice.backBuffer ? 1 : 0;
    return choice.number;
}

int CGlContext::FindPixelFormat(CGlLibrary* library, HDC dc, int candidate, std::uint32_t required,
                                std::uint32_t forbidden) {
    if (library == nullptr)
        return 0;
    return FindPixelFormatIn(sourceOf(library, dc), candidate, required, forbidden);
}

GlBool CGlContext::MakeCurrent(CGlLibrary* library, HDC dc, int mode) {
    if (library == nullptr || dc == nullptr || mode == -1)
        return 0;
    if (m_context != nullptr && mode == m_mode)
        return library->wglMakeCurrent(dc, m_context);
    // A context is never kept for another mode.
    if (m_context != nullptr)
        Delete(library);
    const int number = SelectPixelFormat(library, dc, mode);
    if (number == 0)
        return 0;
    pgl::PixelFormatDescriptor descriptor;
    if (library->DescribePixelFormat(dc, number, sizeof descriptor, &descriptor) == 0 ||
        library->SetPixelFormat(dc, number, &descriptor) == 0)
        return 0;
    HGLRC context = library->wglCreateContext(dc);
    if (context == nullptr)
        return 0;
    // Stored before the context is made current, so that Delete can still free it when that step
    // fails.
    m_context = context;
    m_dc = dc;
    m_mode = mode;
    if (library->wglMakeCurrent(dc, context) == 0)
        return 0;
    // Extension entry points can be looked up only while a context is current, so this follows
    // wglMakeCurrent.
    library->LoadExtensions();
    return 1;
}

GlBool CGlContext::DoneCurrent(CGlLibrary* library) {
    if (library == nullptr || m_context == nullptr)
        return 0;
    return library->wglMakeCurrent(nullptr, nullptr);
}

GlBool CGlContext::Delete(CGlLibrary* library) {
    if (library == nullptr)
        return 0;
    if (m_context != nullptr)
        library->wglDeleteContext(m_context);
    m_context = nullptr;
    m_dc = nullptr;
    m_mode = -1;
    return 1;
}

} // namespace ostra
