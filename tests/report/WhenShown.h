// For window tests: acts on a modal form once its modal loop has shown it.
#pragma once

#include "platform/controls/TApplication.h"
#include "platform/controls/TCustomForm.h"

#include <QTimer>
#include <functional>

// Runs the action on the first shown form of that class, looking every 10 ms for two seconds.
template <class T> void WhenShown(std::function<void(T*)> action, int triesLeft = 200)
{
    QTimer::singleShot(10, [action, triesLeft] {
        for (int i = 0; i < Screen()->FormCount(); ++i)
            if (auto* form = qobject_cast<T*>(Screen()->Forms(i)); form && form->Visible()) {
                action(form);
                return;
            }
        if (triesLeft > 0)
            WhenShown<T>(action, triesLeft - 1);
    });
}
