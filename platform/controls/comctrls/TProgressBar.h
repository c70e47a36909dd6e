// TProgressBar: a progress bar over QProgressBar between Min and Max. Layer: platform/controls.
#pragma once

#include "platform/controls/TWinControl.h"

// Holds a range, a position and a step, and keeps the position inside the range whichever of them
// is set, with Apply passing the result on to the Qt widget.
class QProgressBar;

class TProgressBar : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Step MEMBER FStep)
    Q_PROPERTY(bool Smooth MEMBER FSmooth)
public:
    Q_INVOKABLE explicit TProgressBar(TComponent* owner = nullptr);

    int Min() const { return FMin; }
    void SetMin(int v);
    int Max() const { return FMax; }
    void SetMax(int v);
    int Position() const { return FPosition; }
    // Limited to Min ... Max.
    void SetPosition(int v);
    // Stops at the ends without wrapping: from 95 with a step of 10 and Max 100 it lands on 100.
    void StepIt() { SetPosition(FPosition + FStep); }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;

private:
    void Apply();
    // Null while there is no widget, in which case Apply does nothing.
    QProgressBar* Bar() const;
    int FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
    bool FSmooth = false;
};
