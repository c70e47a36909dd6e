// TTimer. Layer: platform/controls.
#include "platform/controls/extctrls/TTimer.h"

#include <QTimer>

// Wraps a QTimer whose running state is derived from the component's properties. The setters and
// Loaded all end in UpdateTimer, the one place that starts or stops it; each timeout goes through
// the virtual Timer to the handler.
TTimer::TTimer(TComponent* owner)
    : TComponent(owner)
    , FTimer(new QTimer(this))
{
    connect(FTimer, &QTimer::timeout, this, [this] { Timer(); });
}

void TTimer::SetEnabled(bool v)
{
    FEnabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(int v)
{
    FInterval = qMax(0, v);
    UpdateTimer();
}

void TTimer::SetOnTimer(const TMethod& m)
{
    FOnTimer = m;
    UpdateTimer();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // Stopping first means that any property change restarts the interval from zero.
    FTimer->stop();
    if (FEnabled && FInterval > 0 && !FOnTimer.IsEmpty() && !IsLoading() && !IsDesigning())
        FTimer->start(FInterval);
}

void TTimer::Timer() { FOnTimer(static_cast<TObject*>(this)); }
