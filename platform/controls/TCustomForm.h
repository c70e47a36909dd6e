// TCustomForm and TForm: top-level windows, modal with a result, MDI children of the host, key
// preview, close actions, the designer hook. Layer: platform/controls.
#pragma once

#include "platform/controls/IDesignerHook.h"
#include "platform/controls/TControlScrollBar.h"
#include "platform/controls/TWinControl.h"

class QEventLoop;

class TCustomForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth STORED false)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight STORED false)
    Q_PROPERTY(VclControls::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(VclControls::TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(VclControls::TFormStyle FormStyle READ FormStyle WRITE SetFormStyle)
    Q_PROPERTY(VclControls::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(VclControls::TWindowState WindowState READ WindowState WRITE SetWindowState)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE SetKeyPreview)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult STORED false)
    Q_PROPERTY(TWinControl* ActiveControl READ ActiveControl WRITE SetActiveControl)
    Q_PROPERTY(int PixelsPerInch MEMBER FPixelsPerInch)
    Q_PROPERTY(int TextHeight MEMBER FTextHeight)
    Q_PROPERTY(bool Scaled MEMBER FScaled)
    Q_PROPERTY(bool OldCreateOrder MEMBER FOldCreateOrder)
    Q_PROPERTY(TMethod OnCreate MEMBER FOnCreate)
    Q_PROPERTY(TMethod OnDestroy MEMBER FOnDestroy)
    Q_PROPERTY(TMethod OnShow MEMBER FOnShow)
    Q_PROPERTY(TMethod OnHide MEMBER FOnHide)
    Q_PROPERTY(TMethod OnClose MEMBER FOnClose)
    Q_PROPERTY(TMethod OnCloseQuery MEMBER FOnCloseQuery)
    Q_PROPERTY(TMethod OnActivate MEMBER FOnActivate)
    Q_PROPERTY(TMethod OnDeactivate MEMBER FOnDeactivate)
    Q_PROPERTY(TMethod OnPaint MEMBER FOnPaint)
    Q_PROPERTY(TMethod OnShortCut MEMBER FOnShortCut)
    Q_PROPERTY(TControlScrollBar* HorzScrollBar READ HorzScrollBar)
    Q_PROPERTY(TControlScrollBar* VertScrollBar READ VertScrollBar)
public:
    Q_INVOKABLE explicit TCustomForm(TComponent* owner = nullptr);
    ~TCustomForm() override;

    // Reads the form's descriptions (ancestors first), binds its events, calls Loaded, then runs
    // OnCreate. The class registry calls it right after construction.
    void AfterConstruction() override;
    // Fires OnDestroy while the form is whole.
    void BeforeDestruction() override;

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int v) override;
    void SetClientHeight(int v) override;
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v) { FBorderStyle = v; }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons v) { FBorderIcons = v; }
    TFormStyle FormStyle() const { return FFormStyle; }
    virtual void SetFormStyle(TFormStyle v);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition v) { FPosition = v; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState v);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool v) { FKeyPreview = v; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int v);
    TWinControl* ActiveControl() const { return qobject_cast<TWinControl*>(FActiveControl.data()); }
    void SetActiveControl(TWinControl* control);

    // Shows the form modally and answers its ModalResult (mrCancel when closed otherwise).
    virtual int ShowModal();
    bool IsModal() const { return FModalLoop != nullptr; }
    virtual void Show();
    // Asks OnCloseQuery, runs OnClose with the close action (caFree for an MDI child, caHide
    // otherwise) and acts on it; a modal form ends its modal loop.
    virtual void Close();
    // Frees the form (Free) once the current event has been handled.
    void Release();
    void BringToFront();

    // The controls on the form, then (when the form itself is written) the components it owns
    // that stand on no parent: data sources, menus, action and image lists, timers.
    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;
    // Tab and Shift+Tab move the focus in tab order; other keys go to the form's controls.
    bool DialogKey(Word key, TShiftState shift) override;
    // A key that is the shortcut of one of the form's main-menu items or actions runs it (after
    // OnShortCut, which may take the key first); true when taken.
    virtual bool IsShortCut(Word key, TShiftState shift);

    // The window's scroll bars as component texts keep them (HorzScrollBar.Position).
    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar; }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar; }

    IDesignerHook* Designer() const { return FDesigner; }
    void SetDesigner(IDesignerHook* designer) { FDesigner = designer; }

    TMethod FOnCreate, FOnDestroy, FOnShow, FOnHide, FOnClose, FOnCloseQuery, FOnActivate,
        FOnDeactivate, FOnPaint, FOnShortCut;

    // Border sizes a form's Width and Height include around its client area.
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 27;

protected:
    // Reads the descriptions of the form's classes (":/dfm/<ClassName>.dfm"), root-most ancestor
    // first; nothing happens for classes without one.
    virtual void ReadDescriptions();
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction& action);
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void ApplyBoundsToWidget() override;
    // Moves a window that is about to show to where its Position puts it: centred on the
    // screen, the desktop, the main form or the owner form; other positions keep Left and Top.
    void ApplyPosition();
    // Lets a window shown while a modal form runs take input.
    static void KeepUsableUnderModalForm(QWidget* w);
    void TextChanged() override;
    bool WidgetEvent(QEvent* event) override;

private:
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = TBorderIcons(biSystemMenu | biMinimize | biMaximize);
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    bool FKeyPreview = false;
    int FModalResult = mrNone;
    // Held as a QObject: a control that is being destroyed is no longer a TWinControl.
    QPointer<QObject> FActiveControl;
    IDesignerHook* FDesigner = nullptr;
    QEventLoop* FModalLoop = nullptr;
    // Release was asked while the form's modal loop ran: it happens once ShowModal has returned.
    bool FReleaseAfterModal = false;
    int FPixelsPerInch = 96;
    int FTextHeight = 12;
    bool FScaled = true;
    bool FOldCreateOrder = false;
    bool FClosing = false;
    bool FModalCheckPending = false;
    TControlScrollBar* FHorzScrollBar;
    TControlScrollBar* FVertScrollBar;
};

class TForm : public TCustomForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TForm(TComponent* owner = nullptr)
        : TCustomForm(owner)
    {
    }
};

// A frame: a reusable group of controls with its own description, placed on forms.
class TFrame : public TWinControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFrame(TComponent* owner = nullptr)
        : TWinControl(owner)
    {
    }
    // Reads the frame's descriptions (ancestors first), then calls Loaded.
    void AfterConstruction() override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;
};

// Calls Loaded on the root's components that are still loading, then on the root.
void FinishLoading(TComponent* root);
// The root's own components that have no parent, for GetChildren of forms and frames.
void GetParentlessChildren(const TComponent* root, const TGetChildProc& proc);
