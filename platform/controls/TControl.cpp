// TControl. Layer: platform/controls.
#include "platform/controls/TControl.h"
#include "platform/classes/TWeak.h"

#include "platform/classes/streaming/TReader.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/TWinControl.h"
#include "platform/controls/WidgetEvents.h"
#include "platform/controls/actnlist/TCustomAction.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/controls/menus/TPopupMenu.h"

#include <QContextMenuEvent>

#include <QMouseEvent>
#include <QPainter>

namespace {

// The widget made for controls that paint themselves.
class TPaintWidget : public QWidget {
public:
    TPaintWidget(TControl* control, QWidget* parent)
        : QWidget(parent)
        , FControl(control)
    {
    }

protected:
    // Opens the painter on the widget and hands it to the control's Paint, wrapping it in the
    // control's canvas when it has one. Controls whose PaintCanvas is null get the bare painter.
    void paintEvent(QPaintEvent*) override
    {
        if (!FControl)
            return;
        QPainter painter(this);
        TCanvas* canvas = FControl->PaintCanvas();
        if (canvas) {
            canvas->BeginPaint(&painter);
            // Font, brush and pen are set anew for each paint, so whatever an earlier Paint left
            // on the canvas does not leak into this one.
            canvas->Font()->Assign(FControl->Font());
            canvas->Brush()->SetColor(FControl->Color());
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Pen()->SetColor(clBlack);
            canvas->Pen()->SetStyle(psSolid);
            canvas->Pen()->SetWidth(1);
            canvas->Pen()->SetMode(pmCopy);
        }
        // Ends the canvas's painting even when Paint throws. It is declared after the painter and
        // so destroyed before it: EndPaint runs while the painter still exists.
        struct End {
            TCanvas* Canvas;
            ~End()
            {
                if (Canvas)
                    Canvas->EndPaint();
            }
        } end { canvas };
        FControl->Paint(painter);
    }

private:
    TWeak<TControl> FControl;
};

// Dynamic property that ties a widget to its control. It holds a QObject pointer, so write and
// read it as QObject*, as Handle, AdoptWidget and ControlOfWidget do.
const char* const kControlProperty = "_zam_control";

}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner)
    , FCanvas(new TCanvas(this))
{
}

// Looks at the widget itself and does not climb to its parents. A widget without the property
// yields an empty variant, hence a null pointer from the cast.
TControl* ControlOfWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return qobject_cast<TControl*>(widget->property(kControlProperty).value<QObject*>());
}

TControl::TControl(TComponent* owner)
    : TComponent(owner)
    , FFont(new TFont(this))
    , FConstraints(new TSizeConstraints(this))
{
    // The handler is bound by name, so renaming FontChangedHandler or dropping its Q_INVOKABLE
    // would break the link without a compile error.
    FFont->FOnChange = TMethod(this, "FontChangedHandler");
}

TControl::~TControl()
{
    // The action holds a callback that captures this control, so the control must leave its client
    // list before it goes.
    if (FAction)
        FAction->RemoveClient(this);
    if (FParent)
        FParent->RemoveControl(this);
    DestroyHandle();
}

// FParent is not assigned here: RemoveControl and InsertControl of the parents do the linking. The
// old parent is left before the new one is entered, and null only detaches.
void TControl::SetParent(TWinControl* parent)
{
    if (FParent == parent)
        return;
    if (parent == this)
        throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    if (FParent)
        FParent->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

// The search starts at the control itself, so a form finds itself, and a control on a form placed
// inside another form finds the inner one.
TCustomForm* TControl::ParentForm() const
{
    const TControl* c = this;
    while (c) {
        if (auto* f = qobject_cast<TCustomForm*>(const_cast<TControl*>(c)))
            return f;
        c = c->FParent;
    }
    return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    width = FConstraints->ConstrainWidth(width);
    height = FConstraints->ConstrainHeight(height);
    // Compared after constraining: a request that the constraints turn back into the current size,
    // at the same position, ends below without touching the widget, the alignment or OnResize.
    const bool resized = width != FWidth || height != FHeight;
    if (left == FLeft && top == FTop && !resized)
        return;
    FLeft = left;
    FTop = top;
    FWidth = qMax(0, FConstraints->ConstrainWidth(width));
    FHeight = qMax(0, FConstraints->ConstrainHeight(height));
    if (FWidget)
        ApplyBoundsToWidget();
    // Only an aligned control asks its parent to lay out again here; with alNone the new bounds
    // stand as given.
    if (FParent && FAlign != alNone)
        FParent->RequestAlign();
    // Runs last, so an OnResize handler already sees the new bounds. A pure move does not fire it.
    if (resized)
        Resize();
}

// Adds Left and Top up the chain until a parentless control with a widget supplies the real screen
// origin. Point (1,1) of a control at (10,20) in a panel at (5,5), on a form whose widget starts
// at screen (100,100), becomes (11,21), (16,26), then (116,126).
QPoint TControl::ClientToScreen(const QPoint& p) const
{
    QPoint q = p;
    for (const TControl* c = this; c; c = c->FParent) {
        // The window a chain ends in is where the window system put it: a frame around its
        // client area, or a child window of the host's MDI area, is not in its Left and Top.
        if (!c->FParent && c->FWidget)
            return q + c->FWidget->mapToGlobal(QPoint(0, 0));
        q += QPoint(c->FLeft, c->FTop);
    }
    return q;
}

// The mapping is a pure shift, so subtracting the screen position of the control's origin inverts
// it: with the origin at (115,125), screen (116,126) gives (1,1).
QPoint TControl::ScreenToClient(const QPoint& p) const { return p - ClientToScreen(QPoint(0, 0)); }

void TControl::SetAlign(TAlign v)
{
    if (FAlign == v)
        return;
    FAlign = v;
    // Asked even when the new value is alNone, because the siblings may take over the space this
    // control gives up.
    if (FParent)
        FParent->RequestAlign();
}

void TControl::SetVisible(bool v)
{
    if (FVisible == v)
        return;
    FVisible = v;
    if (FWidget)
        FWidget->setVisible(v);
    if (FParent && FAlign != alNone)
        FParent->RequestAlign();
}

bool TControl::Showing() const
{
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible)
            return false;
    return true;
}

void TControl::SetEnabled(bool v)
{
    if (FEnabled == v)
        return;
    FEnabled = v;
    if (FWidget)
        FWidget->setEnabled(v);
}

void TControl::SetColor(TColor v)
{
    // Setting the colour the control already shows still goes on while ParentColor is true, since
    // an explicit colour must detach it from the parent.
    if (FColor == v && !FParentColor)
        return;
    FColor = v;
    FParentColor = false;
    ColorChanged();
}

void TControl::SetFont(TFont* font)
{
    // The control keeps its own TFont and assigns from the given one; the pointer itself is not
    // stored. Null and the control's own font are ignored.
    if (font && font != FFont)
        FFont->Assign(font);
}

void TControl::FontChangedHandler(TObject*)
{
    // A font change from outside ends ParentFont; one made by ParentFontChanged raises
    // FSettingFont and is exempt.
    if (!FSettingFont)
        FParentFont = false;
    FontChanged();
}

void TControl::SetParentFont(bool v)
{
    // Turning the flag on takes the parent's font at once; turning it off leaves the current font
    // in place.
    FParentFont = v;
    if (v)
        ParentFontChanged();
}

void TControl::SetParentColor(bool v)
{
    FParentColor = v;
    if (v)
        ParentColorChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent)
        return;
    // Marks the coming assignment as inherited. Without the flag, the change notice would reach
    // FontChangedHandler and clear ParentFont.
    FSettingFont = true;
    FFont->Assign(FParent->Font());
    FSettingFont = false;
    FParentFont = true;
}

void TControl::ParentColorChanged()
{
    if (!FParentColor || !FParent)
        return;
    // Written directly rather than through SetColor, which would clear ParentColor.
    FColor = FParent->Color();
    ColorChanged();
    FParentColor = true;
}

void TControl::FontChanged()
{
    if (FWidget)
        FWidget->setFont(FFont->ToQFont());
    ApplyWidgetPalette();
}

void TControl::ColorChanged() { ApplyWidgetPalette(); }

void TControl::ApplyWidgetPalette()
{
    // Without a widget there is nothing to do: InitWidget calls this again once one exists.
    if (!FWidget)
        return;
    QPalette pal = FWidget->palette();
    // clNone and clDefault leave the widget's background roles as they are. Otherwise all three
    // are set, because different Qt widgets fill themselves from Window, Base or Button. The text
    // colour is applied in both cases.
    if (FColor != clNone && FColor != clDefault) {
        const QColor c = ToQColor(FColor);
        pal.setColor(QPalette::Window, c);
        pal.setColor(QPalette::Base, c);
        pal.setColor(QPalette::Button, c);
    }
    const QColor text = ToQColor(FFont->Color());
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::ButtonText, text);
    FWidget->setPalette(pal);
    FWidget->update();
}

void TControl::SetHint(const QString& v)
{
    FHint = v;
    if (FWidget)
        FWidget->setToolTip(v);
}

void TControl::SetCursor(TCursor v)
{
    FCursor = v;
    if (FWidget)
        FWidget->setCursor(QtCursorFrom(v));
}

void TControl::SetText(const QString& text)
{
    if (FText == text)
        return;
    FText = text;
    TextChanged();
    // Only self-painting controls are redrawn from here; others have TextChanged to pass the text
    // to their widget.
    if (FWidget && PaintsItself())
        FWidget->update();
}

QWidget* TControl::Handle()
{
    if (FWidget)
        return FWidget;
    // Asking for a handle creates the handles of the whole parent chain first, from the top down.
    // Without a parent the widget becomes a top-level window.
    QWidget* parentWidget = FParent ? FParent->Handle() : nullptr;
    if (FWidget) // the parent's handle creation made ours too
        return FWidget;
    QWidget* w = CreateWidget(parentWidget);
    w->setProperty(kControlProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    TControlEventFilter::Install(w);
    // The inner widgets a Qt widget is made of (a combo box's line edit, a memo's viewport) are
    // the control too: their mouse and key events reach the designer hook and the control.
    for (QWidget* inner : w->findChildren<QWidget*>())
        AdoptWidget(inner);
    // Must be set before InitWidget, whose call to ApplyWidgetPalette returns early while FWidget
    // is null.
    FWidget = w;
    InitWidget(w);
    return w;
}

void TControl::AdoptWidget(QWidget* inner)
{
    // A widget that already carries a control keeps it, so adopting twice neither reassigns it nor
    // installs a second filter.
    if (!inner || inner->property(kControlProperty).isValid())
        return;
    inner->setProperty(kControlProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    TControlEventFilter::Install(inner);
}

void TControl::DestroyHandle()
{
    if (FWidget) {
        QWidget* w = FWidget;
        // The pointer and the property are cleared before the delete, so code that runs during
        // destruction finds neither a handle on the control nor a control on this widget.
        FWidget = nullptr;
        w->setProperty(kControlProperty, QVariant());
        delete w;
    }
}

QWidget* TControl::CreateWidget(QWidget* parentWidget)
{
    return new TPaintWidget(this, parentWidget);
}

void TControl::ApplyBoundsToWidget() { FWidget->setGeometry(FLeft, FTop, FWidth, FHeight); }

void TControl::InitWidget(QWidget* w)
{
    w->setGeometry(FLeft, FTop, FWidth, FHeight);
    w->setEnabled(FEnabled);
    w->setFont(FFont->ToQFont());
    if (!FHint.isEmpty())
        w->setToolTip(FHint);
    if (FCursor != crDefault)
        w->setCursor(QtCursorFrom(FCursor));
    // Without tracking, Qt reports mouse moves only while a button is held, and OnMouseMove would
    // miss plain hovering.
    w->setMouseTracking(true);
    ApplyWidgetPalette();
    if (PaintsItself())
        w->setAutoFillBackground(false);
    // A child widget follows the control's Visible; a top-level one is shown by Show/ShowModal.
    if (w->parentWidget())
        w->setVisible(FVisible);
}

void TControl::Invalidate()
{
    if (FWidget)
        FWidget->update();
}

// Paints at once, while Invalidate only schedules a paint that Qt may merge with others.
void TControl::Repaint()
{
    if (FWidget)
        FWidget->repaint();
}

void TControl::BringToFront()
{
    if (FParent)
        FParent->SetControlZOrder(this, true);
}

void TControl::SendToBack()
{
    if (FParent)
        FParent->SetControlZOrder(this, false);
}

void TControl::Click()
{
    // As the class library does: an OnClick of its own runs instead of the action's execution.
    if (FAction && (FOnClick.IsEmpty() || FOnClick == FAction->FOnExecute) && !IsDesigning()) {
        FAction->SetActionComponent(this);
        FAction->Execute();
        // Execute runs user code that may unlink the action, so it is tested again before use.
        if (FAction)
            FAction->SetActionComponent(nullptr);
        return;
    }
    FOnClick(static_cast<TObject*>(this));
}

TBasicAction* TControl::Action() const { return FAction; }

void TControl::SetAction(TBasicAction* action)
{
    if (FAction == action)
        return;
    if (FAction)
        FAction->RemoveClient(this);
    FAction = action;
    if (action) {
        // The callback copies the action's state again whenever the action notifies its clients;
        // the direct call below does the first copy.
        action->AddClient(this, [this] {
            if (FAction)
                ActionChange(FAction);
        });
        ActionChange(action);
    }
}

void TControl::ActionChange(TBasicAction* action)
{
    // Caption, hint and the rest are read through TCustomAction; any other action leaves the
    // control's state untouched.
    auto* a = qobject_cast<TCustomAction*>(action);
    if (!a)
        return;
    SetText(a->Caption());
    SetEnabled(a->Enabled());
    SetHint(a->Hint());
    SetVisible(a->Visible());
    FHelpContext = a->HelpContext();
}

TPopupMenu* TControl::PopupMenu() const { return FPopupMenu; }

void TControl::SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }

// The position is in the control's own coordinates. OnContextPopup gets a copy of it, so the menu
// still opens at the original point.
bool TControl::DoContextPopup(const QPoint& pos)
{
    bool handled = false;
    QPoint p = pos;
    FOnContextPopup(static_cast<TObject*>(this), p, handled);
    if (handled)
        return true;
    // A control without a menu of its own shows its parent's.
    for (TControl* c = this; c; c = c->FParent)
        if (TPopupMenu* menu = c->FPopupMenu) {
            // The nearest menu decides: when its AutoPopup is off the search stops, and menus
            // further up are not tried.
            if (!menu->AutoPopup())
                return false;
            // The menu is told the control that was clicked, even when the menu belongs to a
            // parent.
            menu->SetPopupComponent(this);
            const QPoint global = FWidget ? FWidget->mapToGlobal(pos) : ClientToScreen(pos);
            menu->Popup(global.x(), global.y());
            return true;
        }
    return false;
}

void TControl::DblClick() { FOnDblClick(static_cast<TObject*>(this)); }

void TControl::Resize() { FOnResize(static_cast<TObject*>(this)); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FOnMouseDown(static_cast<TObject*>(this), button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    FOnMouseMove(static_cast<TObject*>(this), shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    FOnMouseUp(static_cast<TObject*>(this), button, shift, x, y);
}

// Mouse cases return false so that the widget's own handling goes on after the control's events.
// Only a context menu request can be consumed here.
bool TControl::WidgetEvent(QEvent* event)
{
    auto buttonOf = [](Qt::MouseButton b) {
        // Any button other than right or middle counts as mbLeft, but the click logic tests Qt's
        // left button itself, so a side button raises OnMouseDown without leading to a click.
        return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The event may come from an inner widget, so its point is mapped to the control's
        // coordinates first.
        const QPoint p = TControlEventFilter::MapToControl(this, e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            FMousePressed = true;
        MouseDown(
            buttonOf(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = TControlEventFilter::MapToControl(this, e->position().toPoint());
        MouseMove(ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = TControlEventFilter::MapToControl(this, e->position().toPoint());
        MouseUp(
            buttonOf(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
        // Plain controls click on a left press and release inside them; buttons report their own.
        const bool pressed = FMousePressed;
        if (e->button() == Qt::LeftButton)
            FMousePressed = false;
        // A control 80 wide clicks for x from 0 to 79; a release at 80 does not count. After a
        // double click, Qt's second release finds FMousePressed false, as the double-click event
        // does not set it, so Click is not run again.
        if (pressed && PaintsItself() && e->button() == Qt::LeftButton
            && QRect(0, 0, FWidth, FHeight).contains(p))
            Click();
        return false;
    }
    case QEvent::MouseButtonDblClick:
        DblClick();
        return false;
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        return DoContextPopup(TControlEventFilter::MapToControl(this, e->pos()));
    }
    default:
        return false;
    }
}

void TControl::DefineProperties(TFiler* filer)
{
    TComponent::DefineProperties(filer);
    // The reader must consume the integer even though it is dropped, or the stream would stand at
    // the wrong place for the next property. The null writer and the false flag keep these names
    // out of saved output.
    for (const char* name : { "ExplicitLeft", "ExplicitTop", "ExplicitWidth", "ExplicitHeight" })
        filer->DefineProperty(
            QString::fromLatin1(name), [](TReader* reader) { reader->ReadInteger(); }, nullptr,
            false);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent)
{
    // A component that is not a TWinControl, or null, leaves the current parent unchanged.
    if (auto* w = qobject_cast<TWinControl*>(parent))
        SetParent(w);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
}
