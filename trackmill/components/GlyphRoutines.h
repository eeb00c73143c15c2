#pragma once
// Glyph bitmaps reworked pixel by pixel, and the small marks the flat look draws with the canvas's current pen
// (a line includes its start point and excludes its end point).
#include <functional>

#include "platform/framework/graphics/Colors.h"
#include "platform/win/Types.h"

namespace framework {
class TBitmap;
class TCanvas;
}  // namespace framework

namespace components {

// Every pixel colour c becomes GrayColor(c, brightness).
void GrayBitmap(framework::TBitmap& bitmap, int brightness);
// Every pixel colour c becomes LightenColor(c, percent).
void DimBitmap(framework::TBitmap& bitmap, int percent);
// Every glyph pixel (j, i) whose colour differs from the glyph's bottom-left pixel sets the canvas pixel
// (x + j, y + i) to color. An empty glyph draws nothing.
void DrawGlyphShadow(framework::TBitmap& glyph, framework::TCanvas& canvas, int x, int y, framework::TColor color);
// The two marks are drawn at 96 dpi sizes times the display's dpi / 96.
// A downward triangle, five pixels wide and three high at 96 dpi, its top-left corner at (x, y).
void DrawDropArrow(framework::TCanvas& canvas, int x, int y);
win::SIZE DropArrowSize();
// A tick, seven pixels square and three thick at 96 dpi, centred in r (an odd pixel to spare goes left and above).
void DrawCheckMark(framework::TCanvas& canvas, const win::RECT& r);

// Pixel art made for 96 dpi at the display's resolution: what draw paints on a width x height bitmap, every pixel
// of it blown up to its size at the display's resolution, the bitmap's top-left corner at (x, y) and nothing drawn
// outside clip. Pixels left magenta (0xFF00FF, the flat look's key colour) are not drawn; at 96 dpi the art's
// pixels are copied as they are.
void DrawScaledArt(framework::TCanvas& canvas, int x, int y, int width, int height, const win::RECT& clip,
                   const std::function<void(framework::TCanvas&)>& draw);

}  // namespace components
