// TWinControl: a control that holds other controls, takes the focus and sees keys.
// Layer: platform/controls.
#pragma once

#include "platform/controls/TControl.h"
#include "platform/controls/TPadding.h"

#include <QList>

class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool Ctl3D MEMBER FCtl3D)
    Q_PROPERTY(bool ParentCtl3D MEMBER FParentCtl3D)
    Q_PROPERTY(TMethod OnEnter MEMBER FOnEnter)
    Q_PROPERTY(TMethod OnExit MEMBER FOnExit)
    Q_PROPERTY(TMethod OnKeyDown MEMBER FOnKeyDown)
    Q_PROPERTY(TMethod OnKeyPress MEMBER FOnKeyPress)
    Q_PROPERTY(TMethod OnKeyUp MEMBER FOnKeyUp)
    // Kept as form descriptions give them: docking is not offered here, and a size change is
    // never refused (OnCanResize is not called).
    Q_PROPERTY(bool UseDockManager MEMBER FUseDockManager)
    Q_PROPERTY(TPadding* Padding READ Padding)
    Q_PROPERTY(TMethod OnCanResize MEMBER FOnCanResize)
public:
    Q_INVOKABLE explicit TWinControl(TComponent* owner = nullptr);
    ~TWinControl() override;

    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }
    const QList<TControl*>& ControlList() const { return FControls; }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // The child control (any depth) at a point of this control's client area.
    TControl* ControlAtPos(const QPoint& pos, bool allowDisabled = false) const;
    TControl* FindChildControl(const QString& name) const;

    TPadding* Padding() const { return FPadding; }
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    // The parent's windowed children in tab order.
    QList<TWinControl*> TabList() const;
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();

    // Lays out the aligned children (top, bottom, left, right, then client), as the class
    // library does, and moves anchored ones when this control is resized.
    void RealignControls();
    void RequestAlign();
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();

    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;
    void SetChildOrder(TComponent* child, int order) override;
    void SetControlZOrder(TControl* control, bool toFront);

    // Key handling in the class library's order: the form's key preview first, then the control's
    // own handlers. A handler that sets Key to 0 consumes the key.
    virtual bool DoKeyDown(Word& key, TShiftState shift);
    virtual bool DoKeyPress(QChar& key);
    virtual bool DoKeyUp(Word& key, TShiftState shift);
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void KeyPress(QChar& key);
    virtual void KeyUp(Word& key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();
    // Whether the control takes Tab, Enter, Esc or an Alt+letter itself (a memo its Enter) rather
    // than leaving it to the form.
    virtual bool WantsKey(Word key, TShiftState shift) const
    {
        Q_UNUSED(key);
        Q_UNUSED(shift);
        return false;
    }
    // Offers a dialog key to every visible, enabled child in turn.
    bool DialogKey(Word key, TShiftState shift) override;
    // The next (or previous) control in tab order after current, among all windowed controls
    // inside this one, wrapping around; with checkTabStop only those whose TabStop is set.
    TWinControl* FindNextControl(
        TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    // Moves the focus to that control.
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    bool WidgetEvent(QEvent* event) override;
    void SetBounds(int left, int top, int width, int height) override;
    // Lays out the aligned children that waited for the end of reading.
    void Loaded() override;
    // The design-time size component texts keep for anchored children ("DesignSize"): read and
    // left aside, never written.
    void DefineProperties(TFiler* filer) override;

    TMethod FOnEnter, FOnExit, FOnKeyDown, FOnKeyPress, FOnKeyUp;
    bool FUseDockManager = false;
    TMethod FOnCanResize;
    TPadding* FPadding = new TPadding(this);
    bool FCtl3D = true;
    bool FParentCtl3D = true;

protected:
    void InitWidget(QWidget* widget) override;
    void FontChanged() override;
    void ColorChanged() override;
    // A child control was put on (inserting) or taken off this control; not called while this
    // control is being destroyed. Tool bars lay out their buttons here.
    virtual void ControlListChanged(TControl* control, bool inserting)
    {
        Q_UNUSED(control);
        Q_UNUSED(inserting);
    }
    // The area aligned children share (the client rectangle less borders).
    virtual QRect AlignArea() const { return ClientRect(); }
    // The widget that child controls' widgets are put into (a scroll area's viewport, a page).
    virtual QWidget* ChildContainer() { return Handle(); }

private:
    friend class TControl;
    void CollectTabOrder(QList<TWinControl*>& list) const;
    void ApplyTabOrder(int order);
    // Puts the tab orders read for the children in force, lowest first.
    void FixupTabList();
    QList<TControl*> FControls;
    QList<TWinControl*> FTabOrderList;
    bool FTabStop = false;
    // The tab order read while loading, until the parent puts it in force; -1 for none.
    int FReadTabOrder = -1;
    int FAlignLevel = 0;
    bool FAlignPending = false;
    QSize FLastSize;
    bool FEntered = false;
};
