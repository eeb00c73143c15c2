#pragma once
// System metrics and the reported OS version.
#include "platform/user/Types.h"

namespace win {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXFIXEDFRAME = 7;
inline constexpr int SM_CYFIXEDFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
// The least size a window with a caption can be dragged to: its frame and caption, and room for a few letters.
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXMENUCHECK = 71;
inline constexpr int SM_CYMENUCHECK = 72;

// 0 for an index the layer does not know.
int GetSystemMetrics(int index);

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// 148 bytes, as the record the callers pass.
struct OSVERSIONINFO {
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
};
static_assert(sizeof(OSVERSIONINFO) == 148);

// FALSE when the size field is not that of the record.
BOOL GetVersionEx(OSVERSIONINFO* info);

}  // namespace win

namespace user {

// NT 5.0 unless a test asks for another version (5.1 for the XP paths).
void SetReportedVersion(win::DWORD major, win::DWORD minor);
// The virtual screen; presenters set it from the display.
void SetScreenSize(int width, int height);
// The part of the screen that windows may fill (a desktop's panels left out): the whole screen unless a presenter
// sets it. Maximized windows fill it.
void SetWorkArea(const win::RECT& area);
win::RECT WorkArea();
void ResetSystemSettings();

}  // namespace user
