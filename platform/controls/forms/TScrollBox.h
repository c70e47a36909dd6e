// TScrollBox: a box whose controls scroll when they reach beyond it, over QScrollArea.
// Layer: platform/controls.
#pragma once

#include "platform/controls/TControlScrollBar.h"
#include "platform/controls/TWinControl.h"

class QScrollArea;

class TScrollBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoScroll MEMBER FAutoScroll)
    Q_PROPERTY(VclControls::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TControlScrollBar* HorzScrollBar READ HorzScrollBar WRITE SetHorzScrollBar)
    Q_PROPERTY(TControlScrollBar* VertScrollBar READ VertScrollBar WRITE SetVertScrollBar)
public:
    Q_INVOKABLE explicit TScrollBox(TComponent* owner = nullptr);

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    TControlScrollBar* HorzScrollBar() const { return FHorz; }
    void SetHorzScrollBar(TControlScrollBar* v) { Q_UNUSED(v); }
    TControlScrollBar* VertScrollBar() const { return FVert; }
    void SetVertScrollBar(TControlScrollBar* v) { Q_UNUSED(v); }
    // Scrolls so that the control is in view.
    void ScrollInView(TControl* control);
    // Fits the scrolled area to the controls' extent.
    void UpdateExtent();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    QWidget* ChildContainer() override;
    void ControlListChanged(TControl* control, bool inserting) override;
    void Resize() override;

private:
    QScrollArea* Area() const;
    void ApplyScrollBars();
    TControlScrollBar* FHorz;
    TControlScrollBar* FVert;
    TFormBorderStyle FBorderStyle = bsSingle;
    bool FAutoScroll = true;
};
