#include "platform/user/SessionEnd.h"

#include <mutex>

#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"

namespace user {

namespace {

struct Session {
    std::mutex mutex;
    win::HWND listener = nullptr;
    bool ended = false;
};

Session& session() {
    static Session s;
    return s;
}

}  // namespace

void SetSessionEndWindow(win::HWND window) {
    Session& s = session();
    std::lock_guard lock(s.mutex);
    s.listener = window;
    if (!window) {
        s.ended = false;
    } else if (s.ended) {
        win::PostMessage(window, win::WM_ENDSESSION, win::TRUE, 0);
    }
}

void EndSession() {
    Session& s = session();
    std::lock_guard lock(s.mutex);
    s.ended = true;
    if (s.listener) win::PostMessage(s.listener, win::WM_ENDSESSION, win::TRUE, 0);
}

}  // namespace user
