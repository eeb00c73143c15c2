#include "platform/gdi/detail/StockObjects.h"

#include <cstring>
#include <map>
#include <mutex>

#include "platform/gdi/DC.h"
#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/HandleTable.h"

namespace gdi::detail {
namespace {

template <class Object>
win::HGDIOBJ AddStock(ObjectKind kind, Object object) {
    return ToHandle<win::HGDIOBJ>(HandleTable::instance().add(kind, std::make_shared<Object>(object), true));
}

constexpr int kGuiFontPoints = 8;

// The font of menus, captions and hints: its size is in points, so its height follows the display's resolution.
Font GuiFont(int dpi) {
    Font font;
    font.logfont.lfHeight = -((kGuiFontPoints * dpi + 36) / 72);
    std::strcpy(font.logfont.lfFaceName, "Tahoma");
    return font;
}

// One stock font for each resolution the program has seen: a handle once given out stays valid.
win::HGDIOBJ GuiFontAtDisplayResolution() {
    static std::mutex mutex;
    static std::map<int, win::HGDIOBJ> fonts;
    const int dpi = PixelsPerInch();
    std::lock_guard lock(mutex);
    auto [it, added] = fonts.try_emplace(dpi, nullptr);
    if (added) it->second = AddStock(ObjectKind::Font, GuiFont(dpi));
    return it->second;
}

const std::map<int, win::HGDIOBJ>& Stock() {
    static const std::map<int, win::HGDIOBJ> stock = {
        {win::WHITE_BRUSH, AddStock(ObjectKind::Brush, Brush{false, win::RGB(255, 255, 255)})},
        {win::LTGRAY_BRUSH, AddStock(ObjectKind::Brush, Brush{false, win::RGB(192, 192, 192)})},
        {win::GRAY_BRUSH, AddStock(ObjectKind::Brush, Brush{false, win::RGB(128, 128, 128)})},
        {win::DKGRAY_BRUSH, AddStock(ObjectKind::Brush, Brush{false, win::RGB(64, 64, 64)})},
        {win::BLACK_BRUSH, AddStock(ObjectKind::Brush, Brush{false, win::RGB(0, 0, 0)})},
        {win::NULL_BRUSH, AddStock(ObjectKind::Brush, Brush{true, 0})},
        {win::WHITE_PEN, AddStock(ObjectKind::Pen, Pen{win::PS_SOLID, 1, win::RGB(255, 255, 255)})},
        {win::BLACK_PEN, AddStock(ObjectKind::Pen, Pen{win::PS_SOLID, 1, win::RGB(0, 0, 0)})},
        {win::NULL_PEN, AddStock(ObjectKind::Pen, Pen{win::PS_NULL, 1, 0})},
    };
    return stock;
}

}  // namespace

win::HGDIOBJ StockObject(int index) {
    if (index == win::SYSTEM_FONT || index == win::DEFAULT_GUI_FONT) return GuiFontAtDisplayResolution();
    const auto& stock = Stock();
    const auto it = stock.find(index);
    return it == stock.end() ? nullptr : it->second;
}

win::HBITMAP StockBitmap() {
    static const win::HBITMAP bitmap =
        ToHandle<win::HBITMAP>(HandleTable::instance().add(ObjectKind::Bitmap, std::make_shared<Surface>(1, 1), true));
    return bitmap;
}

}  // namespace gdi::detail
