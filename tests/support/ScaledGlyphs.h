#pragma once
// Glyphs as the screen shows them, for the tests of finer display resolutions: the box around the pixels of one
// colour, and whether a glyph drawn at a resolution is the one drawn at 96 dpi, scaled.
#include <functional>
#include <string>

#include "platform/gdi/Types.h"

namespace framework {
class TWinControl;
}

// A glyph: the box around its pixels, and the area it is centred in.
struct Glyph {
    std::string what;
    win::RECT box;
    win::RECT container;
};

// The box around every pixel of that colour in the area; empty (left above right) when there is none.
win::RECT InkBox(const win::RECT& area, win::COLORREF colour, const std::function<win::COLORREF(int, int)>& pixelAt);
// The pixels of that colour in an area of the control's client area, as painted; the glyph is centred in the area.
Glyph InkOf(const std::string& what, framework::TWinControl& control, const win::RECT& area, win::COLORREF colour);
// The glyph is the 96-dpi one's size times dpi / 96, and as far from the middle of what it is centred in as the
// 96-dpi one times dpi / 96, each to a pixel and a half for rounding.
void ExpectScaledGlyph(const Glyph& designed, const Glyph& scaled, int dpi);
