// The runtime layout designer. Layer: designer.
#include "designer/LVDesigner.h"

#include "designer/AlignF.h"
#include "designer/SizeF.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/TWinControl.h"
#include "platform/controls/WidgetEvents.h"
#include "platform/controls/menus/TMenuItem.h"
#include "platform/controls/menus/TPopupMenu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

// ---- design listeners

namespace {

// Turns a running form into an editable layout. SetActive hooks a TLVFormDesigner to the root form
// and creates the grab handles and the overlay. Events of the form's controls then enter
// HandleDesignMessage, which converts positions to screen coordinates and drives the mouse and key
// methods; these change FSelection and the controls' bounds. Drag outlines, the band and the
// sizing rectangle are held in screen coordinates and converted when PaintOverlay draws them.
// TUpdateLock brackets selection changes so that listeners get one message at the end.
// TLVCustomDesigner wraps this as a component with an owner.
QList<IDesignListener*>& Listeners()
{
    static QList<IDesignListener*> list;
    return list;
}

// Closes an update bracket also when the bracketed operation raises.
struct TUpdateLock {
    TLVFormDesigner* D;
    explicit TUpdateLock(TLVFormDesigner* d)
        : D(d)
    {
        D->BeginUpdate();
    }
    ~TUpdateLock() { D->EndUpdate(); }
};

// Side length in pixels of a grab handle and of a multi-selection mark. TCHandle::Place subtracts
// half of it, 2, to centre a handle on its anchor, so the two values must change together.
constexpr int kHandleSize = 4;

// Works on QRect's inclusive corners: a band from (50,10) back to (20,40) becomes (20,10) to
// (50,40). Edges below uses exclusive right and bottom values instead, so the two conventions must
// not be mixed.
QRect Normalized(const QRect& r)
{
    const int l = std::min(r.left(), r.right()), rr = std::max(r.left(), r.right());
    const int t = std::min(r.top(), r.bottom()), b = std::max(r.top(), r.bottom());
    return QRect(QPoint(l, t), QPoint(rr, b));
}

// A rectangle given by edge coordinates (right and bottom exclusive, as the stored bounds).
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

}

// Removing first keeps a listener from being entered twice. Adding it again moves it to the end of
// the list, and the end is served first by BroadcastDesignMessage.
void AddDesignListener(IDesignListener* listener)
{
    Listeners().removeAll(listener);
    Listeners().append(listener);
}

void RemoveDesignListener(IDesignListener* listener) { Listeners().removeAll(listener); }

// Listeners are called from the newest to the oldest, on the live list and not on a copy. Both
// pointers are handed on as they are, so what they point to has to last for the duration of the
// call.
void BroadcastDesignMessage(int msg, const void* first, const void* second)
{
    QList<IDesignListener*>& list = Listeners();
    qsizetype i = list.size();
    while (i > 0) {
        --i;
        TDesignMessage m { msg, first, second, 0 };
        list.at(i)->DesignMessage(m);
        // A listener may remove itself or others while it is called. Limiting the index to the new
        // size keeps the next access inside the list.
        i = std::min(i, list.size());
    }
}

// ---- the overlay on which outlines, the band and the marks of a multi-selection are drawn

class TDesignOverlay : public QWidget {
public:
    TDesignOverlay(TLVFormDesigner* designer, QWidget* parent)
        : QWidget(parent)
        , FDesigner(designer)
    {
        // Mouse events pass through the overlay to the controls beneath it; otherwise it would
        // take all clicks, since it covers the whole form.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        Cover();
    }
    // Fits the overlay to the current size of its parent and lifts it above its siblings.
    // RepaintOverlay calls this each time, so the overlay follows a resized form and controls
    // raised since.
    void Cover()
    {
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        FDesigner->PaintOverlay(painter);
    }

private:
    TLVFormDesigner* FDesigner;
};

// ---- grab handles

TCHandle::TCHandle(TControlHandles* owner, THandlePosition position)
    : QWidget(nullptr)
    , FOwner(owner)
    , FPosition(position)
{
    // Mouse tracking delivers moves without a pressed button, which event passes on to the
    // designer as moves over the control. The handle starts hidden and without a parent until
    // SetControl gives it one.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(kHandleSize, kHandleSize);
    hide();
}

void TCHandle::SetControl(TControl* control)
{
    if (FControl == control)
        return;
    FControl = control;
    // A handle becomes a sibling of the control's widget, not its child, so it can extend past the
    // control's edge. Without a control, a parent or a window handle it gets no parent widget.
    QWidget* parent = control && control->Parent() && control->Handle()
        ? control->Widget()->parentWidget()
        : nullptr;
    if (parentWidget() != parent) {
        // QWidget::setParent hides the widget, so a handle that was visible has to be shown again
        // after moving to another surface.
        const bool wasVisible = isVisible();
        setParent(parent);
        if (!parent)
            hide();
        else if (wasVisible)
            show();
    }
    Place();
}

// The point of the control this handle belongs to, in the control's own coordinates. Where the
// client size differs from the full size, the right or bottom anchor moves inwards by 2: a control
// 100 wide with a client width of 96 has its right anchors at 98.
QPoint TCHandle::Anchor() const
{
    const TControl* c = FControl;
    const int w = c->Width(), h = c->Height();
    const int dw = c->ClientWidth() != w ? 2 : 0;
    const int dh = c->ClientHeight() != h ? 2 : 0;
    switch (FPosition) {
    case hpTopLeft:
        return QPoint(0, 0);
    case hpTop:
        return QPoint(w / 2, 0);
    case hpTopRight:
        return QPoint(w - dw, 0);
    case hpLeft:
        return QPoint(0, h / 2);
    case hpRight:
        return QPoint(w - dw, h / 2);
    case hpBottomLeft:
        return QPoint(0, h - dh);
    case hpBottom:
        return QPoint(w / 2, h - dh);
    case hpBottomRight:
        return QPoint(w - dw, h - dh);
    }
    return QPoint();
}

// Moves the handle to its anchor and shows it. Since this shows the handle regardless of the
// owner's FVisible, UpdateHandlePositions tests that flag before calling here.
void TCHandle::Place()
{
    TControl* c = FControl;
    if (!c || !c->Parent() || !parentWidget())
        return;
    if (!c->Showing()) {
        hide();
        return;
    }
    QPoint anchor = Anchor();
    QRect visible = FOwner->Designer ? FOwner->Designer->VisibleArea(c) : QRect(0, 0, 10000, 10000);
    // The visible area is widened by one pixel on each side, because an anchor at the full width
    // or height lies just past the last pixel and would otherwise count as clipped.
    visible.adjust(-1, -1, 1, 1);
    QPoint pos;
    if (!visible.contains(c->ClientToScreen(anchor)))
        pos = QPoint(-10000, -10000);
    else
        pos = c->Widget()->mapTo(parentWidget(), anchor) - QPoint(2, 2);
    setGeometry(pos.x(), pos.y(), kHandleSize, kHandleSize);
    show();
    raise();
}

void TCHandle::SetShowMode(TCHShowMode mode)
{
    if (!FControl || !FControl->Parent() || FShowMode == mode)
        return;
    FShowMode = mode;
    update();
    // Handles that are inactive or invisible do not react to a press, because event tests
    // FEnabled, and they show the plain arrow instead of a sizing cursor.
    FEnabled = mode == smActive || mode == smGrayed;
    if (!FEnabled) {
        FCursor = Qt::ArrowCursor;
    } else {
        switch (FPosition) {
        case hpTopLeft:
        case hpBottomRight:
            FCursor = Qt::SizeFDiagCursor;
            break;
        case hpTopRight:
        case hpBottomLeft:
            FCursor = Qt::SizeBDiagCursor;
            break;
        case hpTop:
        case hpBottom:
            FCursor = Qt::SizeVerCursor;
            break;
        case hpLeft:
        case hpRight:
            FCursor = Qt::SizeHorCursor;
            break;
        }
    }
    setCursor(FCursor);
}

void TCHandle::ClearSizing() { FSizing = false; }

QPoint TCHandle::ScreenPos(const QPointF& local) const
{
    TControl* c = FControl;
    if (!c || !c->Parent())
        return local.toPoint();
    // The handle's parent window is the control's parent's surface.
    const QPoint inParent = mapToParent(local.toPoint());
    const QWidget* parentSurface = parentWidget();
    QWidget* parentOwn = c->Parent()->Widget();
    // ClientToScreen expects a position in the parent's own widget. When the handle sits on an
    // inner widget of that parent, the position is first mapped outwards.
    QPoint inParentClient = inParent;
    if (parentOwn && parentSurface != parentOwn && parentOwn->isAncestorOf(parentSurface))
        inParentClient = parentSurface->mapTo(parentOwn, inParent);
    return c->Parent()->ClientToScreen(inParentClient);
}

void TCHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    switch (FShowMode) {
    case smActive:
        p.fillRect(rect(), Qt::black);
        break;
    case smInActive:
        p.fillRect(rect(), Qt::gray);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case smGrayed:
        p.fillRect(rect(), Qt::gray);
        break;
    case smInvisible:
        break;
    }
}

bool TCHandle::event(QEvent* e)
{
    const QEvent::Type t = e->type();
    // A press begins sizing and so stays with the handle. Its own moves and resizes are held back
    // too: passed on, they would be taken for the control's and lead through UpdateHandlePositions
    // back into Place.
    const bool ownMessage
        = t == QEvent::MouseButtonPress || t == QEvent::Move || t == QEvent::Resize;
    if (!FSizing && !ownMessage && FControl && FOwner->Designer && t != QEvent::Paint) {
        // Right clicks and moves over a handle act as on the control itself.
        if (auto* me = dynamic_cast<QMouseEvent*>(e)) {
            // The event is rebuilt with its position converted from handle to control coordinates,
            // because the designer is told that the control is the sender.
            QMouseEvent mapped(me->type(), FControl->ScreenToClient(ScreenPos(me->position())),
                me->globalPosition(), me->button(), me->buttons(), me->modifiers());
            if (FControl->Handle()) {
                // The designer reads positions in the control's own widget coordinates.
                if (FOwner->Designer->HandleDesignMessage(FControl, &mapped))
                    return true;
            }
        } else if (FOwner->Designer->HandleDesignMessage(FControl, e)) {
            return true;
        }
    }
    switch (t) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (FEnabled && (me->button() == Qt::LeftButton || me->button() == Qt::RightButton)) {
            FOwner->HandlePressed(this);
            FSizing = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (FSizing && (me->button() == Qt::LeftButton || me->button() == Qt::RightButton)) {
            // The flag falls before the owner is told, so events caused by resizing the control
            // are no longer treated as part of the sizing.
            FSizing = false;
            FOwner->HandleReleased(ScreenPos(me->position()));
        }
        return true;
    }
    case QEvent::MouseMove:
        if (FSizing)
            FOwner->HandleMoved(ScreenPos(static_cast<QMouseEvent*>(e)->position()));
        return true;
    default:
        return QWidget::event(e);
    }
}

TControlHandles::TControlHandles(TComponent* owner)
    : TComponent(owner)
{
    // One handle is made for each value from hpTopLeft to hpBottomRight, so the enumeration has to
    // stay contiguous between these two. At design time no handles exist, and the loops over
    // FHandles then do nothing.
    if (!IsDesigning())
        for (int p = hpTopLeft; p <= hpBottomRight; ++p)
            FHandles.append(new TCHandle(this, THandlePosition(p)));
}

TControlHandles::~TControlHandles()
{
    for (TCHandle* h : FHandles)
        delete h;
}

// The control is set before the mode, because TCHandle::SetShowMode returns at once without a
// control. Passing null takes the handles off their surface and leaves the mode unchanged.
void TControlHandles::SetHandlesControl(TControl* control)
{
    FControl = control;
    for (TCHandle* h : FHandles) {
        h->SetControl(control);
        h->SetShowMode(smActive);
    }
    if (control)
        FShowMode = smActive;
}

void TControlHandles::SetHandlesVisible(bool v)
{
    FVisible = v;
    // A handle without a parent widget stays hidden; showing it would open it as a window of its
    // own.
    for (TCHandle* h : FHandles)
        h->setVisible(v && h->parentWidget());
    if (v)
        UpdateHandlePositions();
}

// Repaints the parent as well as the control, since the handles overlap the area around the
// control.
void TControlHandles::UpdateControl()
{
    if (FControl) {
        if (FControl->Parent())
            FControl->Parent()->Invalidate();
        FControl->Invalidate();
    }
}

void TControlHandles::SetShowMode(TCHShowMode mode)
{
    if (!FControl)
        return;
    FShowMode = mode;
    for (TCHandle* h : FHandles)
        h->SetShowMode(mode);
    UpdateControl();
}

void TControlHandles::SetHandlesEnabled(bool v)
{
    for (TCHandle* h : FHandles)
        h->SetHandleEnabled(v);
}

void TControlHandles::UpdateHandlePositions()
{
    // Positions are not recalculated for a control that is being destroyed, as Place would ask for
    // its bounds and its widget.
    if (!FControl || !FVisible || FControl->IsDestroying())
        return;
    for (TCHandle* h : FHandles)
        h->Place();
    FControlLeft = FControl->Left();
    FControlTop = FControl->Top();
    FControlClientRect = FControl->ClientRect();
}

void TControlHandles::HandlePressed(TCHandle* handle)
{
    if (!FControl)
        return;
    FSizingHandle = handle->Position();
    // The mode has to be saved before the handles are made invisible; HandleReleased and
    // CancelSizing restore it from here.
    FSavedMode = FShowMode;
    SetShowMode(smInvisible);
    FClipRect = Designer ? Designer->VisibleArea(FControl) : QRect();
    FSizingRect = TLVFormDesigner::ScreenClientRect(FControl);
    // The rectangle starts at the control's client origin on the screen but takes its full width
    // and height, because HandleReleased hands this size to SetBounds.
    FSizingRect.setSize(QSize(FControl->Width(), FControl->Height()));
    FSizing = true;
    UpdateControl();
    if (Designer)
        Designer->RepaintOverlay();
    if (OnStartSizeChanging)
        OnStartSizeChanging(this);
}

void TControlHandles::HandleMoved(const QPoint& pt)
{
    if (!FSizing)
        return;
    int l = FSizingRect.left(), t = FSizingRect.top();
    // The edges are rebuilt from origin and size, so right and bottom are exclusive. A negative
    // size from an earlier crossing survives this: left 100 with width -20 gives right 80 again.
    int r = l + FSizingRect.width(), b = t + FSizingRect.height();
    switch (FSizingHandle) {
    case hpTopLeft:
        t = pt.y();
        l = pt.x();
        break;
    case hpTop:
        t = pt.y();
        break;
    case hpTopRight:
        t = pt.y();
        r = pt.x();
        break;
    case hpLeft:
        l = pt.x();
        break;
    case hpRight:
        r = pt.x();
        break;
    case hpBottomLeft:
        b = pt.y();
        l = pt.x();
        break;
    case hpBottom:
        b = pt.y();
        break;
    case hpBottomRight:
        b = pt.y();
        r = pt.x();
        break;
    }
    // Edges may cross while dragging. With left at 100, pulling the right edge to 80 gives width
    // -20, which stays as it is until the button is released.
    QRect rect = Edges(l, t, r, b);
    // The callback may alter the rectangle; the form designer uses it to snap the moved edges. It
    // runs before the comparison, so movements within one grid step cause no repaint.
    if (OnValidateRect)
        OnValidateRect(this, rect);
    if (rect == FSizingRect)
        return;
    FSizingRect = rect;
    if (Designer)
        Designer->RepaintOverlay();
    if (OnSizeChanging)
        OnSizeChanging(this, rect.width(), rect.height());
}

void TControlHandles::HandleReleased(const QPoint& pt)
{
    // The release position is ignored. The rectangle of the last move counts, because it has
    // already passed through OnValidateRect.
    Q_UNUSED(pt);
    if (!FSizing)
        return;
    FSizing = false;
    // Edges that crossed are swapped, so the control keeps a positive size.
    const int l = FSizingRect.left(), t = FSizingRect.top();
    const int r = l + FSizingRect.width(), b = t + FSizingRect.height();
    // Continuing the example, edges 100 and 80 become left 80 and right 100, so the control gets a
    // width of 20 instead of -20.
    const QRect n = Edges(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
    if (Designer)
        Designer->RepaintOverlay();
    if (FControl && FControl->Parent()) {
        // The control's bounds are relative to its parent, so the screen position is converted
        // back before SetBounds.
        const QPoint topLeft = FControl->Parent()->ScreenToClient(n.topLeft());
        FControl->SetBounds(topLeft.x(), topLeft.y(), n.width(), n.height());
    }
    for (TCHandle* h : FHandles)
        h->Place();
    SetShowMode(FSavedMode);
    UpdateControl();
    // Raised after the bounds are final. AttachHandles connects this to Modified, through which
    // listeners learn of the new size.
    if (OnSizeChanged && FControl)
        OnSizeChanged(this, FControl->Width(), FControl->Height());
}

// Nothing has to be undone on the control, since its bounds change only in HandleReleased. The
// handles' own sizing flags must be cleared as well, or the next mouse moves would still be
// swallowed as sizing.
void TControlHandles::CancelSizing()
{
    if (!FSizing)
        return;
    FSizing = false;
    for (TCHandle* h : FHandles)
        h->ClearSizing();
    if (Designer)
        Designer->RepaintOverlay();
    SetShowMode(FSavedMode);
    UpdateControl();
}

// ---- the form designer

TLVFormDesigner::TLVFormDesigner()
{
    // This component owns the context menu, the copied user items and the standard items, so
    // deleting it in the destructor is enough to release them.
    FMenuOwner = new TComponent(nullptr);
    FContextMenu = new TPopupMenu(FMenuOwner);
}

TLVFormDesigner::~TLVFormDesigner()
{
    // Design mode is ended while the form still exists. An exception must not leave a destructor,
    // so it is dropped here and the cleanup below runs in either case.
    if (FActive && FRoot && !FRoot->IsDestroying()) {
        try {
            SetActive(false);
        } catch (...) {
        }
    }
    if (FRoot && FRoot->Designer() == this)
        FRoot->SetDesigner(nullptr);
    delete FHandles;
    delete FOverlay.data();
    delete FMenuOwner;
}

TComponent* TLVFormDesigner::GetRoot() { return FRoot.data(); }

void TLVFormDesigner::SetRoot(TCustomForm* root) { FRoot = root; }

void TLVFormDesigner::Modified() { BroadcastDesignMessage(DM_MODIFIED, &FSelection, nullptr); }

QString TLVFormDesigner::UniqueName(const QString& baseName)
{
    // Counts up from 1 to the first free name: with Label1 and Label2 on the form, the base
    // "Label" gives "Label3". Without a root the first candidate is returned.
    for (int i = 1;; ++i) {
        const QString name = baseName + QString::number(i);
        if (!FRoot || !FRoot->FindComponent(name))
            return name;
    }
}

// Brackets may be nested. The outermost one stores the selection, and the inner ones merely count.
void TLVFormDesigner::BeginUpdate()
{
    if (FUpdateCount++ == 0)
        FSnapshot = FSelection;
}

void TLVFormDesigner::EndUpdate()
{
    if (--FUpdateCount > 0)
        return;
    FUpdateCount = 0;
    // The lists are compared as sets. Replacing A by B keeps the size at 1 but is noticed because
    // B is not in the snapshot, while a mere change of order is not reported.
    bool changed = FSelection.size() != FSnapshot.size();
    for (TControl* c : FSelection)
        if (!FSnapshot.contains(c))
            changed = true;
    // SetActive clears FActive before it empties the selection, so leaving design mode sends no
    // selection message.
    if (FActive && changed)
        BroadcastDesignMessage(DM_SELECTIONCHANGED, &FSelection, this);
}

void TLVFormDesigner::SetActive(bool flag)
{
    if (flag == FActive || !FRoot)
        return;
    {
        TUpdateLock lock(this);
        FActive = flag;
        TCustomForm* root = FRoot;
        if (flag) {
            // The handles and the snapping callback exist before the root gets its designer and is
            // shown, so events arriving during activation find them in place.
            FHandles = new TControlHandles(nullptr);
            FHandles->Designer = this;
            FHandles->OnValidateRect = [this](TObject* s, QRect& r) { ValidateSizingRect(s, r); };
            root->SetDesigner(this);
            // Visible and editable while designed; the visibility flag comes back at the end.
            FRootWasVisible = root->Visible();
            root->Show();
            root->SetDesigning(true, true);
            FOverlay = new TDesignOverlay(this, root->Handle());
            FOverlay->show();
        } else {
            // The selection is cleared while the handles still exist, because DetachHandles works
            // on them and would do nothing after their deletion.
            ClearSelection();
            root->SetDesigning(false, true);
            delete FHandles;
            FHandles = nullptr;
            delete FOverlay.data();
            if (!root->IsDestroying() && !FRootWasVisible)
                root->SetVisible(false);
            if (root->Designer() == this)
                root->SetDesigner(nullptr);
        }
        if (FActiveChanged)
            FActiveChanged(nullptr);
    }
    if (FRoot && !FRoot->IsDestroying())
        FRoot->Invalidate();
    // Leaving design mode forgets the form, so a further activation needs SetRoot first.
    // TLVCustomDesigner::SetActive takes care of that by looking for a form among its owners.
    if (!flag)
        FRoot = nullptr;
}

void TLVFormDesigner::CloseRequest()
{
    if (FCloseRequest)
        FCloseRequest(nullptr);
}

QPoint TLVFormDesigner::WidgetToScreen(const QWidget* widget, const QPointF& pos) const
{
    const QPoint p = pos.toPoint();
    TControl* c = ControlOfWidget(widget);
    if (!c)
        return p;
    // A point of an inner widget is first put in the control's own widget.
    QPoint own = p;
    if (c->Widget() && widget != c->Widget() && c->Widget()->isAncestorOf(widget))
        own = widget->mapTo(c->Widget(), p);
    return c->ClientToScreen(own);
}

QRect TLVFormDesigner::ScreenClientRect(const TControl* control)
{
    return QRect(control->ClientToScreen(QPoint(0, 0)),
        QSize(control->ClientWidth(), control->ClientHeight()));
}

// Intersects the client areas of all ancestors up to the root. A parent at (100,100) of 200 by 100
// inside a root at (0,0) of 250 by 400 leaves (100,100) with 150 by 100. With no ancestor the
// large starting rectangle remains, which means practically unclipped.
QRect TLVFormDesigner::VisibleArea(const TControl* from) const
{
    QRect area(0, 0, 10000, 10000);
    for (const TControl* c = from ? from->Parent() : nullptr; c; c = c->Parent()) {
        area &= ScreenClientRect(c);
        if (c == FRoot.data())
            break;
    }
    return area;
}

// The overlay covers the root's surface, so subtracting the screen position of the root's client
// origin gives overlay coordinates.
QRect TLVFormDesigner::ScreenToOverlay(const QRect& r) const
{
    if (!FRoot)
        return r;
    return r.translated(-FRoot->ClientToScreen(QPoint(0, 0)));
}

void TLVFormDesigner::RepaintOverlay()
{
    if (FOverlay) {
        FOverlay->Cover();
        FOverlay->update();
    }
}

// The entry point for events of the designed controls. True means the designer has used the event
// up, false lets the control have it. The sender is remembered even when the event is declined,
// since MouseDown and the context menu work on FCurrentTarget.
bool TLVFormDesigner::HandleDesignMessage(TControl* sender, QEvent* event)
{
    FCurrentTarget = sender;
    // FPerforming marks an event the designer is itself delivering again. Such an event has to
    // pass straight through, or it would come back here without end.
    if (!FActive || FPerforming || !sender || sender->IsDestroying())
        return false;
    try {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize) {
            // A move of the root needs no repaint, because the overlay travels with it. Moves of
            // other controls do, since marks and outlines are drawn at their positions.
            if (sender != FRoot.data() || type == QEvent::Resize)
                RepaintOverlay();
            if (FHandles)
                FHandles->UpdateHandlePositions();
            return false;
        }
        TShiftState shift;
        QPoint pos;
        if (auto* me = dynamic_cast<QMouseEvent*>(event)) {
            // With a current widget the position is mapped from that widget to the sender; without
            // one it is taken to be in the sender's coordinates already.
            QWidget* w = TControlEventFilter::CurrentWidget();
            const QPoint own = w
                ? TControlEventFilter::MapToControl(sender, me->position().toPoint())
                : me->position().toPoint();
            pos = sender->ClientToScreen(own);
            shift = ShiftStateFromQt(me->modifiers());
        } else if (auto* ke = dynamic_cast<QKeyEvent*>(event)) {
            shift = ShiftStateFromQt(ke->modifiers());
        }
        if (sender == FRoot.data()) {
            switch (type) {
            case QEvent::Close:
                // Closing the form's window ends design mode instead: the close is refused and the
                // request goes to FCloseRequest, which the component answers with
                // SetActive(false).
                event->ignore();
                CloseRequest();
                return true;
            case QEvent::FocusIn:
                // Sent even if the selection is unchanged, so that listeners turn to this designer
                // when its form gets the focus back.
                BroadcastDesignMessage(DM_SELECTIONCHANGED, &FSelection, this);
                return true;
            case QEvent::FocusOut:
                CancelFeedback();
                return true;
            case QEvent::Paint: {
                // The form first paints itself through the repeated event, then the grid is drawn
                // over it. Both must happen within this paint event, as Qt allows painting on a
                // widget only then. The local struct resets the flag even if painting raises.
                FPerforming = true;
                struct Reset {
                    bool& F;
                    ~Reset() { F = false; }
                } reset { FPerforming };
                QCoreApplication::sendEvent(sender->Widget(), event);
                PaintGrid();
                if (FHandles)
                    FHandles->UpdateHandlePositions();
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                    // The position may be zero here because MouseUp uses it just for the context
                    // menu, which opens for the right button.
                    MouseUp(mbLeft, TShiftState(), 0, 0);
                    return true;
                }
                break;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
                    // The designer deletes nothing itself. It passes the selection to the
                    // listeners, and Forget removes controls that are freed as a result.
                    BroadcastDesignMessage(DM_DELETESELECTION, &FSelection, this);
                    return true;
                }
                break;
            default:
                break;
            }
        }
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: {
            if (type == QEvent::ShortcutOverride)
                return false;
            auto* ke = static_cast<QKeyEvent*>(event);
            if (FHandles && FHandles->Sizing() && ke->key() == Qt::Key_Escape) {
                FHandles->CancelSizing();
                return true;
            }
            Word key = VirtualKeyFromQt(ke->key());
            KeyDown(key, shift);
            if (key == 0)
                return true;
            // The key reaches the control (and, unaccepted, its parents) as usual, but the
            // designer sees it once: it is handled here to the end and not offered again.
            QWidget* receiver = TControlEventFilter::CurrentWidget()
                ? TControlEventFilter::CurrentWidget()
                : sender->Widget();
            if (receiver) {
                FPerforming = true;
                struct Reset {
                    bool& F;
                    ~Reset() { F = false; }
                } reset { FPerforming };
                QCoreApplication::sendEvent(receiver, event);
            }
            event->accept();
            return true;
        }
        case QEvent::MouseMove:
            // Moves are used up, so the designed controls do not react to the pointer while their
            // form is being edited.
            MouseMove(shift, pos.x(), pos.y());
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton) {
                MouseDown(mbLeft, type == QEvent::MouseButtonDblClick ? shift | ssDouble : shift,
                    pos.x(), pos.y());
                return true;
            }
            if (me->button() == Qt::RightButton && type == QEvent::MouseButtonPress) {
                MouseDown(mbRight, shift, pos.x(), pos.y());
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton) {
                MouseUp(me->button() == Qt::LeftButton ? mbLeft : mbRight, shift, pos.x(), pos.y());
                return true;
            }
            return false;
        }
        case QEvent::ContextMenu:
            return true; // the menu opens on the right-button release
        default:
            return false;
        }
    } catch (...) {
        // Shown by the application's error display; the control still gets the event.
        if (Application())
            Application()->HandleException(this);
        return false;
    }
}

// Draws one point per grid step across the form. Visible opaque children that are not TWinControl
// are left out, so that no points appear on top of them. Both grid steps must be above zero, since
// the loops advance by them and SnapToGrid divides by them.
void TLVFormDesigner::PaintGrid()
{
    if (!FRoot || !FRoot->Widget())
        return;
    QWidget* w = FRoot->Widget();
    QPainter painter(w);
    painter.setPen(Qt::black);
    const QRect area = w->rect();
    QList<QRect> covered;
    for (TControl* c : FRoot->ControlList())
        if (!qobject_cast<TWinControl*>(c) && c->Visible()
            && c->ControlStyle().testFlag(TControl::csOpaque))
            covered.append(c->BoundsRect());
    for (int x = 0; x < area.width(); x += FGridX)
        for (int y = 0; y < area.height(); y += FGridY) {
            const QPoint p(x, y);
            if (std::none_of(
                    covered.begin(), covered.end(), [&](const QRect& r) { return r.contains(p); }))
                painter.drawPoint(p);
        }
}

int TLVFormDesigner::SnapToGrid(int value, int step)
{
    // Halves go to the even neighbour, as the default rounding does.
    return step * int(std::nearbyint(double(value) / step));
}

void TLVFormDesigner::CancelFeedback()
{
    if (FDragging) {
        // The outlines vanish but the drag goes on: FDragging stays set, and the next step in
        // MouseMove shows them again.
        FOutlinesUndrawn = true;
        if (FHandles)
            FHandles->SetShowMode(smActive);
        ShowSelectionMarks();
    }
    if (FBanding)
        FBandRect = QRect();
    RepaintOverlay();
}

void TLVFormDesigner::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TUpdateLock lock(this);
    // With nothing selected there is nothing to extend, so Shift is dropped and the click selects
    // and drags like a plain one.
    if (FSelection.isEmpty())
        shift &= ~TShiftState(ssShift);
    TControl* target = FCurrentTarget;
    if (button == mbRight) {
        CancelFeedback();
        // A right click picks the control under the pointer when one is selected. With several
        // selected, the part that shares the clicked control's parent stays, so the menu commands
        // can act on the group.
        if (FSelection.size() == 1)
            SelectSingle(target);
        else
            KeepSameGroup(target);
        return;
    }
    if (button != mbLeft)
        return;
    TWinControl* container = nullptr;
    // The nearest control, starting with the target itself, that accepts children becomes the
    // container. A band selects among its children, and the form stands in when none is found.
    for (TControl* c = target; c; c = c->Parent())
        if (auto* w = qobject_cast<TWinControl*>(c);
            w && w->ControlStyle().testFlag(TControl::csAcceptsControls)) {
            container = w;
            break;
        }
    if (!container)
        container = FRoot;
    FContainer = container;
    const bool wasSelected = target && FSelection.contains(target);
    const bool isShift = shift.testFlag(ssShift), isCtrl = shift.testFlag(ssCtrl);
    const bool dbl = shift.testFlag(ssDouble) && !isShift;
    // A plain click on a selected control keeps the selection, so a whole group can be dragged by
    // one member. Ctrl clears it in any case and then starts a band, even over a control.
    if ((!dbl && !isShift && !wasSelected) || isCtrl)
        ClearSelection();
    if (dbl)
        return;
    // Unlike VisibleArea, which starts at the parent, this includes the container's own client
    // area, because outlines and the band have to stay inside it.
    auto clipRect = [&] {
        QRect clip(0, 0, 10000, 10000);
        for (TControl* c = FContainer; c; c = c->Parent()) {
            clip &= ScreenClientRect(c);
            if (c == FRoot.data())
                break;
        }
        return clip;
    };
    if (target && !isCtrl && target != FRoot.data()) {
        if (wasSelected && isShift) {
            RemoveFromSelection(target);
        } else if (!FSelection.isEmpty()) {
            // For a control that is already selected this changes nothing, so the same branch
            // serves both a Shift click that adds and a plain press on a group member.
            AddToSelection(target);
            FAttachOnRelease = false;
            if (FSelection.size() == 1 && FHandles)
                FHandles->SetShowMode(smInvisible);
            ShowSelectionMarks();
        } else {
            FSelection.append(target);
            // Handles for a newly clicked control wait for MouseUp, so they do not get in the way
            // of the outline during a drag.
            FAttachOnRelease = true;
        }
        // A container that is itself being dragged must be clipped to its parent and not to its
        // own area.
        if (target == FContainer.data() && FContainer.data() != FRoot.data())
            FContainer = FContainer->Parent();
        if (isShift)
            return;
        FDragging = true;
        FClipRect = clipRect();
        FDragOutlines.clear();
        for (TControl* c : FSelection)
            FDragOutlines.append(
                { QRect(c->ClientToScreen(QPoint(0, 0)), QSize(c->Width(), c->Height())), c });
        // No outline is shown until the pointer has moved far enough for a first step, so a simple
        // click causes no flicker.
        FOutlinesUndrawn = true;
        FDragRefX = x;
        FDragRefY = y;
    } else {
        FClipRect = clipRect();
        FBandRect = QRect(QPoint(x, y), QPoint(x, y));
        FBanding = true;
    }
}

void TLVFormDesigner::MouseMove(TShiftState shift, int x, int y)
{
    Q_UNUSED(shift);
    TUpdateLock lock(this);
    if (FBanding) {
        QRect band = FBandRect;
        band.setRight(x);
        band.setBottom(y);
        if (FSnap && FRoot) {
            // Snapping is relative to the form's client origin, not the screen. With the origin at
            // 103 and a step of 8, x = 130 lies 27 inside, snaps to 24 and becomes 127.
            const QPoint o = FRoot->ClientToScreen(QPoint(0, 0));
            band = QRect(QPoint(SnapToGrid(band.left() - o.x(), FGridX) + o.x(),
                             SnapToGrid(band.top() - o.y(), FGridY) + o.y()),
                QPoint(SnapToGrid(band.right() - o.x(), FGridX) + o.x(),
                    SnapToGrid(band.bottom() - o.y(), FGridY) + o.y()));
        }
        if (band != FBandRect) {
            FBandRect = band;
            RepaintOverlay();
        }
    } else if (FDragging) {
        int dx = x - FDragRefX, dy = y - FDragRefY;
        if (FSnap) {
            dx = SnapToGrid(dx, FGridX);
            dy = SnapToGrid(dy, FGridY);
        }
        if (dx == 0 && dy == 0)
            return;
        FOutlinesUndrawn = false;
        for (TRectClass& o : FDragOutlines)
            o.Rect.translate(dx, dy);
        // The reference advances by the snapped amount, so the remainder is not lost. From 100
        // with a step of 8, a move to 103 does nothing; at 105 the outline jumps by 8 and the
        // reference becomes 108.
        FDragRefX += dx;
        FDragRefY += dy;
        RepaintOverlay();
    }
}

void TLVFormDesigner::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    Q_UNUSED(shift);
    TUpdateLock lock(this);
    if (FSnap) {
        x = SnapToGrid(x, FGridX);
        y = SnapToGrid(y, FGridY);
    }
    if (FBanding) {
        FBanding = false;
        const QRect band = Normalized(FBandRect);
        FBandRect = QRect();
        RepaintOverlay();
        if (FContainer) {
            // The band selects the container's direct children it touches (edges included).
            const QRect test(band.topLeft(), QSize(band.width() + 1, band.height() + 1));
            for (TControl* c : FContainer->ControlList())
                if (!c->ControlStyle().testFlag(TControl::csNoDesignVisible)
                    && ScreenClientRect(c).intersects(test))
                    AddToSelection(c);
        }
        // AddToSelection gives handles to the first control and takes them away with the second;
        // this line covers a band that ends with a single control.
        if (FSelection.size() == 1)
            AttachHandles(FSelection.first());
        ShowSelectionMarks();
    } else if (FDragging) {
        bool moved = false;
        if (!FDragOutlines.isEmpty()) {
            const TRectClass& first = FDragOutlines.first();
            // The outlines move together, so the first one is enough to tell whether the drag led
            // anywhere.
            moved = first.Rect.topLeft() != first.Control->ClientToScreen(QPoint(0, 0));
            if (moved)
                for (const TRectClass& o : FDragOutlines) {
                    // The offset is measured against the control's present screen position, so it
                    // holds for controls with different parents. A control already carried along
                    // by a parent earlier in the list gets offset zero.
                    const QPoint origin = o.Control->ClientToScreen(QPoint(0, 0));
                    o.Control->SetBounds(o.Control->Left() + o.Rect.left() - origin.x(),
                        o.Control->Top() + o.Rect.top() - origin.y(), o.Control->Width(),
                        o.Control->Height());
                }
        }
        FDragOutlines.clear();
        FDragging = false;
        RepaintOverlay();
        if (FSelection.size() == 1) {
            if (FAttachOnRelease) {
                FAttachOnRelease = false;
                AttachHandles(FSelection.first());
            }
            if (FHandles)
                FHandles->SetShowMode(smActive);
        } else {
            ShowSelectionMarks();
        }
        // Reported after the drag state is cleared and the new bounds are set, so listeners see
        // the finished layout.
        if (moved)
            Modified();
    }
    if (button == mbRight)
        ShowContextMenu(x, y);
}

void TLVFormDesigner::KeyDown(Word& key, TShiftState shift)
{
    // Keys are ignored inside an open update bracket and during a drag, a band or a sizing,
    // because changing the bounds then would disturb the operation in progress.
    if (FUpdateCount > 0)
        return;
    if (FDragging || FBanding || (FHandles && FHandles->Sizing()))
        return;
    const bool s = shift.testFlag(ssShift), c = shift.testFlag(ssCtrl);
    int dx = 0, dy = 0;
    switch (key) {
    case VK::LEFT:
        dx = -1;
        break;
    case VK::RIGHT:
        dx = 1;
        break;
    case VK::UP:
        dy = -1;
        break;
    case VK::DOWN:
        dy = 1;
        break;
    case VK::DELETE_:
        BroadcastDesignMessage(DM_DELETESELECTION, &FSelection, this);
        return;
    case VK::SPACE:
        if (shift == TShiftState(ssAlt))
            BroadcastDesignMessage(DM_EDITQUERY, nullptr, nullptr);
        return;
    default:
        return;
    }
    // Ctrl with an arrow moves by one pixel and Ctrl with Shift by one grid step, while Shift
    // alone changes the size by one pixel. An arrow without either does nothing here and goes on
    // to the control.
    if (c && !s)
        MoveSelection(dx, dy);
    else if (c && s)
        MoveSelection(dx * FGridX, dy * FGridY);
    else if (s)
        ResizeSelection(dx, dy);
}

void TLVFormDesigner::MoveSelection(int dx, int dy)
{
    for (TControl* c : FSelection)
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    if (FSelection.size() > 1)
        ShowSelectionMarks();
    // The handles are not children of the control, so they have to be moved after it.
    if (FHandles)
        FHandles->UpdateHandlePositions();
    Modified();
}

void TLVFormDesigner::ResizeSelection(int dw, int dh)
{
    // Sizes stop at 1: narrowing a control that is 1 wide leaves it at 1, so it can still be seen
    // and widened again.
    for (TControl* c : FSelection)
        c->SetBounds(
            c->Left(), c->Top(), std::max(1, c->Width() + dw), std::max(1, c->Height() + dh));
    if (FSelection.size() > 1)
        ShowSelectionMarks();
    if (FHandles)
        FHandles->UpdateHandlePositions();
    Modified();
}

// ---- selection

void TLVFormDesigner::AttachHandles(TControl* control)
{
    if (!FHandles || !control || !control->Parent())
        return;
    // The control comes first, since SetHandlesVisible shows only handles that already have a
    // parent widget. A control without a parent was turned away above.
    FHandles->SetHandlesControl(control);
    FHandles->SetHandlesVisible(true);
    FHandles->SetShowMode(smActive);
    FHandles->SetHandlesEnabled(true);
    FHandles->OnSizeChanged = [this](TObject*, int, int) { Modified(); };
    FRepaintMarks = true;
}

void TLVFormDesigner::DetachHandles()
{
    // The selection must still hold the one control when this is called, so callers detach before
    // they change FSelection. With several selected the handles are already off.
    if (!FHandles || FSelection.size() != 1)
        return;
    FHandles->SetHandlesVisible(false);
    FHandles->SetHandlesControl(nullptr);
}

void TLVFormDesigner::ShowSelectionMarks()
{
    // A single control is marked by its handles. For more than one, PaintOverlay draws the marks,
    // so a repaint is enough.
    if (FSelection.size() == 1 && FHandles)
        FHandles->SetHandlesVisible(true);
    RepaintOverlay();
}

void TLVFormDesigner::AddToSelection(TComponent* component)
{
    auto* control = qobject_cast<TControl*>(component);
    // Just controls owned by the root form can be selected this way. That shuts out the form
    // itself and the inner parts of composite controls, and a control already in the list is not
    // entered twice.
    if (!control || !FRoot || control->Owner() != FRoot.data() || FSelection.contains(control))
        return;
    TUpdateLock lock(this);
    // A selected control that is freed (a deleted addition) leaves the selection.
    connect(control, &QObject::destroyed, this, [this, control] { Forget(control); });
    if (!FSelection.isEmpty()) {
        // Handles belong to a selection of one, so they are taken off before the second control
        // enters the list; from then on the overlay marks apply.
        DetachHandles();
    } else {
        FSelection.append(control);
        AttachHandles(control);
        return;
    }
    FSelection.append(control);
    RepaintOverlay();
}

// Runs when a selected control is destroyed, so the pointer serves for comparison alone. A control
// selected repeatedly has several connections, and the further calls end at the first test.
void TLVFormDesigner::Forget(TControl* control)
{
    if (!FSelection.contains(control))
        return;
    TUpdateLock lock(this);
    // The control is dropped from the snapshot too, so EndUpdate compares lists that no longer
    // hold the freed pointer.
    FSnapshot.removeAll(control);
    FSelection.removeAll(control);
    FDragOutlines.erase(std::remove_if(FDragOutlines.begin(), FDragOutlines.end(),
                            [&](const TRectClass& o) { return o.Control == control; }),
        FDragOutlines.end());
    if (FHandles) {
        // Done directly and not through DetachHandles, which tests for a selection of one and
        // would judge by the list that has just been shortened.
        FHandles->SetHandlesVisible(false);
        FHandles->SetHandlesControl(nullptr);
    }
    if (FSelection.size() == 1)
        AttachHandles(FSelection.first());
    RepaintOverlay();
}

void TLVFormDesigner::RemoveFromSelection(TControl* control)
{
    if (!FSelection.contains(control))
        return;
    TUpdateLock lock(this);
    DetachHandles();
    if (FSelection.size() == 1) {
        FSelection.clear();
    } else {
        FSelection.removeAll(control);
        // When two controls shrink to one, the remaining one changes from overlay marks to
        // handles.
        if (FSelection.size() == 1)
            AttachHandles(FSelection.first());
    }
    RepaintOverlay();
}

void TLVFormDesigner::ClearSelection()
{
    if (FSelection.isEmpty())
        return;
    TUpdateLock lock(this);
    // The handles go first, because DetachHandles recognises its case by the selection size of 1.
    DetachHandles();
    FRepaintMarks = false;
    FSelection.clear();
    RepaintOverlay();
}

void TLVFormDesigner::SelectSingle(TControl* control)
{
    // One bracket spans clearing and adding, so listeners receive a single message with the final
    // selection. Null leaves the selection empty.
    TUpdateLock lock(this);
    ClearSelection();
    if (control)
        control->Show();
    AddToSelection(control);
}

TWinControl* TLVFormDesigner::GroupOf(TControl* control) const
{
    if (control && control->Parent())
        return control->Parent();
    return FRoot;
}

// Reduces a multiple selection to the controls with the same parent as the given one. If none
// shares it, the selection ends up empty; fewer than two controls are left alone.
void TLVFormDesigner::KeepSameGroup(TControl* control)
{
    if (FSelection.size() < 2)
        return;
    TUpdateLock lock(this);
    TWinControl* group = GroupOf(control);
    FSelection.erase(std::remove_if(FSelection.begin(), FSelection.end(),
                         [&](TControl* c) { return GroupOf(c) != group; }),
        FSelection.end());
    if (FSelection.size() == 1)
        AttachHandles(FSelection.first());
    RepaintOverlay();
}

void TLVFormDesigner::PaintOverlay(QPainter& painter)
{
    if (FSelection.size() > 1) {
        for (TControl* c : FSelection) {
            if (!c->Showing())
                continue;
            const QRect r = ScreenToOverlay(
                QRect(c->ClientToScreen(QPoint(0, 0)), QSize(c->Width(), c->Height())));
            // The marks lie inside the bounds: for a width of 50 they start at 0, 23 and 46, each
            // 4 wide. The grab handles, by contrast, are centred on their anchors.
            const int w = c->Width() - kHandleSize, h = c->Height() - kHandleSize;
            const QPoint marks[] = { { 0, 0 }, { w / 2, 0 }, { w, 0 }, { 0, h / 2 }, { w, h / 2 },
                { 0, h }, { w / 2, h }, { w, h } };
            for (const QPoint& m : marks)
                painter.fillRect(QRect(r.topLeft() + m, QSize(kHandleSize, kHandleSize)), Qt::gray);
        }
    }
    // Outlines are drawn one pixel larger to the right and bottom, clipped to the clip area.
    auto outline = [&](const QRect& screen, const QRect& clip, const QPen& pen) {
        if (screen.isEmpty())
            return;
        painter.save();
        painter.setClipRect(ScreenToOverlay(clip));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ScreenToOverlay(screen));
        painter.restore();
    };
    // A white line two pixels wide runs beside a black one, so the outline can be seen on dark and
    // light surfaces alike.
    QPen solid(Qt::white, 2);
    QPen contrast(Qt::black, 1);
    if (FDragging && !FOutlinesUndrawn)
        for (const TRectClass& o : FDragOutlines) {
            outline(o.Rect.adjusted(1, 1, -1, -1), FClipRect, solid);
            outline(o.Rect, FClipRect, contrast);
        }
    if (FBanding) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        outline(Normalized(FBandRect), FClipRect, dotted);
    }
    if (FHandles && FHandles->Sizing()) {
        // The sizing rectangle may have crossed edges during the drag, so it is put in order
        // before drawing.
        const QRect r = Normalized(FHandles->SizingRect());
        outline(r.adjusted(1, 1, -1, -1), FHandles->ClipRect(), solid);
        outline(r, FHandles->ClipRect(), contrast);
    }
}

void TLVFormDesigner::ValidateSizingRect(TObject* sender, QRect& rect)
{
    Q_UNUSED(sender);
    if (!FSnap || !FRoot || !FHandles)
        return;
    // Just the edges the active handle moves are snapped; the others keep their place even when
    // off the grid. With the origin at 100, left 110, width 45 and a step of 8, the right edge
    // goes from 55 to 56 and the width becomes 46.
    const QPoint o = FRoot->ClientToScreen(QPoint(0, 0));
    int l = rect.left() - o.x(), t = rect.top() - o.y();
    int r = l + rect.width(), b = t + rect.height();
    switch (FHandles->SizingHandle()) {
    case hpTopLeft:
        l = SnapToGrid(l, FGridX);
        t = SnapToGrid(t, FGridY);
        break;
    case hpTop:
        t = SnapToGrid(t, FGridY);
        break;
    case hpTopRight:
        r = SnapToGrid(r, FGridX);
        t = SnapToGrid(t, FGridY);
        break;
    case hpLeft:
        l = SnapToGrid(l, FGridX);
        break;
    case hpRight:
        r = SnapToGrid(r, FGridX);
        break;
    case hpBottomLeft:
        l = SnapToGrid(l, FGridX);
        b = SnapToGrid(b, FGridY);
        break;
    case hpBottom:
        b = SnapToGrid(b, FGridY);
        break;
    case hpBottomRight:
        r = SnapToGrid(r, FGridX);
        b = SnapToGrid(b, FGridY);
        break;
    }
    rect = Edges(l + o.x(), t + o.y(), r + o.x(), b + o.y());
}

// ---- commands

void TLVFormDesigner::AlignToGrid()
{
    // Left and top are relative to each control's parent, so a control inside a panel lines up
    // with a grid starting at the panel's corner.
    for (TControl* c : FSelection)
        c->SetBounds(
            SnapToGrid(c->Left(), FGridX), SnapToGrid(c->Top(), FGridY), c->Width(), c->Height());
    if (FHandles)
        FHandles->UpdateHandlePositions();
    ShowSelectionMarks();
    if (!FSelection.isEmpty())
        Modified();
}

void TLVFormDesigner::BringSelectionToFront()
{
    for (TControl* c : FSelection)
        c->BringToFront();
    // Raising a control on the form can put it above the overlay, so the overlay is lifted again
    // to keep the marks visible.
    if (FOverlay)
        FOverlay->raise();
    if (FHandles)
        FHandles->UpdateHandlePositions();
    ShowSelectionMarks();
    Modified();
}

void TLVFormDesigner::SendSelectionToBack()
{
    for (TControl* c : FSelection)
        c->SendToBack();
    if (FHandles)
        FHandles->UpdateHandlePositions();
    ShowSelectionMarks();
    Modified();
}

// The first selected control is the reference the others are aligned to. A code not handled for
// its axis leaves that axis unchanged, and 6 and 7 work on the selection as a whole.
void TLVFormDesigner::AlignSelection(int h, int v)
{
    if (FSelection.isEmpty())
        return;
    TControl* ref = FSelection.first();
    int shiftX = 0, shiftY = 0;
    if (h == 6 || h == 7 || v == 6 || v == 7) {
        // Spreading and centring compare coordinates directly, which makes sense only within one
        // parent. A mixed selection ends the whole call, including the other axis.
        for (TControl* c : FSelection)
            if (c->Parent() != ref->Parent())
                return;
        int sumCx = 0, sumCy = 0;
        for (TControl* c : FSelection) {
            sumCx += c->Left() + c->Width() / 2;
            sumCy += c->Top() + c->Height() / 2;
        }
        const int n = int(FSelection.size());
        TWinControl* parent = ref->Parent();
        if (parent) {
            // The average of the centres is brought to the middle of the parent: with a client
            // width of 400 and centres at 100 and 200, the shift is 200 - 150 = 50 for all of
            // them.
            shiftX = parent->ClientWidth() / 2 - sumCx / n;
            shiftY = parent->ClientHeight() / 2 - sumCy / n;
        }
    }
    if ((h == 6 || v == 6) && FSelection.size() >= 2) {
        // Positions are ordered by their text, right-aligned in five characters.
        auto key
            = [](int value) { return QString::number(value).rightJustified(5, QLatin1Char(' ')); };
        auto spread = [&](bool horizontal) {
            QList<TControl*> order = FSelection;
            // The stable sort keeps controls with equal keys in the order of selection, so the
            // result does not vary between runs.
            std::stable_sort(order.begin(), order.end(), [&](TControl* a, TControl* b) {
                return horizontal ? key(a->Left()) < key(b->Left()) : key(a->Top()) < key(b->Top());
            });
            auto pos = [&](TControl* c) { return horizontal ? c->Left() : c->Top(); };
            auto size = [&](TControl* c) { return horizontal ? c->Width() : c->Height(); };
            int sum = 0;
            for (TControl* c : order)
                sum += size(c);
            TControl* first = order.first();
            TControl* last = order.last();
            const int inner = sum - size(last) - size(first);
            // The outer two define the span. Widths 20, 30 and 20, with the first at 0 and the
            // last at 100, give (100 - 0 - 20 - 30) / 2 = 25 and positions 0, 45 and 100.
            // Overlapping controls give a negative gap, and the integer division drops a
            // remainder.
            const int gap = (pos(last) - pos(first) - size(first) - inner) / int(order.size() - 1);
            int running = pos(first);
            for (TControl* c : order) {
                if (horizontal)
                    c->SetLeft(running);
                else
                    c->SetTop(running);
                running += size(c) + gap;
            }
        };
        if (h == 6)
            spread(true);
        if (v == 6)
            spread(false);
    }
    // The reference's bounds are read once, after any spreading and before the loop, so all
    // controls are aligned to the same values.
    const int rl = ref->Left(), rt = ref->Top(), rw = ref->Width(), rh = ref->Height();
    for (TControl* c : FSelection) {
        int l = c->Left(), t = c->Top();
        switch (h) {
        case 1:
            l = rl;
            break;
        // Centres on the reference: with its left at 10 and width 100, a control 40 wide goes to
        // 10 + 30 = 40.
        case 3:
            l = rl + (rw - c->Width()) / 2;
            break;
        case 4:
            l = rl + rw - c->Width();
            break;
        case 7:
            l += shiftX;
            break;
        default:
            break;
        }
        switch (v) {
        case 2:
            t = rt;
            break;
        case 3:
            t = rt + (rh - c->Height()) / 2;
            break;
        case 5:
            t = rt + rh - c->Height();
            break;
        case 7:
            t += shiftY;
            break;
        default:
            break;
        }
        c->SetBounds(l, t, c->Width(), c->Height());
    }
}

void TLVFormDesigner::SizeSelection(int w, int h)
{
    if (FSelection.isEmpty())
        return;
    // Handles one dimension. A positive code is the size itself, -1 changes nothing, -2 takes the
    // smallest and -3 the largest of the selection; other codes take the first control's size.
    // Widths 50, 80 and 30 with -2 all become 30. With a single control just a positive code has
    // an effect.
    auto one = [&](int code, bool width) {
        auto get = [&](TControl* c) { return width ? c->Width() : c->Height(); };
        auto set = [&](TControl* c, int v) {
            if (width)
                c->SetWidth(v);
            else
                c->SetHeight(v);
        };
        if (FSelection.size() == 1) {
            if (code > 0)
                set(FSelection.first(), code);
            return;
        }
        int target = code > 0 ? code : get(FSelection.first());
        for (TControl* c : FSelection) {
            if (code == -2)
                target = std::min(target, get(c));
            else if (code == -3)
                target = std::max(target, get(c));
        }
        if (code != -1)
            for (TControl* c : FSelection)
                set(c, target);
    };
    one(w, true);
    one(h, false);
}

void TLVFormDesigner::AlignmentCommand(TObject* sender)
{
    Q_UNUSED(sender);
    const TDialogCodes codes = ShowAlignmentDialog();
    if (!codes.Confirmed)
        return;
    {
        TUpdateLock lock(this);
        // Leaves the controls that share the first one's parent, so the positions are comparable
        // and the parent test in AlignSelection passes.
        if (!FSelection.isEmpty())
            KeepSameGroup(FSelection.first());
        AlignSelection(codes.First, codes.Second);
    }
    if (FHandles)
        FHandles->UpdateHandlePositions();
    ShowSelectionMarks();
    // Sent after the bracket has closed, so listeners hear of a changed selection before they hear
    // of the changed layout.
    Modified();
}

void TLVFormDesigner::SizeCommand(TObject* sender)
{
    Q_UNUSED(sender);
    TDialogCodes codes;
    try {
        codes = ShowSizeDialog();
    } catch (...) {
        // A width or height that is no whole number: shown, and nothing changes.
        if (Application())
            Application()->HandleException(this);
        return;
    }
    if (!codes.Confirmed)
        return;
    SizeSelection(codes.First, codes.Second);
    if (FHandles)
        FHandles->UpdateHandlePositions();
    ShowSelectionMarks();
    Modified();
}

void TLVFormDesigner::EndEditing()
{
    // A close request posted to the form window; the designer ends design when it arrives.
    QPointer<TCustomForm> root = FRoot;
    // The zero timer waits for the event loop, so the menu command has returned before the form
    // closes. The guarded pointer covers a form destroyed meanwhile, and the timer is dropped if
    // the designer itself goes.
    QTimer::singleShot(0, this, [root] {
        if (root && root->Widget())
            root->Widget()->close();
    });
}

namespace {

// Copies a menu level and, by recursion, its submenus. The copies keep the original click
// handlers, so choosing one runs the user's own code, while later changes to the source appear at
// the next opening.
void CopyItems(TMenuItem* from, TMenuItem* to, TComponent* owner, bool topLevel)
{
    for (int i = 0; i < from->Count(); ++i) {
        TMenuItem* src = from->Items(i);
        auto* copy = new TMenuItem(owner);
        copy->SetCaption(src->Caption());
        copy->SetEnabled(src->Enabled());
        copy->SetChecked(src->Checked());
        copy->SetVisible(src->Visible());
        copy->SetShortCut(src->ShortCut());
        copy->FOnClick = src->FOnClick;
        Q_UNUSED(topLevel);
        to->Add(copy);
        CopyItems(src, copy, owner, false);
    }
}

}

void TLVFormDesigner::ShowContextMenu(int x, int y)
{
    // The menu is rebuilt at each opening, with the user's items before the standard ones, so the
    // current state of the user's menu is shown.
    FContextMenu->Items()->Clear();
    FContextMenu->Items()->SetEnabled(true);
    if (FUserMenu)
        CopyItems(FUserMenu->Items(), FContextMenu->Items(), FMenuOwner, true);
    // Each row pairs a caption with the name of the designer method to call. The names are plain
    // text, so renaming a method means changing it here too; a null name leaves the item without a
    // handler.
    const struct {
        const char16_t* Caption;
        const char* Slot;
    } items[] = {
        { u"對齊格線(&G)", "AlignToGridCommand" },
        { u"提至上一層(&F)", "FrontCommand" },
        { u"移至下一層(&B)", "BackCommand" },
        { u"-", nullptr },
        { u"元件對齊(&A)...", "AlignmentCommand" },
        { u"大小(&S)...", "SizeCommand" },
        { u"-", nullptr },
        { u"編修完成(&C)", "EndEditingCommand" },
        { u"-", nullptr },
    };
    for (const auto& it : items) {
        auto* item = new TMenuItem(FMenuOwner);
        item->SetCaption(QString::fromUtf16(it.Caption));
        item->SetVisible(true);
        if (it.Slot)
            item->FOnClick = TMethod(this, it.Slot);
        FContextMenu->Items()->Add(item);
    }
    // Tells click handlers which control was under the pointer when the menu was opened.
    FContextMenu->SetPopupComponent(FCurrentTarget.data());
    FContextMenu->Popup(x, y);
}

// ---- the component

TLVCustomDesigner::TLVCustomDesigner(TComponent* owner)
    : TComponent(owner)
    , FFormDesigner(std::make_shared<TLVFormDesigner>())
{
    // Closing the designed form leads here and so through the component's SetActive, which also
    // takes the designer off the form.
    FFormDesigner->FCloseRequest = [this](TObject*) { SetActive(false); };
    FFormDesigner->FActiveChanged
        = [this](TObject*) { FOnActiveChanged(static_cast<TObject*>(this)); };
}

TLVCustomDesigner::~TLVCustomDesigner()
{
    // The callbacks are cut first, because ending design mode below would otherwise call into a
    // component that is being destroyed.
    FFormDesigner->FActiveChanged = nullptr;
    FFormDesigner->FCloseRequest = nullptr;
    if (FFormDesigner->Active()) {
        if (auto* root = qobject_cast<TCustomForm*>(FFormDesigner->GetRoot());
            root && root->Designer() == FFormDesigner.get())
            root->SetDesigner(nullptr);
        try {
            FFormDesigner->SetActive(false);
        } catch (...) {
        }
    }
}

bool TLVCustomDesigner::Active() const { return FFormDesigner->Active(); }

void TLVCustomDesigner::SetActive(bool v)
{
    // A component that is itself being designed must not start another design session, but one
    // already running can still be ended.
    if (v == Active() || (IsDesigning() && !Active()))
        return;
    if (v) {
        if (!FFormDesigner->GetRoot()) {
            TComponent* o = Owner();
            // Without a form set beforehand, the chain of owners is climbed to the nearest form,
            // so a designer placed in a nested component still finds it.
            while (o && !qobject_cast<TCustomForm*>(o))
                o = o->Owner();
            FFormDesigner->SetRoot(qobject_cast<TCustomForm*>(o));
        }
        auto* root = qobject_cast<TCustomForm*>(FFormDesigner->GetRoot());
        if (!root)
            return;
        try {
            // If the form refuses the designer, activation is given up before anything else has
            // changed.
            root->SetDesigner(FFormDesigner.get());
        } catch (...) {
            return;
        }
    } else if (auto* root = qobject_cast<TCustomForm*>(FFormDesigner->GetRoot())) {
        root->SetDesigner(nullptr);
    }
    // The menu is handed over before the switch, so the first right click in design mode already
    // shows the user's items.
    FFormDesigner->SetUserMenu(FPopupMenu);
    FFormDesigner->SetActive(v);
}

void TLVCustomDesigner::SetPopupMenu(TPopupMenu* menu)
{
    FPopupMenu = menu;
    FFormDesigner->SetUserMenu(menu);
}

// A form set here is used as the root and spares SetActive the search through the owners.
void TLVCustomDesigner::SetDesignForm(TCustomForm* form) { FFormDesigner->SetRoot(form); }
