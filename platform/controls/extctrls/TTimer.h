// TTimer: fires OnTimer every Interval milliseconds while Enabled (and an OnTimer is set).
// Layer: platform/controls.
#pragma once

#include "platform/classes/TComponent.h"

// Declares a timer component that runs only when its properties, handler and component state allow
// it. Writes must go through the setters, since these re-evaluate the running state.
class QTimer;

class TTimer : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(TMethod OnTimer READ OnTimer WRITE SetOnTimer)
public:
    Q_INVOKABLE explicit TTimer(TComponent* owner = nullptr);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    int Interval() const { return FInterval; }
    void SetInterval(int v);
    TMethod OnTimer() const { return FOnTimer; }
    void SetOnTimer(const TMethod& m);

protected:
    void Loaded() override;
    // Runs on each timeout; an override that skips the base call suppresses OnTimer.
    virtual void Timer();

private:
    void UpdateTimer();
    QTimer* FTimer;
    bool FEnabled = true;
    // In milliseconds; SetInterval raises negatives to 0, and 0 keeps the timer stopped.
    int FInterval = 1000;
    TMethod FOnTimer;
};
