#include "platform/user/Cursor.h"

#include <atomic>
#include <cstdint>

#include "platform/user/Presenter.h"

namespace win {

namespace {

// A system cursor's handle is its resource number: stock, never freed.
std::atomic<HCURSOR> current{reinterpret_cast<HCURSOR>(const_cast<char*>(IDC_ARROW))};

}  // namespace

HCURSOR LoadCursor(void* instance, const char* name) {
    if (instance) return nullptr;
    for (const char* known : {IDC_ARROW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL})
        if (name == known) return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = current.exchange(cursor);
    if (cursor != previous) {
        if (user::Presenter* presenter = user::CurrentPresenter()) presenter->cursorChanged(user::ShapeOf(cursor));
    }
    return previous;
}

HCURSOR GetCursor() { return current.load(); }

}  // namespace win

namespace user {

PointerShape ShapeOf(win::HCURSOR cursor) {
    const auto* name = reinterpret_cast<const char*>(cursor);
    if (name == win::IDC_SIZEWE) return PointerShape::SizeWestEast;
    if (name == win::IDC_SIZENS) return PointerShape::SizeNorthSouth;
    if (name == win::IDC_SIZENWSE) return PointerShape::SizeNorthWestSouthEast;
    if (name == win::IDC_SIZENESW) return PointerShape::SizeNorthEastSouthWest;
    if (name == win::IDC_SIZEALL) return PointerShape::SizeAll;
    return PointerShape::Arrow;
}

}  // namespace user
