#include "platform/framework/controls/ClassicPainter.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/ClassicGeometry.h"

namespace framework::classic {

namespace {

using gdi::FillSolid;
using gdi::Line;
using user::classic::Scaled;

void Pixel(win::HDC dc, int x, int y, win::COLORREF colour) { win::SetPixel(dc, x, y, colour); }

// A triangle of four lines (7, 5, 3 and 1 pixels at 96 dpi), centred on the middle of r.
void ArrowGlyph(win::HDC dc, const win::RECT& r, Arrow arrow, win::COLORREF colour) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const int rows = Scaled(4);
    const int base = 2 * rows - 1;
    switch (arrow) {
        case Arrow::Down:
            gdi::Triangle(dc, cx - base / 2, cy - rows / 2, rows, gdi::Pointing::Down, colour);
            break;
        case Arrow::Up:
            gdi::Triangle(dc, cx - base / 2, cy - rows / 2, rows, gdi::Pointing::Up, colour);
            break;
        case Arrow::Right:
            gdi::Triangle(dc, cx - rows / 2, cy - base / 2, rows, gdi::Pointing::Right, colour);
            break;
        case Arrow::Left:
            gdi::Triangle(dc, cx - rows / 2, cy - base / 2, rows, gdi::Pointing::Left, colour);
            break;
    }
}

}  // namespace

void FocusRect(win::HDC dc, const win::RECT& r, const Palette& palette) {
    gdi::DottedFrame(dc, r, palette[win::COLOR_WINDOWTEXT]);
}

void PushButton(win::HDC dc, const win::RECT& rect, const State& state, const Palette& palette) {
    win::RECT r = rect;
    FillSolid(dc, r, palette[win::COLOR_BTNFACE]);
    if (state.isDefault || state.focused)
        gdi::Bevel(dc, r, palette[win::COLOR_3DDKSHADOW], palette[win::COLOR_3DDKSHADOW], 1);
    if (state.pressed) {
        gdi::Bevel(dc, r, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNSHADOW], 1);
    } else {
        gdi::Bevel(dc, r, palette[win::COLOR_BTNHIGHLIGHT], palette[win::COLOR_3DDKSHADOW], 1);
        gdi::Bevel(dc, r, palette[win::COLOR_3DLIGHT], palette[win::COLOR_BTNSHADOW], 1);
    }
    if (state.focused) FocusRect(dc, win::RECT{rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4});
}

void ButtonText(win::HDC dc, const std::string& text, win::RECT r, win::UINT format, bool enabled,
                const Palette& palette) {
    const int oldMode = win::SetBkMode(dc, win::TRANSPARENT);
    const auto length = static_cast<int>(text.size());
    if (enabled) {
        win::SetTextColor(dc, palette[win::COLOR_BTNTEXT]);
        win::DrawText(dc, text.c_str(), length, &r, format);
    } else {
        win::RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        win::SetTextColor(dc, palette[win::COLOR_BTNHIGHLIGHT]);
        win::DrawText(dc, text.c_str(), length, &shifted, format);
        win::SetTextColor(dc, palette[win::COLOR_BTNSHADOW]);
        win::DrawText(dc, text.c_str(), length, &r, format);
    }
    win::SetBkMode(dc, oldMode);
}

void CheckMark(win::HDC dc, const win::RECT& box, win::COLORREF colour) {
    // Seven pixels square at 96 dpi: down two steps, then up four, each three pixels tall.
    const int shortArm = Scaled(2);
    const int longArm = Scaled(4);
    const int thickness = Scaled(3);
    const int width = shortArm + longArm + 1;
    const int height = longArm + thickness;
    gdi::Tick(dc, box.left + (box.right - box.left - width) / 2, box.top + (box.bottom - box.top - height) / 2,
              shortArm, longArm, thickness, colour);
}

void CheckBox(win::HDC dc, const win::RECT& box, const State& state, const Palette& palette) {
    win::RECT r = box;
    gdi::Bevel(dc, r, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNHIGHLIGHT], 1);
    gdi::Bevel(dc, r, palette[win::COLOR_3DDKSHADOW], palette[win::COLOR_3DLIGHT], 1);
    const bool faceFill = state.pressed || !state.enabled || state.grayed;
    FillSolid(dc, r, palette[faceFill ? win::COLOR_BTNFACE : win::COLOR_WINDOW]);
    if (state.checked || state.grayed) {
        const bool grey = !state.enabled || state.grayed;
        CheckMark(dc, r, palette[grey ? win::COLOR_BTNSHADOW : win::COLOR_WINDOWTEXT]);
    }
}

void RadioButton(win::HDC dc, const win::RECT& box, const State& state, const Palette& palette) {
    const bool faceFill = state.pressed || !state.enabled;
    gdi::OutlinedEllipse(dc, box, palette[win::COLOR_BTNSHADOW],
                         palette[faceFill ? win::COLOR_BTNFACE : win::COLOR_WINDOW]);
    gdi::OutlinedEllipse(dc, win::RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                         palette[win::COLOR_3DDKSHADOW], std::nullopt);
    if (state.checked) {
        const int cx = (box.left + box.right) / 2;
        const int cy = (box.top + box.bottom) / 2;
        const int radius = Scaled(2);
        const win::COLORREF dot = palette[state.enabled ? win::COLOR_WINDOWTEXT : win::COLOR_BTNSHADOW];
        gdi::OutlinedEllipse(dc, win::RECT{cx - radius, cy - radius, cx + radius, cy + radius}, dot, dot);
    }
}

void PanelBevel(win::HDC dc, win::RECT& r, Bevel bevel, int width, const Palette& palette) {
    switch (bevel) {
        case Bevel::Lowered:
            gdi::Bevel(dc, r, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNHIGHLIGHT], width);
            break;
        case Bevel::Raised:
            gdi::Bevel(dc, r, palette[win::COLOR_BTNHIGHLIGHT], palette[win::COLOR_BTNSHADOW], width);
            break;
        case Bevel::Space:
            gdi::Bevel(dc, r, palette[win::COLOR_BTNFACE], palette[win::COLOR_BTNFACE], width);
            break;
        case Bevel::None:
            break;
    }
}

void GroupFrame(win::HDC dc, const win::RECT& r, int textHeight, int gapLeft, int gapRight, const Palette& palette) {
    win::RECT shadow{r.left, r.top + textHeight / 2, r.right - 1, r.bottom - 1};
    win::RECT light{r.left + 1, r.top + textHeight / 2 + 1, r.right, r.bottom};
    gdi::Bevel(dc, shadow, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNSHADOW], 1);
    gdi::Bevel(dc, light, palette[win::COLOR_BTNHIGHLIGHT], palette[win::COLOR_BTNHIGHLIGHT], 1);
    if (gapRight > gapLeft)
        FillSolid(dc, win::RECT{gapLeft, r.top + textHeight / 2, gapRight, r.top + textHeight / 2 + 2},
                  palette[win::COLOR_BTNFACE]);
}

void ProgressBar(win::HDC dc, const win::RECT& rect, int filledRight, const Palette& palette) {
    win::RECT r = rect;
    gdi::Bevel(dc, r, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNHIGHLIGHT], 1);
    FillSolid(dc, r, palette[win::COLOR_BTNFACE]);
    const int right = std::clamp(filledRight, r.left, r.right);
    if (right > r.left) FillSolid(dc, win::RECT{r.left, r.top, right, r.bottom}, palette[win::COLOR_HIGHLIGHT]);
}

void ScrollButton(win::HDC dc, const win::RECT& rect, Arrow arrow, const State& state, const Palette& palette) {
    win::RECT r = rect;
    FillSolid(dc, r, palette[win::COLOR_BTNFACE]);
    if (state.pressed) {
        gdi::Bevel(dc, r, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNSHADOW], 1);
    } else {
        gdi::Bevel(dc, r, palette[win::COLOR_3DLIGHT], palette[win::COLOR_3DDKSHADOW], 1);
        gdi::Bevel(dc, r, palette[win::COLOR_BTNHIGHLIGHT], palette[win::COLOR_BTNSHADOW], 1);
    }
    win::RECT glyph = rect;
    if (state.pressed) glyph = win::RECT{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    if (!state.enabled)
        ArrowGlyph(dc, win::RECT{glyph.left + 1, glyph.top + 1, glyph.right + 1, glyph.bottom + 1}, arrow,
                   palette[win::COLOR_BTNHIGHLIGHT]);
    ArrowGlyph(dc, glyph, arrow, palette[state.enabled ? win::COLOR_BTNTEXT : win::COLOR_BTNSHADOW]);
}

void ScrollTrack(win::HDC dc, const win::RECT& r, bool pressed, const Palette& palette) {
    const win::COLORREF face = palette[win::COLOR_BTNFACE];
    const win::COLORREF dot = palette[pressed ? win::COLOR_3DDKSHADOW : win::COLOR_BTNHIGHLIGHT];
    gdi::FillChecked(dc, r, dot, face);
}

void ScrollThumb(win::HDC dc, const win::RECT& rect, const Palette& palette) {
    if (rect.bottom <= rect.top) return;
    win::RECT r = rect;
    FillSolid(dc, r, palette[win::COLOR_BTNFACE]);
    gdi::Bevel(dc, r, palette[win::COLOR_3DLIGHT], palette[win::COLOR_3DDKSHADOW], 1);
    gdi::Bevel(dc, r, palette[win::COLOR_BTNHIGHLIGHT], palette[win::COLOR_BTNSHADOW], 1);
}

int TrackBarMargin() { return Scaled(8); }

void TrackBar(win::HDC dc, const win::RECT& r, int minimum, int maximum, int position, int frequency, bool focused,
              const Palette& palette) {
    // An odd width, so that the point has a tip of one pixel.
    const int half = Scaled(5);
    const int thumbWidth = 2 * half + 1;
    const int thumbHeight = Scaled(20);
    const int left = r.left + TrackBarMargin();
    const int right = r.right - TrackBarMargin();
    const int span = std::max(1, maximum - minimum);
    auto xOf = [&](int value) {
        return left + (right - left - 1) * (std::clamp(value, minimum, maximum) - minimum) / span;
    };
    FillSolid(dc, r, palette[win::COLOR_BTNFACE]);
    if (focused) FocusRect(dc, r);
    win::RECT channel{left, r.top + Scaled(8), right, r.top + Scaled(12)};
    gdi::Bevel(dc, channel, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNHIGHLIGHT], 1);
    gdi::Bevel(dc, channel, palette[win::COLOR_3DDKSHADOW], palette[win::COLOR_3DLIGHT], 1);
    const int tickTop = r.top + Scaled(24);
    const int tickBottom = r.top + Scaled(27);
    if (frequency > 0) {
        for (int value = minimum; value <= maximum; value += frequency) {
            const int x = xOf(value);
            Line(dc, x, tickTop, x, tickBottom, palette[win::COLOR_BTNTEXT]);
        }
        const int x = xOf(maximum);
        Line(dc, x, tickTop, x, tickBottom, palette[win::COLOR_BTNTEXT]);
    }
    const int cx = xOf(position);
    win::RECT thumb{cx - half, r.top + 1, cx - half + thumbWidth, r.top + 1 + thumbHeight - half};
    FillSolid(dc, thumb, palette[win::COLOR_BTNFACE]);
    win::RECT edge = thumb;
    gdi::Bevel(dc, edge, palette[win::COLOR_BTNHIGHLIGHT], palette[win::COLOR_3DDKSHADOW], 1);
    gdi::Bevel(dc, edge, palette[win::COLOR_3DLIGHT], palette[win::COLOR_BTNSHADOW], 1);
    // The point of the thumb, towards the ticks.
    for (int i = 0; i < half + 1; ++i) {
        const int y = thumb.bottom + i - 1;
        Line(dc, thumb.left + i + 1, y, thumb.right - i - 1, y, palette[win::COLOR_BTNFACE]);
        Pixel(dc, thumb.left + i, y, palette[win::COLOR_BTNHIGHLIGHT]);
        Pixel(dc, thumb.right - 1 - i, y, palette[win::COLOR_3DDKSHADOW]);
    }
}

void StatusPanel(win::HDC dc, const win::RECT& rect, const Palette& palette) {
    win::RECT r = rect;
    gdi::Bevel(dc, r, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNHIGHLIGHT], 1);
}

void SizeGrip(win::HDC dc, const win::RECT& r, const Palette& palette) {
    // Three ridges, each a lit line and two shadowed ones at 96 dpi.
    const int lit = Scaled(1);
    const int ridge = Scaled(3);
    for (int i = 0; i < 3; ++i) {
        const int d = Scaled(4 * i + 2);
        for (int k = 0; k < ridge; ++k)
            Line(dc, r.right - d - 1 + k, r.bottom - 1, r.right, r.bottom - d - 2 + k,
                 palette[k < lit ? win::COLOR_BTNHIGHLIGHT : win::COLOR_BTNSHADOW]);
    }
}

void HeaderSection(win::HDC dc, const win::RECT& rect, bool pressed, const Palette& palette) {
    win::RECT r = rect;
    FillSolid(dc, r, palette[win::COLOR_BTNFACE]);
    if (pressed) {
        gdi::Bevel(dc, r, palette[win::COLOR_BTNSHADOW], palette[win::COLOR_BTNSHADOW], 1);
    } else {
        gdi::Bevel(dc, r, palette[win::COLOR_BTNHIGHLIGHT], palette[win::COLOR_3DDKSHADOW], 1);
        gdi::Bevel(dc, r, palette[win::COLOR_BTNFACE], palette[win::COLOR_BTNSHADOW], 1);
    }
}

void Tab(win::HDC dc, const win::RECT& r, bool selected, const Palette& palette) {
    FillSolid(dc, r, palette[win::COLOR_BTNFACE]);
    const win::COLORREF light = palette[win::COLOR_BTNHIGHLIGHT];
    Line(dc, r.left, r.bottom - (selected ? 0 : 1), r.left, r.top + 2, light);
    Pixel(dc, r.left + 1, r.top + 1, light);
    Line(dc, r.left + 2, r.top, r.right - 2, r.top, light);
    Pixel(dc, r.right - 2, r.top + 1, palette[win::COLOR_3DDKSHADOW]);
    Line(dc, r.right - 1, r.top + 2, r.right - 1, r.bottom, palette[win::COLOR_3DDKSHADOW]);
    Line(dc, r.right - 2, r.top + 2, r.right - 2, r.bottom, palette[win::COLOR_BTNSHADOW]);
}

void TabPageFrame(win::HDC dc, const win::RECT& rect, const Palette& palette) {
    win::RECT r = rect;
    gdi::Bevel(dc, r, palette[win::COLOR_BTNHIGHLIGHT], palette[win::COLOR_3DDKSHADOW], 1);
    gdi::Bevel(dc, r, palette[win::COLOR_BTNFACE], palette[win::COLOR_BTNSHADOW], 1);
}

void Icon(win::HDC dc, int x, int y, int size, MessageIcon icon) {
    // Drawn on a grid of 32 by 32, scaled to the size asked for.
    const auto at = [size](int v) { return (v * size + 16) / 32; };
    const auto box = [&](int left, int top, int right, int bottom) {
        return win::RECT{x + at(left), y + at(top), x + at(right), y + at(bottom)};
    };
    const win::RECT disc{x, y, x + size, y + size};
    switch (icon) {
        case MessageIcon::Information:
        case MessageIcon::Question: {
            gdi::OutlinedEllipse(dc, disc, 0x000000, 0xFFFFFF);
            const win::COLORREF blue = 0x800000;
            if (icon == MessageIcon::Information) {
                FillSolid(dc, box(14, 7, 18, 11), blue);
                FillSolid(dc, box(14, 13, 18, 25), blue);
                FillSolid(dc, box(12, 13, 14, 15), blue);
                FillSolid(dc, box(12, 23, 20, 25), blue);
            } else {
                FillSolid(dc, box(11, 7, 21, 10), blue);
                FillSolid(dc, box(10, 9, 13, 13), blue);
                FillSolid(dc, box(19, 9, 22, 16), blue);
                FillSolid(dc, box(15, 15, 20, 18), blue);
                FillSolid(dc, box(15, 17, 18, 20), blue);
                FillSolid(dc, box(15, 22, 18, 25), blue);
            }
            return;
        }
        case MessageIcon::Error: {
            gdi::OutlinedEllipse(dc, disc, 0x000080, 0x0000FF);
            // Two strokes of a cross, each a run of squares along a diagonal.
            const int start = at(10);
            const int mirrored = at(20);
            const int stroke = at(2);
            for (int i = 0; i < at(12); ++i) {
                const int top = y + start + i;
                FillSolid(dc, win::RECT{x + start + i, top, x + start + i + stroke, top + stroke}, 0xFFFFFF);
                FillSolid(dc, win::RECT{x + mirrored - i, top, x + mirrored - i + stroke, top + stroke}, 0xFFFFFF);
            }
            return;
        }
        case MessageIcon::Warning: {
            // A triangle one pixel wider on each side every second row, outlined in black, on a black base line.
            const int apex = x + at(16);
            const int top = y + at(2);
            const int rows = at(28);
            for (int row = 0; row < rows; ++row) {
                const int half = row / 2 + 1;
                Line(dc, apex - half, top + row, apex + half, top + row, 0x00FFFF);
                Pixel(dc, apex - half, top + row, 0x000000);
                Pixel(dc, apex + half - 1, top + row, 0x000000);
            }
            Line(dc, x + at(1), top + rows, x + at(31), top + rows, 0x000000);
            FillSolid(dc, box(15, 10, 18, 22), 0x000000);
            FillSolid(dc, box(15, 24, 18, 27), 0x000000);
            return;
        }
        case MessageIcon::None:
            return;
    }
}

}  // namespace framework::classic
