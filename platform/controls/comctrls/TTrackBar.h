// TTrackBar: a slider over QSlider between Min and Max; OnChange fires when Position changes.
// Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"

// Declares a slider control whose fields, not the widget, hold the settings, so the getters work
// before a widget exists. The inline setters store a value and call Apply, which copies all
// settings to the slider at once. SetMax, SetMin and SetPosition do more, as they keep the range
// ordered and the position inside it.
class QSlider;

class TTrackBar : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int Frequency READ Frequency WRITE SetFrequency)
    Q_PROPERTY(int LineSize READ LineSize WRITE SetLineSize)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(VclStdCtrls::TTrackBarOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(VclStdCtrls::TTickMark TickMarks READ TickMarks WRITE SetTickMarks)
    Q_PROPERTY(VclStdCtrls::TTickStyle TickStyle READ TickStyle WRITE SetTickStyle)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    Q_INVOKABLE explicit TTrackBar(TComponent* owner = nullptr);

    int Frequency() const { return FFrequency; }
    void SetFrequency(int v)
    {
        FFrequency = v;
        Apply();
    }
    int LineSize() const { return FLineSize; }
    void SetLineSize(int v)
    {
        FLineSize = v;
        Apply();
    }
    int Max() const { return FMax; }
    void SetMax(int v);
    int Min() const { return FMin; }
    void SetMin(int v);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation v)
    {
        FOrientation = v;
        Apply();
    }
    int PageSize() const { return FPageSize; }
    void SetPageSize(int v)
    {
        FPageSize = v;
        Apply();
    }
    int Position() const { return FPosition; }
    void SetPosition(int v);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark v)
    {
        FTickMarks = v;
        Apply();
    }
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle v)
    {
        FTickStyle = v;
        Apply();
    }

    TMethod FOnChange;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    // Runs after FPosition has its new value, whether code or the user moved the slider; an
    // override that leaves out the base call stops OnChange.
    virtual void Changed();

private:
    void Apply();
    // Null while there is no widget; Apply then does nothing.
    QSlider* Slider() const;
    // FMin <= FPosition <= FMax holds throughout. A limit that crosses the other drags it along:
    // from 0..10, SetMin(20) gives 20..20 and Position 20.
    int FFrequency = 1, FLineSize = 1, FMax = 10, FMin = 0, FPageSize = 2, FPosition = 0;
    TTrackBarOrientation FOrientation = trHorizontal;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
};
