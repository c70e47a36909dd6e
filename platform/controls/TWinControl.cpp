// TWinControl. Layer: platform/controls.
#include "platform/controls/TWinControl.h"

#include "platform/classes/streaming/TReader.h"
#include "platform/controls/TCustomForm.h"

#include "platform/controls/WidgetEvents.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

// Keeps a control's children in two lists, one for stacking and layout and one for tab order, and
// turns Qt events on its widget into the class library's key, focus and layout behaviour.
// InsertControl and RemoveControl change the lists and the child's FParent together, and move the
// child's widget along when there is one. Resizing goes through SetBounds, which moves anchored
// children and then requests a layout; requests made while loading or between DisableAlign and
// EnableAlign wait in FAlignPending. Keys enter at WidgetEvent, which tries shortcuts, dialog keys
// and handlers before the widget itself.
TWinControl::TWinControl(TComponent* owner)
    : TControl(owner)
{
}

TWinControl::~TWinControl()
{
    // Children that other owners keep alive lose their parent; their widgets go with ours.
    while (!FControls.isEmpty()) {
        // The fields are cleared directly rather than through RemoveControl, so no layout or
        // ControlListChanged runs while this control is going away.
        TControl* c = FControls.takeLast();
        c->FParent = nullptr;
        c->FWidget = nullptr;
    }
}

// Does nothing for null or for a control already on this parent. It does not take the control off
// an earlier parent's lists, so that has to be done with RemoveControl first.
void TWinControl::InsertControl(TControl* control)
{
    if (!control || control->FParent == this)
        return;
    FControls.append(control);
    control->FParent = this;
    if (auto* w = qobject_cast<TWinControl*>(control))
        FTabOrderList.append(w);
    // Runs after FParent is set, so the child already has its new parent when it is told about
    // font and color.
    control->ParentFontChanged();
    control->ParentColorChanged();
    if (FWidget) {
        if (control->FWidget)
            control->FWidget->setParent(ChildContainer());
        control->Handle();
        // A handle made just now stands on this control's widget; children go on its container.
        if (control->FWidget->parentWidget() != ChildContainer())
            control->FWidget->setParent(ChildContainer());
        // QWidget::setParent hides the widget it moves, so visibility has to be restored after the
        // re-parenting above.
        control->FWidget->setVisible(control->Visible());
        control->FWidget->setGeometry(control->BoundsRect());
    }
    if (control->Align() != alNone)
        RequestAlign();
    ControlListChanged(control, true);
}

void TWinControl::RemoveControl(TControl* control)
{
    if (!control || control->FParent != this)
        return;
    FControls.removeOne(control);
    if (auto* w = qobject_cast<TWinControl*>(control))
        FTabOrderList.removeOne(w);
    control->FParent = nullptr;
    // The widget is detached so that it does not stay on screen inside this one. During
    // destruction this is skipped, as are the layout and the ControlListChanged call.
    if (control->FWidget && !IsDestroying())
        control->FWidget->setParent(nullptr);
    if (IsDestroying())
        return;
    if (control->Align() != alNone)
        RequestAlign();
    ControlListChanged(control, false);
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

// Searches from the end of the list, because the last control is the front one (see
// SetControlZOrder). A hidden child is skipped with everything inside it.
TControl* TWinControl::ControlAtPos(const QPoint& pos, bool allowDisabled) const
{
    for (int i = int(FControls.size()) - 1; i >= 0; --i) {
        TControl* c = FControls.at(i);
        if (!c->Visible() || (!allowDisabled && !c->Enabled()))
            continue;
        // The point is shifted into the child's coordinates before descending: for a child at (10,
        // 20), the point (15, 28) is searched as (5, 8). If nothing inside matches, the child
        // itself is the answer.
        if (c->BoundsRect().contains(pos)) {
            if (auto* w = qobject_cast<TWinControl*>(c))
                if (TControl* inner
                    = w->ControlAtPos(pos - c->BoundsRect().topLeft(), allowDisabled))
                    return inner;
            return c;
        }
    }
    return nullptr;
}

// Goes depth first and ignores case: a child's whole subtree is searched before its next sibling.
// This control's own name is not tested.
TControl* TWinControl::FindChildControl(const QString& name) const
{
    for (TControl* c : FControls) {
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
        if (auto* w = qobject_cast<TWinControl*>(c))
            if (TControl* found = w->FindChildControl(name))
                return found;
    }
    return nullptr;
}

int TWinControl::TabOrder() const
{
    // An order still waiting from loading is answered as it was read; otherwise the position in
    // the parent's list counts, or -1 without a parent.
    if (FReadTabOrder >= 0)
        return FReadTabOrder;
    return FParent ? int(FParent->FTabOrderList.indexOf(const_cast<TWinControl*>(this))) : -1;
}

void TWinControl::SetTabOrder(int order)
{
    // While a text is read the blocks come in any order: the orders are kept and put in force
    // together once the parent is read (FixupTabList), as the stored orders say.
    if (IsLoading()) {
        FReadTabOrder = order;
        return;
    }
    ApplyTabOrder(order);
}

// Sorts the children by the orders read for them. With A, B, C read as 2, 0, 1 the slots become B,
// C, A, and moving them in that sequence turns A, B, C into B, A, C and then B, C, A.
void TWinControl::FixupTabList()
{
    const int count = int(FTabOrderList.size());
    QList<TWinControl*> byOrder(count, nullptr);
    for (TWinControl* w : FTabOrderList) {
        const int order = w->FReadTabOrder;
        w->FReadTabOrder = -1;
        // Orders outside the list are dropped, and of two equal orders the first child in the list
        // gets the slot. Children without a slot are not moved themselves; they only shift as
        // others are placed.
        if (order >= 0 && order < count && !byOrder.at(order))
            byOrder[order] = w;
    }
    // Goes upwards because a move from a later position to i leaves the positions before i
    // untouched.
    for (int i = 0; i < count; ++i)
        if (byOrder.at(i))
            byOrder.at(i)->ApplyTabOrder(i);
}

void TWinControl::ApplyTabOrder(int order)
{
    if (!FParent)
        return;
    QList<TWinControl*>& list = FParent->FTabOrderList;
    const int from = int(list.indexOf(this));
    if (from < 0)
        return;
    // Too large or negative orders are clamped: among three siblings, 9 becomes 2. The check above
    // also guarantees a non-empty list, so the upper bound is never below 0.
    list.move(from, qBound(0, order, int(list.size()) - 1));
}

void TWinControl::SetTabStop(bool v)
{
    FTabStop = v;
    // Only a widget that refuses focus altogether is changed. Clearing the tab stop leaves the
    // focus policy alone; FindNextControl looks at the flag instead.
    if (FWidget && v && FWidget->focusPolicy() == Qt::NoFocus)
        FWidget->setFocusPolicy(Qt::StrongFocus);
}

QList<TWinControl*> TWinControl::TabList() const { return FTabOrderList; }

// One hidden or disabled control anywhere up the parent chain is enough to refuse the focus.
bool TWinControl::CanFocus() const
{
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const { return FWidget && FWidget->hasFocus(); }

void TWinControl::SetFocus()
{
    // The form is told directly as well as from FocusIn, since Qt sends no FocusIn while the
    // window is inactive.
    if (TCustomForm* form = ParentForm())
        if (form != this)
            form->SetActiveControl(this);
    if (QWidget* w = Handle())
        w->setFocus(Qt::OtherFocusReason);
}

// Lays out at once, or leaves a mark that Loaded or EnableAlign picks up later, so many changes
// can end in a single layout.
void TWinControl::RequestAlign()
{
    if (FAlignLevel > 0 || IsLoading()) {
        FAlignPending = true;
        return;
    }
    RealignControls();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    FixupTabList();
    // Read on its own (its parent was not read with it): its order applies now.
    if (FReadTabOrder >= 0) {
        const int order = FReadTabOrder;
        FReadTabOrder = -1;
        ApplyTabOrder(order);
    }
    if (FAlignPending && FAlignLevel == 0)
        RealignControls();
}

void TWinControl::DefineProperties(TFiler* filer)
{
    TControl::DefineProperties(filer);
    filer->DefineProperty(
        QStringLiteral("DesignSize"),
        [](TReader* reader) {
            // The values are read and dropped because the reader must stand behind the list before
            // the next property can be read.
            reader->ReadListBegin();
            while (!reader->EndOfList())
                reader->ReadValue();
            reader->ReadListEnd();
        },
        nullptr, false);
}

// Only the call that brings the level back to 0 lays out, so nested DisableAlign calls each need
// their own EnableAlign. A call without a matching DisableAlign does nothing.
void TWinControl::EnableAlign()
{
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FAlignPending)
        RealignControls();
}

// Each placed child cuts its strip off the shared area, so later ones get what remains. Children
// with the same Align are placed in list order, and hidden ones take no space.
void TWinControl::RealignControls()
{
    FAlignPending = false;
    QRect area = AlignArea();
    auto place = [&](TAlign which) {
        for (TControl* c : FControls) {
            if (c->Align() != which || !c->Visible())
                continue;
            switch (which) {
            case alTop:
                c->SetBounds(area.left(), area.top(), area.width(), c->Height());
                // The height is read again after SetBounds, so the strip removed is the size the
                // child really has.
                area.setTop(area.top() + c->Height());
                break;
            case alBottom:
                // QRect's bottom is the last row inside, hence the + 1: in an area of rows 0 to
                // 99, a child 20 high goes to row 80 and leaves rows 0 to 79. The right side works
                // the same way.
                c->SetBounds(
                    area.left(), area.bottom() + 1 - c->Height(), area.width(), c->Height());
                area.setBottom(area.bottom() - c->Height());
                break;
            case alLeft:
                c->SetBounds(area.left(), area.top(), c->Width(), area.height());
                area.setLeft(area.left() + c->Width());
                break;
            case alRight:
                c->SetBounds(area.right() + 1 - c->Width(), area.top(), c->Width(), area.height());
                area.setRight(area.right() - c->Width());
                break;
            case alClient:
                c->SetBounds(area.left(), area.top(), area.width(), area.height());
                break;
            default:
                break;
            }
        }
    };
    // Align is applied only to the children whose Align says so; the others keep their bounds.
    const bool guard = FAlignLevel > 0;
    // While the level is raised, a RequestAlign made by a child being placed only sets the pending
    // mark instead of starting this layout again.
    ++FAlignLevel;
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
    --FAlignLevel;
    Q_UNUSED(guard);
}

// Compares the size before and after the base call, so the children follow the size this control
// actually ended up with, not the one asked for.
void TWinControl::SetBounds(int left, int top, int width, int height)
{
    const int oldWidth = Width();
    const int oldHeight = Height();
    TControl::SetBounds(left, top, width, height);
    const int dw = Width() - oldWidth;
    const int dh = Height() - oldHeight;
    // Without a former size there is no distance to keep, and while loading the children's bounds
    // come from the text as they are.
    if ((dw || dh) && !IsLoading() && oldWidth > 0 && oldHeight > 0) {
        // Anchored children keep their distance to the anchored sides.
        for (TControl* c : FControls) {
            if (c->Align() != alNone)
                continue;
            const TAnchors a = c->Anchors();
            int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
            // When the width grows from 200 to 250, a child anchored left and right becomes 50
            // wider, and one anchored only right moves 50 to the right. Height and the bottom
            // anchor behave alike.
            if (a.testFlag(akRight)) {
                if (a.testFlag(akLeft))
                    w += dw;
                else
                    l += dw;
            }
            if (a.testFlag(akBottom)) {
                if (a.testFlag(akTop))
                    h += dh;
                else
                    t += dh;
            }
            if (l != c->Left() || t != c->Top() || w != c->Width() || h != c->Height())
                c->SetBounds(l, t, w, h);
        }
    }
    if (dw || dh)
        RequestAlign();
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    // As the class library does: only the controls the root owns are written inside this one;
    // parts of a control (an edit's label, a frame's controls) belong to their own owner.
    for (TControl* c : FControls)
        if (!root || c->Owner() == root)
            proc(c);
}

void TWinControl::SetChildOrder(TComponent* child, int order)
{
    auto* c = qobject_cast<TControl*>(child);
    const int from = int(FControls.indexOf(c));
    // A component that is not a child here gives index -1 and is ignored. The tab order is a
    // separate list and stays as it is.
    if (from >= 0)
        FControls.move(from, qBound(0, order, int(FControls.size()) - 1));
}

void TWinControl::SetControlZOrder(TControl* control, bool toFront)
{
    const int from = int(FControls.indexOf(control));
    if (from < 0)
        return;
    // The end of the list is the front, as ControlAtPos expects. List order also decides how
    // children of equal Align are placed in the next layout.
    FControls.move(from, toFront ? int(FControls.size()) - 1 : 0);
    if (control->FWidget) {
        if (toFront)
            control->FWidget->raise();
        else
            control->FWidget->lower();
    }
}

void TWinControl::InitWidget(QWidget* widget)
{
    TControl::InitWidget(widget);
    widget->setFocusPolicy(FTabStop ? Qt::StrongFocus : widget->focusPolicy());
    // Children put on before this widget existed get their widgets here; InsertControl does the
    // same for those added later.
    for (TControl* c : FControls) {
        QWidget* child = c->Handle();
        if (child->parentWidget() != ChildContainer())
            child->setParent(ChildContainer());
        child->setGeometry(c->BoundsRect());
        child->setVisible(c->Visible());
    }
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* c : FControls)
        c->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (TControl* c : FControls)
        c->ParentColorChanged();
}

bool TWinControl::DoKeyDown(Word& key, TShiftState shift)
{
    TCustomForm* form = ParentForm();
    // The form is left out when it is the control itself, as its handlers would otherwise run
    // twice for one key.
    if (form && form != this && form->KeyPreview()) {
        form->KeyDown(key, shift);
        if (key == 0)
            return true;
    }
    KeyDown(key, shift);
    return key == 0;
}

bool TWinControl::DoKeyPress(QChar& key)
{
    TCustomForm* form = ParentForm();
    if (form && form != this && form->KeyPreview()) {
        form->KeyPress(key);
        if (key.isNull())
            return true;
    }
    KeyPress(key);
    return key.isNull();
}

bool TWinControl::DoKeyUp(Word& key, TShiftState shift)
{
    TCustomForm* form = ParentForm();
    if (form && form != this && form->KeyPreview()) {
        form->KeyUp(key, shift);
        if (key == 0)
            return true;
    }
    KeyUp(key, shift);
    return key == 0;
}

// The key is handed on by reference, so a handler that sets it to 0 is noticed by DoKeyDown.
// KeyPress and KeyUp work alike.
void TWinControl::KeyDown(Word& key, TShiftState shift)
{
    FOnKeyDown(static_cast<TObject*>(this), key, shift);
}

void TWinControl::KeyPress(QChar& key) { FOnKeyPress(static_cast<TObject*>(this), key); }

void TWinControl::KeyUp(Word& key, TShiftState shift)
{
    FOnKeyUp(static_cast<TObject*>(this), key, shift);
}

void TWinControl::DoEnter() { FOnEnter(static_cast<TObject*>(this)); }

void TWinControl::DoExit() { FOnExit(static_cast<TObject*>(this)); }

namespace {

// Hands a key event to the widget's own handling, bypassing event filters, and stops it there:
// Qt would pass a key the widget ignores on to its parents, the class library does not.
bool DeliverToWidget(QWidget* widget, QKeyEvent* event)
{
    // The call goes through QObject because event is protected in QWidget; being virtual, it still
    // reaches the widget's own handling. A null widget means the key is swallowed.
    if (widget)
        static_cast<QObject*>(widget)->event(event);
    event->accept();
    return true;
}

}

bool TWinControl::WidgetEvent(QEvent* event)
{
    // Keys go to the widget that received them: the control's widget or one of its inner ones.
    QWidget* target = TControlEventFilter::CurrentWidget();
    if (!target || (target != FWidget && !(FWidget && FWidget->isAncestorOf(target))))
        target = FWidget;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        Word key = VirtualKeyFromQt(e->key());
        const TShiftState shift = ShiftStateFromQt(e->modifiers());
        // The class library's order: the form's shortcuts (menus, actions) first; then keys the
        // control does not want go to the form (Tab moves on, Enter and Esc click the default
        // and cancel buttons, Alt+letter the control with that accelerator); then the key-down
        // handlers, the form's (key preview) before the control's.
        if (TCustomForm* form = ParentForm(); form && key != 0) {
            if (form->IsShortCut(key, shift))
                return DeliverToWidget(nullptr, e);
            // Digits and letters have their ASCII codes as virtual keys. Ctrl+Alt is left out
            // because Windows reports AltGr that way, and AltGr types characters.
            const bool dialogKey = key == VK::TAB || key == VK::RETURN || key == VK::ESCAPE
                || (shift.testFlag(ssAlt) && !shift.testFlag(ssCtrl) && key >= '0' && key <= 'Z');
            if (dialogKey && !WantsKey(key, shift) && form->DialogKey(key, shift))
                return DeliverToWidget(nullptr, e);
        }
        if (key != 0 && DoKeyDown(key, shift))
            return DeliverToWidget(nullptr, e);
        QString text = e->text();
        // Keys that arrive without text still give their control character, so key-press handlers
        // see Enter as 0x0D.
        if (text.isEmpty()
            && (key == VK::RETURN || key == VK::ESCAPE || key == VK::TAB || key == VK::BACK))
            text = QString(QChar(key == VK::RETURN ? 0x0D
                    : key == VK::ESCAPE            ? 0x1B
                    : key == VK::TAB               ? 0x09
                                                   : 0x08));
        // Text longer than one QChar and Ctrl combinations skip the key-press handlers and go
        // straight to the widget.
        if (text.size() == 1 && !(shift & ssCtrl)) {
            QChar ch = text.at(0);
            if (DoKeyPress(ch))
                return DeliverToWidget(nullptr, e);
            if (ch != text.at(0)) {
                // A handler changed the character: the widget gets the new one instead.
                QKeyEvent changed(QEvent::KeyPress, e->key(), e->modifiers(), QString(ch));
                DeliverToWidget(target, &changed);
                // The original event is accepted without delivery; otherwise both characters would
                // be typed.
                return DeliverToWidget(nullptr, e);
            }
        }
        return DeliverToWidget(target, e);
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        Word key = VirtualKeyFromQt(e->key());
        // Releases go to the key-up handlers only; shortcuts and dialog keys act on the press.
        if (key != 0 && DoKeyUp(key, ShiftStateFromQt(e->modifiers())))
            return DeliverToWidget(nullptr, e);
        return DeliverToWidget(target, e);
    }
    case QEvent::FocusIn:
        // A control made of several widgets is entered once, however its focus moves inside.
        if (FEntered)
            return false;
        // Set before the calls below, so a further FocusIn they cause does not enter the control
        // twice. The form learns its active control before OnEnter runs.
        FEntered = true;
        if (TCustomForm* form = ParentForm())
            if (form != this)
                form->SetActiveControl(this);
        DoEnter();
        return false;
    case QEvent::FocusOut: {
        if (!FEntered)
            return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a drop-down or switching to another window does not leave the control.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        // Focus moving to an inner widget of this control is no exit, but moving to a child
        // control is, which ControlOfWidget tells apart.
        if (now && FWidget && (now == FWidget || FWidget->isAncestorOf(now))
            && ControlOfWidget(now) == this)
            return false;
        FEntered = false;
        DoExit();
        return false;
    }
    case QEvent::Resize:
        return false;
    default:
        return TControl::WidgetEvent(event);
    }
}

bool TWinControl::DialogKey(Word key, TShiftState shift)
{
    // Asks in list order, not tab order, and stops at the first child that takes the key.
    for (TControl* c : FControls)
        if (c->Visible() && c->Enabled() && c->DialogKey(key, shift))
            return true;
    return false;
}

// Lists each control before its own children: a panel P holding A and B, followed by C, gives P,
// A, B, C.
void TWinControl::CollectTabOrder(QList<TWinControl*>& list) const
{
    for (TWinControl* w : FTabOrderList) {
        list.append(w);
        w->CollectTabOrder(list);
    }
}

TWinControl* TWinControl::FindNextControl(
    TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const
{
    QList<TWinControl*> list;
    CollectTabOrder(list);
    if (list.isEmpty())
        return nullptr;
    const int count = int(list.size());
    int start = current ? int(list.indexOf(current)) : -1;
    // With no known current control, the start is chosen so that the first step lands on an end of
    // the list: of four controls, going forward starts at 3 and steps to 0, going back starts at 0
    // and steps to 3.
    if (start < 0)
        start = goForward ? count - 1 : 0;
    int i = start;
    for (int n = 0; n < count; ++n) {
        i = goForward ? (i + 1) % count : (i - 1 + count) % count;
        TWinControl* c = list.at(i);
        // Back at the start after a full round: no other control qualifies, so the answer is null.
        if (c == current)
            break;
        if ((!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this)
            && c->CanFocus())
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // If no other control qualifies, the focus stays where it is.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, false))
        next->SetFocus();
}
