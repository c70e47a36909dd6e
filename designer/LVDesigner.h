// The runtime layout designer: a component that switches a live form into design, the form
// designer that takes the form's events through its designer hook (selection, rubber band, drags
// snapped to the grid, keyboard moves and sizes), the eight grab handles of a single selection,
// the context menu and its commands, and the design listeners. Layer: designer.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TMethod.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/IDesignerHook.h"
#include "platform/controls/menus/TPopupMenu.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class TControl;
class TWinControl;
class TCustomForm;
class TLVFormDesigner;
class TControlHandles;

// ---- design messages and listeners

constexpr int DM_DELETESELECTION = 2025;
constexpr int DM_MODIFIED = 2026;
constexpr int DM_SELECTIONCHANGED = 2036;
constexpr int DM_EDITQUERY = 1123;

// The record a listener gets: the message number, its two parameters, a result starting at 0.
struct TDesignMessage {
    int Msg = 0;
    const void* WParam = nullptr;
    const void* LParam = nullptr;
    qintptr Result = 0;
};

class IDesignListener {
public:
    virtual ~IDesignListener() = default;
    virtual void DesignMessage(TDesignMessage& message) = 0;
};

// Appends the listener (moving it to the end when already registered).
void AddDesignListener(IDesignListener* listener);
void RemoveDesignListener(IDesignListener* listener);
// Delivers the message to every listener, the last registered first; a listener may unregister
// itself or others while it handles it.
void BroadcastDesignMessage(int msg, const void* first, const void* second);

// ---- grab handles

enum THandlePosition {
    hpTopLeft = 1,
    hpTop,
    hpTopRight,
    hpLeft,
    hpRight,
    hpBottomLeft,
    hpBottom,
    hpBottomRight
};
enum TCHShowMode { smActive, smInActive, smGrayed, smInvisible };

// One 4 x 4 grab handle: a small window on the selected control's parent.
class TCHandle : public QWidget {
    Q_OBJECT
public:
    TCHandle(TControlHandles* owner, THandlePosition position);

    THandlePosition Position() const { return FPosition; }
    TControl* Control() const { return FControl; }
    void SetControl(TControl* control);
    TCHShowMode ShowMode() const { return FShowMode; }
    void SetShowMode(TCHShowMode mode);
    bool HandleEnabled() const { return FEnabled; }
    void SetHandleEnabled(bool v) { FEnabled = v; }
    bool Sizing() const { return FSizing; }
    void ClearSizing();
    Qt::CursorShape CursorShape() const { return FCursor; }
    // Centres the handle on its anchor point; off to (-10000, -10000) when the anchor is outside
    // the visible area of the control's parent chain.
    void Place();
    // The anchor point relative to the control's client origin.
    QPoint Anchor() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint ScreenPos(const QPointF& local) const;
    TControlHandles* FOwner;
    THandlePosition FPosition;
    QPointer<TControl> FControl;
    TCHShowMode FShowMode = smInvisible;
    bool FEnabled = true;
    bool FSizing = false;
    Qt::CursorShape FCursor = Qt::ArrowCursor;
};

// The eight handles of the single selected control and the resize they drive.
class TControlHandles : public TComponent {
    Q_OBJECT
public:
    using TStartSizeChangeProc = std::function<void(TObject* sender)>;
    using TSizeChangeProc = std::function<void(TObject* sender, int width, int height)>;
    using TValidateRectProc = std::function<void(TObject* sender, QRect& rect)>;

    explicit TControlHandles(TComponent* owner = nullptr);
    ~TControlHandles() override;

    TControl* Control() const { return FControl; }
    void SetHandlesControl(TControl* control);
    void SetHandlesVisible(bool v);
    bool HandlesVisible() const { return FVisible; }
    TCHShowMode ShowMode() const { return FShowMode; }
    void SetShowMode(TCHShowMode mode);
    void SetHandlesEnabled(bool v);
    void UpdateHandlePositions();
    void CancelSizing();
    bool Sizing() const { return FSizing; }
    TCHandle* Handle(THandlePosition position) const { return FHandles.at(position - 1); }
    // The outline of a resize in progress, in screen coordinates.
    QRect SizingRect() const { return FSizingRect; }
    THandlePosition SizingHandle() const { return FSizingHandle; }
    QRect ClipRect() const { return FClipRect; }

    TStartSizeChangeProc OnStartSizeChanging;
    TSizeChangeProc OnSizeChanging;
    TSizeChangeProc OnSizeChanged;
    TValidateRectProc OnValidateRect;
    TLVFormDesigner* Designer = nullptr;

private:
    friend class TCHandle;
    void HandlePressed(TCHandle* handle);
    void HandleMoved(const QPoint& screen);
    void HandleReleased(const QPoint& screen);
    void UpdateControl();

    QList<TCHandle*> FHandles;
    QPointer<TControl> FControl;
    QRect FSizingRect;
    TCHShowMode FSavedMode = smActive;
    TCHShowMode FShowMode = smActive;
    QRect FClipRect;
    int FControlLeft = 0, FControlTop = 0;
    QRect FControlClientRect;
    THandlePosition FSizingHandle = hpTopLeft;
    bool FVisible = false;
    bool FSizing = false;
};

// ---- the form designer

// A rectangle in screen coordinates and the control it belongs to: a drag outline.
struct TRectClass {
    QRect Rect;
    TControl* Control = nullptr;
};

class TDesignOverlay;

class TLVFormDesigner : public QObject, public IDesignerHook {
    Q_OBJECT
public:
    TLVFormDesigner();
    ~TLVFormDesigner() override;

    // ---- the designer hook
    bool IsDesignMsg(TControl* sender, QEvent* event) override
    {
        return HandleDesignMessage(sender, event);
    }
    void Modified() override;
    void PaintGrid() override;
    QString UniqueName(const QString& baseName) override;
    TComponent* GetRoot() override;
    void SetRoot(TCustomForm* root);
    bool HandleDesignMessage(TControl* sender, QEvent* event);

    bool Active() const { return FActive; }
    virtual void SetActive(bool flag);
    virtual void CloseRequest();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void BeginUpdate();
    virtual void EndUpdate();

    // ---- selection and editing
    const QList<TControl*>& Selection() const { return FSelection; }
    void SelectSingle(TControl* control);
    void AddToSelection(TComponent* component);
    void RemoveFromSelection(TControl* control);
    void ClearSelection();
    void KeepSameGroup(TControl* control);
    void MoveSelection(int dx, int dy);
    void ResizeSelection(int dw, int dh);
    static int SnapToGrid(int value, int step);

    // ---- commands
    Q_INVOKABLE void AlignToGrid();
    Q_INVOKABLE void BringSelectionToFront();
    Q_INVOKABLE void SendSelectionToBack();
    void AlignSelection(int h, int v);
    void SizeSelection(int w, int h);
    Q_INVOKABLE void EndEditing();
    Q_INVOKABLE void AlignmentCommand(TObject* sender);
    Q_INVOKABLE void SizeCommand(TObject* sender);
    Q_INVOKABLE void AlignToGridCommand(TObject* sender)
    {
        Q_UNUSED(sender);
        AlignToGrid();
    }
    Q_INVOKABLE void FrontCommand(TObject* sender)
    {
        Q_UNUSED(sender);
        BringSelectionToFront();
    }
    Q_INVOKABLE void BackCommand(TObject* sender)
    {
        Q_UNUSED(sender);
        SendSelectionToBack();
    }
    Q_INVOKABLE void EndEditingCommand(TObject* sender)
    {
        Q_UNUSED(sender);
        EndEditing();
    }
    void ShowContextMenu(int x, int y);
    TPopupMenu* ContextMenu() const { return FContextMenu; }
    TPopupMenu* UserMenu() const { return FUserMenu; }
    void SetUserMenu(TPopupMenu* menu) { FUserMenu = menu; }

    TControlHandles* Handles() const { return FHandles; }
    bool Dragging() const { return FDragging; }
    bool Banding() const { return FBanding; }
    QRect BandRect() const { return FBandRect; }
    const QList<TRectClass>& DragOutlines() const { return FDragOutlines; }
    int UpdateCount() const { return FUpdateCount; }

    // Set by the owning component.
    std::function<void(TObject*)> FCloseRequest;
    std::function<void(TObject*)> FActiveChanged;

    // Screen coordinates of a point of a widget on the designed form (or of a handle).
    QPoint WidgetToScreen(const QWidget* widget, const QPointF& pos) const;
    // Screen rectangle of a control's client area.
    static QRect ScreenClientRect(const TControl* control);
    // The area of the form the parent chain of a control leaves visible, in screen coordinates.
    QRect VisibleArea(const TControl* from) const;
    // Overlay rectangle of a screen rectangle.
    QRect ScreenToOverlay(const QRect& r) const;
    void RepaintOverlay();
    void ValidateSizingRect(TObject* sender, QRect& rect);

private:
    friend class TDesignOverlay;
    void CancelFeedback();
    // Takes a freed control out of the selection.
    void Forget(TControl* control);
    void AttachHandles(TControl* control);
    void DetachHandles();
    void ShowSelectionMarks();
    TWinControl* GroupOf(TControl* control) const;
    void PaintOverlay(QPainter& painter);

    bool FActive = false;
    bool FRootWasVisible = true;
    QPointer<TCustomForm> FRoot;
    int FGridX = 8;
    int FGridY = 8;
    bool FSnap = true;
    bool FPerforming = false;
    QPointer<TControl> FCurrentTarget;
    TControlHandles* FHandles = nullptr;
    bool FRepaintMarks = false;
    bool FAttachOnRelease = false;
    bool FDragging = false;
    bool FOutlinesUndrawn = false;
    bool FBanding = false;
    QList<TControl*> FSelection;
    QList<TControl*> FSnapshot;
    QPointer<TWinControl> FContainer;
    QRect FBandRect;
    QList<TRectClass> FDragOutlines;
    QRect FClipRect;
    int FDragRefX = 0, FDragRefY = 0;
    TComponent* FMenuOwner = nullptr;
    QPointer<TPopupMenu> FUserMenu;
    TPopupMenu* FContextMenu = nullptr;
    int FUpdateCount = 0;
    QPointer<TDesignOverlay> FOverlay;
};

// ---- the component

class TLVCustomDesigner : public TComponent {
    Q_OBJECT
public:
    explicit TLVCustomDesigner(TComponent* owner = nullptr);
    ~TLVCustomDesigner() override;

    bool Active() const;
    void SetActive(bool v);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);
    void SetDesignForm(TCustomForm* form);
    TLVFormDesigner* FormDesigner() const { return FFormDesigner.get(); }

    TMethod FOnActiveChanged;

private:
    std::shared_ptr<TLVFormDesigner> FFormDesigner;
    QPointer<TPopupMenu> FPopupMenu;
};

class TLVDesigner : public TLVCustomDesigner {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(TMethod OnActiveChanged MEMBER FOnActiveChanged)
    Q_MOC_INCLUDE("platform/controls/menus/TPopupMenu.h")
public:
    Q_INVOKABLE explicit TLVDesigner(TComponent* owner = nullptr)
        : TLVCustomDesigner(owner)
    {
    }
};

// Dialog front ends of the alignment and size commands: confirmed, and the two codes.
struct TDialogCodes {
    bool Confirmed = false;
    int First = 0;
    int Second = 0;
};
