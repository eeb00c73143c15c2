#pragma once
// Event signatures and small enumerations shared by controls.
#include "platform/framework/NotifyEvent.h"
#include "platform/framework/TMethod.h"

namespace framework {

class TObject;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssDouble = 32 };
using TShiftState = unsigned;

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBorderStyle { bsNone = 0, bsSingle = 1 };
// Where a control keeps itself in its parent: alTop spans the parent's client width at its top, under the controls
// aligned there before it, whatever size the parent takes.
enum TAlign { alNone, alTop };
// The sides of its parent whose distance a control keeps when the parent is sized: anchored to both left and right
// it grows with the parent, to the right alone it moves with it.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

// Mouse cursors; a control keeps its cursor for whoever shows one.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

using TMouseEvent = TMethod<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = TMethod<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = TMethod<void(TObject* sender, int& key, TShiftState shift)>;
using TKeyPressEvent = TMethod<void(TObject* sender, char32_t& key)>;

// The shift state as the key and mouse state stands now.
TShiftState CurrentShiftState();

}  // namespace framework
