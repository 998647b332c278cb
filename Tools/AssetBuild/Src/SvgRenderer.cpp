/*
 * Draws an SVG text with librsvg onto a cairo surface and copies the result into a Canvas. render
 * owns the C objects and releases them on every path, including those that throw. toCanvas then
 * converts cairo's pixel format and returns a Canvas that no longer needs the surface.
 */
#include "SvgRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace AssetBuild
{

namespace
{

// Lets unique_ptr free the surface, also when render throws after a failed drawing.
struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Cairo keeps premultiplied native-endian ARGB words; the canvas keeps straight RGBA bytes.
Canvas toCanvas(cairo_surface_t* surface)
{
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
    {
        // Rows are stepped by cairo's stride in bytes, which need not be width times 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t word = row[x];
            const int a = static_cast<int>(word >> 24);
            // Divides the alpha back out, with a / 2 added to round to nearest: channel 64 at
            // alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 has no colour to recover and would
            // divide by zero.
            auto straight = [a](std::uint32_t channel)
            { return a == 0 ? std::uint8_t(0) : static_cast<std::uint8_t>((channel * 255 + a / 2) / a); };
            canvas.set(x, y,
                       Color{straight((word >> 16) & 0xff), straight((word >> 8) & 0xff), straight(word & 0xff),
                             static_cast<std::uint8_t>(a)});
        }
    }
    return canvas;
}

} // namespace

Canvas SvgRenderer::render(const std::string& svg, int width, int height, const std::string& origin)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle)
    {
        const std::string why = error ? error->message : "unknown fault";
        if (error)
            g_error_free(error);
        throw AssetError(origin + ": the SVG cannot be read: " + why);
    }
    // Sets how lengths in physical units become pixels: an inch is 96. It must be set before
    // drawing.
    rsvg_handle_set_dpi(handle, 96.0);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    const gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The context and the handle are released before the result is tested, so both outcomes free
    // them; the surface is still needed for the pixels.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn)
    {
        const std::string why = error ? error->message : "unknown fault";
        if (error)
            g_error_free(error);
        throw AssetError(origin + ": the SVG cannot be drawn: " + why);
    }
    return toCanvas(surface.get());
}

} // namespace AssetBuild
