// TControl: a logical control (owner, parent, bounds, visibility, font, colour) whose Qt widget is
// its window handle, made on demand. Layer: platform/controls.
//
// The widget is created when first asked for (Handle), under the parent control's widget, and then
// mirrors the control's properties. Events of the widget reach the form's designer hook first,
// then the control (WidgetEvent), which turns them into the class library's events.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TWeak.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/TSizeConstraints.h"
#include "platform/controls/graphics/TFont.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class TWinControl;
class TCustomForm;
class TBasicAction;
class TPopupMenu;
class TCanvas;
class QPainter;

class TControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(VclControls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(VclControls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(VclGraphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(VclControls::TCursor Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(int HelpContext MEMBER FHelpContext)
    Q_PROPERTY(TBasicAction* Action READ Action WRITE SetAction)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(VclControls::TDragMode DragMode MEMBER FDragMode)
    Q_PROPERTY(VclControls::TCursor DragCursor MEMBER FDragCursor)
    Q_PROPERTY(VclControls::TDragKind DragKind MEMBER FDragKind)
    Q_PROPERTY(VclControls::TBiDiMode BiDiMode MEMBER FBiDiMode)
    Q_PROPERTY(bool ParentBiDiMode MEMBER FParentBiDiMode)
    Q_PROPERTY(TMethod OnClick MEMBER FOnClick)
    Q_PROPERTY(TMethod OnDblClick MEMBER FOnDblClick)
    Q_PROPERTY(TMethod OnMouseDown MEMBER FOnMouseDown)
    Q_PROPERTY(TMethod OnMouseMove MEMBER FOnMouseMove)
    Q_PROPERTY(TMethod OnMouseUp MEMBER FOnMouseUp)
    Q_PROPERTY(TMethod OnResize MEMBER FOnResize)
    Q_PROPERTY(TMethod OnContextPopup MEMBER FOnContextPopup)
    Q_PROPERTY(TMethod OnDragDrop MEMBER FOnDragDrop)
    Q_PROPERTY(TMethod OnDragOver MEMBER FOnDragOver)
    Q_PROPERTY(TMethod OnEndDrag MEMBER FOnEndDrag)
    Q_PROPERTY(TMethod OnStartDrag MEMBER FOnStartDrag)
    Q_MOC_INCLUDE("platform/controls/actnlist/TBasicAction.h")
    Q_MOC_INCLUDE("platform/controls/menus/TPopupMenu.h")
public:
    Q_INVOKABLE explicit TControl(TComponent* owner = nullptr);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    // The form the control stands on (itself for a form); none when not on a form.
    TCustomForm* ParentForm() const;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    QRect BoundsRect() const { return QRect(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const QRect& r) { SetBounds(r.left(), r.top(), r.width(), r.height()); }
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    virtual void SetClientWidth(int v) { SetWidth(v); }
    virtual void SetClientHeight(int v) { SetHeight(v); }
    QRect ClientRect() const { return QRect(0, 0, ClientWidth(), ClientHeight()); }
    // Screen points: the Left and Top of the parent chain, from the screen position of the
    // window the chain ends in (its Left and Top while it has no window).
    QPoint ClientToScreen(const QPoint& p) const;
    QPoint ScreenToClient(const QPoint& p) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign v);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors v) { FAnchors = v; }
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to the form too.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    TFont* Font() const { return FFont; }
    void SetFont(TFont* font);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { FParentShowHint = v; }
    QString Hint() const { return FHint; }
    void SetHint(const QString& v);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v)
    {
        FShowHint = v;
        FParentShowHint = false;
    }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor v);
    // The action the control follows (caption, enabled, hint, visible) and runs when clicked.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    // The menu a right click pops up (after OnContextPopup, which may handle the click itself).
    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);
    TSizeConstraints* Constraints() const { return FConstraints; }
    void SetConstraints(TSizeConstraints* c) { FConstraints->Assign(c); }

    // The text of the control: Caption for labels and buttons, Text for edits.
    virtual QString GetText() const { return FText; }
    virtual void SetText(const QString& text);

    // The window handle: the control's widget, created on first use under the parent's widget.
    QWidget* Handle();
    bool HandleAllocated() const { return !FWidget.isNull(); }
    QWidget* Widget() const { return FWidget.data(); }
    void DestroyHandle();

    void Invalidate();
    void Repaint();
    void Update() { Repaint(); }
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();
    // Simulates a user's click: runs Click (which fires OnClick).
    virtual void Click();
    virtual void DblClick();

    // The control's own handling of its widget's events; true when it consumed the event.
    virtual bool WidgetEvent(QEvent* event);
    // Keys the focused control did not take (Tab, Enter, Esc, Alt+letter) are offered to the
    // form's controls: a default or cancel button clicks itself, a form moves the focus. True
    // when taken.
    virtual bool DialogKey(Word key, TShiftState shift)
    {
        Q_UNUSED(key);
        Q_UNUSED(shift);
        return false;
    }

    // Style flags the runtime designer asks: whether the control takes child controls dropped or
    // banded onto it, whether it stays hidden while designing, whether it paints its whole
    // surface (the design grid is not painted under it).
    enum TControlStyleFlag { csAcceptsControls = 0x1, csNoDesignVisible = 0x2, csOpaque = 0x4 };
    Q_DECLARE_FLAGS(TControlStyle, TControlStyleFlag)
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle v) { FControlStyle = v; }

    // Custom painting; the widget's paint event calls it with a painter on the widget.
    virtual void Paint(QPainter& painter) { Q_UNUSED(painter); }
    // Whether the control paints itself through Paint (a plain widget is made for it).
    virtual bool PaintsItself() const { return false; }
    // The canvas a self-painting control draws on; while Paint runs it draws on the widget, with
    // the control's font and its colour as the brush. None for controls without one.
    virtual TCanvas* PaintCanvas() const { return nullptr; }

    // Component texts of newer writers keep ExplicitLeft/Top/Width/Height, the bounds before
    // alignment: read and left aside, never written.
    void DefineProperties(TFiler* filer) override;

    // Streaming: a control's parent is the control whose block holds it.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    TMethod FOnClick, FOnDblClick, FOnMouseDown, FOnMouseMove, FOnMouseUp, FOnResize;
    TMethod FOnContextPopup, FOnDragDrop, FOnDragOver, FOnEndDrag, FOnStartDrag;
    int FHelpContext = 0;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    TDragKind FDragKind = dkDrag;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;

protected:
    // Makes the widget; the base makes a plain widget that paints through Paint.
    virtual QWidget* CreateWidget(QWidget* parentWidget);
    // Copies the control's state into a freshly made widget.
    virtual void InitWidget(QWidget* widget);
    // Puts the control's bounds on its widget (a form sizes its client area instead).
    virtual void ApplyBoundsToWidget();
    virtual void TextChanged() { }
    // Copies the linked action's state (caption, enabled, hint, visible, help) into the control.
    virtual void ActionChange(TBasicAction* action);
    // A right click or the menu key: OnContextPopup, then the pop-up menu; true when handled.
    virtual bool DoContextPopup(const QPoint& pos);
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void Resize();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Called when the parent's font or colour changes, for ParentFont/ParentColor.
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    void ApplyWidgetPalette();
    // Makes a widget that belongs to this control's widget (made after CreateWidget, such as a
    // popup's inner editor) route its events to this control.
    void AdoptWidget(QWidget* inner);
    void Notification(TComponent* component, TOperation operation) override;

    TWinControl* FParent = nullptr;
    QPointer<QWidget> FWidget;
    QString FText;

private:
    Q_INVOKABLE void FontChangedHandler(TObject* sender);
    friend class TWinControl;
    friend class TControlEventFilter;

    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors = TAnchors(akLeft | akTop);
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    TFont* FFont;
    bool FParentFont = true;
    bool FParentColor = true;
    bool FParentShowHint = true;
    bool FShowHint = false;
    QString FHint;
    TCursor FCursor = crDefault;
    bool FSettingFont = false;
    bool FMousePressed = false;
    TWeak<TBasicAction> FAction;
    TWeak<TPopupMenu> FPopupMenu;
    TSizeConstraints* FConstraints;
    TControlStyle FControlStyle;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TControl::TControlStyle)

// Non-windowed controls: labels, shapes, images, speed buttons.
class TGraphicControl : public TControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TGraphicControl(TComponent* owner = nullptr);
    bool PaintsItself() const override { return true; }
    TCanvas* Canvas() const { return FCanvas; }
    TCanvas* PaintCanvas() const override { return FCanvas; }

private:
    TCanvas* FCanvas;
};

// The control whose widget belongs to the control that made it (for the widget-to-control lookup
// of event filters and designers).
TControl* ControlOfWidget(const QWidget* widget);
