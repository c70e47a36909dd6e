// TCustomForm. Layer: platform/controls.
#include "platform/controls/TCustomForm.h"
#include "platform/classes/TWeak.h"

#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/actnlist/TActionList.h"
#include "platform/controls/actnlist/TCustomAction.h"
#include "platform/controls/menus/TMainMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <optional>

namespace {

// The plain top-level widget of a form; closing it goes through the form's Close.
class TFormWidget : public QWidget {
public:
    // Runs a form from reading its description to closing and release, with a plain top-level Qt
    // widget as its window. AfterConstruction reads the description, ends loading, realigns and
    // fires OnCreate; Show makes the widget, places it and fires OnShow. ShowModal wraps Show in a
    // local event loop held in FModalLoop, and SetModalResult, Close and Release test that pointer
    // to choose their course. Widget events return through WidgetEvent, so the window's close
    // button also ends in Close. The form's bounds include the frame, while its widget gets only
    // the client size.
    TFormWidget(TCustomForm* form, QWidget* parent)
        : QWidget(parent)
        , FForm(form)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        // The background is filled even when the form reference is empty; Paint draws over it.
        if (FForm)
            FForm->Paint(painter);
    }

private:
    TWeak<TCustomForm> FForm;
};

}

TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner)
    , FHorzScrollBar(new TControlScrollBar(this))
    , FVertScrollBar(new TControlScrollBar(this))
{
    SetControlStyle(ControlStyle() | csAcceptsControls);
    // Controls start out visible, but a form stays hidden until Show.
    SetVisible(false);
    SetColor(clBtnFace);
    // Adding the frame makes the client area exactly 320 by 240.
    SetBounds(0, 0, 320 + kFrameWidth, 240 + kFrameHeight);
    Screen()->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    if (FModalLoop)
        FModalLoop->exit(mrCancel);
    Screen()->RemoveForm(this);
    // The application must not keep a pointer to a main form that is going away.
    if (Application()->MainForm() == this)
        Application()->SetMainForm(nullptr);
    // Owned components refer back to the form; free them while it is still whole.
    DestroyComponents();
}

void FinishLoading(TComponent* root)
{
    // The reader has called Loaded on what it read; the rest (made by constructors) gets it here,
    // the root last.
    const QList<TComponent*> components = root->ComponentList();
    // Iterating over a copied list keeps the loop steady if a Loaded adds or removes components.
    for (TComponent* c : components)
        if (c->IsLoading())
            c->Loaded();
    if (root->IsLoading())
        root->Loaded();
}

// Passes on components that have no parent control, which a walk through child controls would not
// reach. Callers do this only when they are the root themselves, so a nested frame does not report
// its own under another root.
void GetParentlessChildren(const TComponent* root, const TGetChildProc& proc)
{
    for (TComponent* c : root->ComponentList())
        if (!c->HasParent())
            proc(c);
}

void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    TWinControl::GetChildren(proc, root);
    if (root == this)
        GetParentlessChildren(this, proc);
}

void TFrame::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    TWinControl::GetChildren(proc, root);
    if (root == this)
        GetParentlessChildren(this, proc);
}

void TCustomForm::AfterConstruction()
{
    // The form and its components are marked as loading before anything is read, because
    // FinishLoading calls Loaded only on those still marked.
    BeginLoading();
    for (int i = 0; i < ComponentCount(); ++i)
        Components(i)->BeginLoading();
    try {
        ReadDescriptions();
    } catch (...) {
        // A failed read still ends the loading state before the exception goes on; OnCreate is
        // then not fired.
        FinishLoading(this);
        throw;
    }
    FinishLoading(this);
    RealignControls();
    DoCreate();
}

// Follows the same loading steps as the form's version, but fires no create event at the end.
void TFrame::AfterConstruction()
{
    BeginLoading();
    for (int i = 0; i < ComponentCount(); ++i)
        Components(i)->BeginLoading();
    try {
        ReadFormDescriptions(this);
    } catch (...) {
        FinishLoading(this);
        throw;
    }
    FinishLoading(this);
    RealignControls();
}

void TCustomForm::BeforeDestruction()
{
    // OnDestroy fires ahead of the base step, and is skipped if destruction has already been
    // marked.
    if (!IsDestroying())
        DoDestroy();
    TWinControl::BeforeDestruction();
}

void TCustomForm::ReadDescriptions() { ReadFormDescriptions(this); }

void TCustomForm::DoCreate() { FOnCreate(static_cast<TObject*>(this)); }
void TCustomForm::DoDestroy() { FOnDestroy(static_cast<TObject*>(this)); }
void TCustomForm::DoShow() { FOnShow(static_cast<TObject*>(this)); }
void TCustomForm::DoHide() { FOnHide(static_cast<TObject*>(this)); }

// A form narrower than its frame reports a client width of 0, not a negative one. The setters
// below add the frame back.
int TCustomForm::ClientWidth() const { return qMax(0, Width() - kFrameWidth); }
int TCustomForm::ClientHeight() const { return qMax(0, Height() - kFrameHeight); }
void TCustomForm::SetClientWidth(int v) { SetWidth(v + kFrameWidth); }
void TCustomForm::SetClientHeight(int v) { SetHeight(v + kFrameHeight); }

void TCustomForm::SetFormStyle(TFormStyle v) { FFormStyle = v; }

void TCustomForm::SetWindowState(TWindowState v)
{
    FWindowState = v;
    // A hidden form keeps the state for its Show: applying it now would show the window before
    // its time, and a ShowModal after that could no longer make it modal (Qt takes the modality
    // of a window only as it shows), so that a modal window under it would take its input.
    QWidget* w = Widget();
    if (!w || !w->window()->isVisible())
        return;
    QWidget* top = w->window();
    if (v == wsMaximized)
        top->showMaximized();
    else if (v == wsMinimized)
        top->showMinimized();
    else
        top->showNormal();
}

void TCustomForm::SetModalResult(int v)
{
    FModalResult = v;
    // As the class library's modal loop does, the form closes once the current event has been
    // handled, so a handler can still take the result back (ModalResult := mrNone).
    if (v != mrNone && FModalLoop && !FModalCheckPending) {
        FModalCheckPending = true;
        // The pending flag lets several assignments within one event share a single check, which
        // reads the last value set. With the form as context object, the call is dropped if the
        // form dies first.
        QTimer::singleShot(0, this, [this] {
            FModalCheckPending = false;
            if (FModalLoop && FModalResult != mrNone)
                Close();
        });
    }
}

// OnShortCut has first refusal, then the form's menus and action lists are tried in component
// order until one takes the key.
bool TCustomForm::IsShortCut(Word key, TShiftState shift)
{
    bool handled = false;
    FOnShortCut(key, shift, handled);
    if (handled)
        return true;
    const TShortCut shortCut = ::ShortCut(key, shift);
    if (!shortCut || IsDesigning())
        return false;
    for (TComponent* c : ComponentList()) {
        if (auto* menu = qobject_cast<TMainMenu*>(c)) {
            if (menu->IsShortCut(shortCut))
                return true;
        } else if (auto* list = qobject_cast<TActionList*>(c)) {
            for (int i = 0; i < list->ActionCount(); ++i) {
                TCustomAction* a = list->Actions(i);
                if (a->ShortCut() == shortCut) {
                    // Update runs first so that Enabled and Visible are current. A disabled or
                    // hidden match does not end the search; another action with the same shortcut
                    // may still run.
                    a->Update();
                    if (a->Enabled() && a->Visible())
                        return a->Execute();
                }
            }
        }
    }
    return false;
}

bool TCustomForm::DialogKey(Word key, TShiftState shift)
{
    // Plain Tab moves forward and Shift+Tab backward, and either counts as taken. With Ctrl or Alt
    // held, the key goes to the base handling.
    if (key == VK::TAB && !shift.testFlag(ssCtrl) && !shift.testFlag(ssAlt)) {
        SelectNext(ActiveControl(), !shift.testFlag(ssShift), true);
        return true;
    }
    return TWinControl::DialogKey(key, shift);
}

// Only records the control; Show gives it the focus.
void TCustomForm::SetActiveControl(TWinControl* control) { FActiveControl = control; }

QWidget* TCustomForm::CreateWidget(QWidget* parentWidget)
{
    Q_UNUSED(parentWidget);
    auto* w = new TFormWidget(this, nullptr);
    // Closing must not delete the widget, since the form hides it and can show it again.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

void TCustomForm::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    // Runs after the base step so that the client size, without the frame, is what remains.
    widget->setGeometry(Left(), Top(), ClientWidth(), ClientHeight());
    widget->setWindowTitle(Caption());
    widget->setAutoFillBackground(true);
}

void TCustomForm::ApplyBoundsToWidget()
{
    if (QWidget* w = Widget()) {
        if (w->isWindow())
            w->setGeometry(Left(), Top(), ClientWidth(), ClientHeight());
        else
            w->resize(ClientWidth(), ClientHeight());
    }
}

void TCustomForm::TextChanged()
{
    if (QWidget* w = Widget())
        w->setWindowTitle(Caption());
}

void TCustomForm::ApplyPosition()
{
    QWidget* w = Widget();
    if (!w || !w->isWindow())
        return;
    // The form whose window to centre on, for the positions that name one.
    const auto formArea = [](const TComponent* c) -> std::optional<QRect> {
        // Yields no area for a null pointer, something other than a form, an MDI child or a form
        // not on screen.
        const auto* form = qobject_cast<const TCustomForm*>(c);
        if (!form || form->FFormStyle == fsMDIChild || !form->Widget()
            || !form->Widget()->isVisible())
            return std::nullopt;
        return form->Widget()->frameGeometry();
    };
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    std::optional<QRect> area;
    switch (FPosition) {
    case poScreenCenter:
        area = screen->availableGeometry();
        break;
    case poDesktopCenter:
        area = screen->availableVirtualGeometry();
        break;
    case poMainFormCenter:
        // The main form cannot centre on itself, so it falls through to the screen.
        area = Application()->MainForm() != this ? formArea(Application()->MainForm())
                                                 : std::nullopt;
        break;
    case poOwnerFormCenter:
        area = formArea(Owner());
        if (!area && Application()->MainForm() != this)
            area = formArea(Application()->MainForm());
        break;
    default:
        // Other positions keep the bounds as they are.
        return;
    }
    if (!area)
        area = screen->availableGeometry();
    // Centred, but never with the caption above or left of the screen's working area.
    const QRect work = screen->availableVirtualGeometry();
    // With an area starting at 100 and 1000 wide, a form 400 wide gets left 400. One 1400 wide
    // would get -100, which is raised to the working area's left edge.
    const int left = qMax(work.left(), area->left() + (area->width() - Width()) / 2);
    const int top = qMax(work.top(), area->top() + (area->height() - Height()) / 2);
    SetBounds(left, top, Width(), Height());
}

// A modal form disables the windows that are there when it opens; a window shown while it runs
// takes input (the report form and the property editor of design mode, a progress window with
// its cancel button). Qt blocks every window but the modal one and the windows it stands for, so
// the new window stands with it: the modal window becomes its transient parent, which ties
// neither its enabled state nor its lifetime to the modal window.
void TCustomForm::KeepUsableUnderModalForm(QWidget* w)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!w->isWindow() || w->windowModality() != Qt::NonModal || !modal || modal == w)
        return;
    w->winId();
    modal->winId();
    if (QWindow* window = w->windowHandle(); window && modal->windowHandle())
        window->setTransientParent(modal->windowHandle());
}

void TCustomForm::Show()
{
    QWidget* w = Handle();
    SetVisible(true);
    w->resize(ClientWidth(), ClientHeight());
    if (FFormStyle == fsMDIChild) {
        // An MDI child goes into the main form's MDI area, when it has one.
        TCustomForm* main = Application()->MainForm();
        QMdiArea* area = main && main->Widget() ? main->Widget()->findChild<QMdiArea*>() : nullptr;
        if (area && !qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            QMdiSubWindow* sub = area->addSubWindow(w);
            sub->resize(Width(), Height());
            sub->show();
        }
    }
    if (FFormStyle != fsMDIChild)
        ApplyPosition();
    KeepUsableUnderModalForm(w);
    w->show();
    if (FWindowState == wsMaximized)
        w->window()->showMaximized();
    else if (FWindowState == wsMinimized)
        w->window()->showMinimized();
    DoShow();
    if (TWinControl* active = ActiveControl(); active && active->CanFocus())
        active->SetFocus();
}

int TCustomForm::ShowModal()
{
    if (FModalLoop)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    FModalResult = mrNone;
    QWidget* w = Handle();
    // Qt applies a modality change only when the window is next shown, so this comes before Show.
    w->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    // Set only after Show, so a result assigned in OnShow queues no check and is handled just
    // below.
    FModalLoop = &loop;
    if (FModalResult != mrNone) // set while showing
        Close();
    // If that Close was refused, the result is mrNone again and the loop runs. If OnShow already
    // hid the form, waiting would never end, so the loop is skipped.
    if (FModalResult == mrNone && Visible())
        loop.exec();
    FModalLoop = nullptr;
    if (Widget())
        Widget()->setWindowModality(Qt::NonModal);
    if (FModalResult == mrNone)
        FModalResult = mrCancel;
    if (FReleaseAfterModal) {
        FReleaseAfterModal = false;
        Release();
    }
    return FModalResult;
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    FOnCloseQuery(static_cast<TObject*>(this), canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) { FOnClose(static_cast<TObject*>(this), action); }

void TCustomForm::Close()
{
    if (FClosing)
        return;
    FClosing = true;
    // Clears the flag on every way out, including an exception from a handler; the flag itself
    // stops a handler from re-entering Close.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset { FClosing };
    if (!CloseQuery()) {
        if (FModalLoop)
            FModalResult = mrNone;
        return;
    }
    TCloseAction action = FFormStyle == fsMDIChild ? caFree : caHide;
    // Set before OnClose, so the handler already sees mrCancel when no result was chosen.
    if (FModalLoop && FModalResult == mrNone)
        FModalResult = mrCancel;
    DoClose(action);
    if (action == caNone) {
        if (FModalLoop)
            FModalResult = mrNone;
        return;
    }
    if (action == caMinimize) {
        SetWindowState(wsMinimized);
        return;
    }
    SetVisible(false);
    if (QWidget* w = Widget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->hide();
        w->hide();
    }
    DoHide();
    // The loop ends only after OnHide has run. FModalLoop is still set here, so a Release below is
    // put off until ShowModal finishes.
    if (FModalLoop)
        FModalLoop->exit(FModalResult);
    if (action == caFree)
        Release();
}

void TCustomForm::Release()
{
    // Never while its own modal loop runs (messages processed there would free the form under
    // ShowModal and its caller); the caller may also free it first, which drops the release.
    if (FModalLoop) {
        FReleaseAfterModal = true;
        return;
    }
    // Waiting for the event loop lets the handlers now running on this form return before it is
    // freed.
    QTimer::singleShot(0, this, [this] { Free(); });
}

void TCustomForm::BringToFront()
{
    if (QWidget* w = Widget()) {
        w->window()->raise();
        w->window()->activateWindow();
    }
}

bool TCustomForm::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close: {
        // The window manager's close button: the form decides.
        event->ignore();
        if (Visible())
            Close();
        return true;
    }
    case QEvent::Resize:
        if (QWidget* w = Widget()) {
            const QSize s = w->size();
            // Takes over a size changed from outside. Sizes set by the form itself already match,
            // which stops the two from echoing each other.
            if (s.width() != ClientWidth() || s.height() != ClientHeight())
                TWinControl::SetBounds(
                    Left(), Top(), s.width() + kFrameWidth, s.height() + kFrameHeight);
        }
        return false;
    case QEvent::WindowActivate:
        Screen()->SetActiveForm(this);
        FOnActivate(static_cast<TObject*>(this));
        return false;
    case QEvent::WindowDeactivate:
        FOnDeactivate(static_cast<TObject*>(this));
        return false;
    default:
        return TWinControl::WidgetEvent(event);
    }
}
