#pragma once
// Acts on a dialog from inside its modal loop, as a user would once it shows.
#include <functional>

#include "platform/framework/TTimer.h"
#include "platform/framework/forms/Form.h"
#include "platform/framework/forms/Screen.h"
#include "platform/user/Input.h"
#include "platform/user/Window.h"

// Once a dialog window of the kind has the keyboard, runs the action on it, once.
template <class Dialog>
class OnDialog {
  public:
    explicit OnDialog(std::function<void(Dialog&)> action) : action_(std::move(action)) {
        timer_.SetInterval(20);
        timer_.SetOnTimer(framework::TNotifyEvent::Bind<&OnDialog::Tick>(this));
        timer_.SetEnabled(true);
    }
    bool ran() const { return ran_; }

  private:
    void Tick(framework::TObject*) {
        if (ran_) return;
        for (int i = 0; i < framework::Screen->FormCount(); ++i) {
            auto* dialog = dynamic_cast<Dialog*>(framework::Screen->Forms(i));
            if (!dialog || !dialog->Visible() || !win::IsWindowEnabled(dialog->Handle())) continue;
            if (win::GetAncestor(win::GetFocus(), win::GA_ROOT) != dialog->Handle()) return;
            ran_ = true;
            action_(*dialog);
            return;
        }
    }

    std::function<void(Dialog&)> action_;
    framework::TTimer timer_{nullptr};
    bool ran_ = false;
};
