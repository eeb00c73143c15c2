#include "trackmill/components/GlyphRoutines.h"

#include <algorithm>

#include "platform/framework/graphics/Bitmap.h"
#include "platform/framework/graphics/Canvas.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/ClassicGeometry.h"
#include "trackmill/components/ColorRoutines.h"

namespace components {

namespace {

// Glyphs repeat few colours in long runs: the last conversion is reused while the source colour repeats.
template <class Convert>
void ConvertPixels(framework::TBitmap& bitmap, Convert convert) {
    if (bitmap.Empty()) return;
    framework::TCanvas& canvas = bitmap.Canvas();
    TColor lastSource = 0;
    TColor lastResult = 0;
    bool first = true;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor source = canvas.Pixel(x, y);
            if (first || source != lastSource) {
                lastSource = source;
                lastResult = convert(source);
                first = false;
            }
            canvas.SetPixel(x, y, lastResult);
        }
    }
}

}  // namespace

void GrayBitmap(framework::TBitmap& bitmap, int brightness) {
    ConvertPixels(bitmap, [brightness](TColor c) { return GrayColor(c, brightness); });
}

void DimBitmap(framework::TBitmap& bitmap, int percent) {
    ConvertPixels(bitmap, [percent](TColor c) { return LightenColor(c, percent); });
}

void DrawGlyphShadow(framework::TBitmap& glyph, framework::TCanvas& canvas, int x, int y, framework::TColor color) {
    if (glyph.Empty()) return;
    framework::TCanvas& pixels = glyph.Canvas();
    const TColor transparent = pixels.Pixel(0, glyph.Height() - 1);
    for (int i = 0; i < glyph.Height(); ++i)
        for (int j = 0; j < glyph.Width(); ++j)
            if (pixels.Pixel(j, i) != transparent) canvas.SetPixel(x + j, y + i, color);
}

void DrawDropArrow(framework::TCanvas& canvas, int x, int y) {
    gdi::Triangle(canvas.Handle(), x, y, DropArrowSize().cy, gdi::Pointing::Down,
                  gdi::ResolveColor(canvas.Pen().Color()));
}

win::SIZE DropArrowSize() {
    const int rows = user::classic::Scaled(3);
    return win::SIZE{2 * rows - 1, rows};
}

void DrawCheckMark(framework::TCanvas& canvas, const win::RECT& r) {
    using user::classic::Scaled;
    const int shortArm = Scaled(2);
    const int longArm = Scaled(4);
    const int thickness = Scaled(3);
    const int width = shortArm + longArm + 1;
    const int height = longArm + thickness;
    gdi::Tick(canvas.Handle(), r.left + (r.right - r.left - width + 1) / 2, r.top + (r.bottom - r.top - height + 1) / 2,
              shortArm, longArm, thickness, gdi::ResolveColor(canvas.Pen().Color()));
}

void DrawScaledArt(framework::TCanvas& canvas, int x, int y, int width, int height, const win::RECT& clip,
                   const std::function<void(framework::TCanvas&)>& draw) {
    using user::classic::Scaled;
    constexpr TColor kKey = 0xFF00FF;
    if (width <= 0 || height <= 0) return;
    framework::TBitmap art;
    art.SetSize(width, height);
    framework::TCanvas& pixels = art.Canvas();
    pixels.Brush().SetColor(kKey);
    pixels.FillRect(win::RECT{0, 0, width, height});
    draw(pixels);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const TColor colour = pixels.Pixel(i, j);
            if (colour == kKey) continue;
            const win::RECT cell{std::max<int>(x + Scaled(i), clip.left), std::max<int>(y + Scaled(j), clip.top),
                                 std::min<int>(x + Scaled(i + 1), clip.right),
                                 std::min<int>(y + Scaled(j + 1), clip.bottom)};
            if (cell.left < cell.right && cell.top < cell.bottom) gdi::FillSolid(canvas.Handle(), cell, colour);
        }
    }
}

}  // namespace components
