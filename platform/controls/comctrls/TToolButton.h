// TToolButton: a button of a tool bar: a push, check (grouped: one down among its neighbours),
// drop-down (with DropdownMenu), separator or divider. Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/TControl.h"
#include "platform/controls/menus/TPopupMenu.h"

#include <QPointer>

// Declares a control that is drawn without a window of its own and takes its place from the tool
// bar it sits in. Its style decides whether it clicks, toggles, opens a menu or merely separates.
// Setters fall into two kinds: those that only change the look repaint, and those that change the
// room needed make the bar arrange again. The mouse state is kept apart from Down, so that a held
// button and a button that is down can look different.
class TToolBar;

class TToolButton : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowAllUp MEMBER FAllowAllUp)
    Q_PROPERTY(bool AutoSize MEMBER FAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(TPopupMenu* DropdownMenu READ DropdownMenu WRITE SetDropdownMenu)
    Q_PROPERTY(bool Grouped READ Grouped WRITE SetGrouped)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(bool Indeterminate READ Indeterminate WRITE SetIndeterminate)
    Q_PROPERTY(bool Marked READ Marked WRITE SetMarked)
    Q_PROPERTY(VclStdCtrls::TToolButtonStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)
public:
    Q_INVOKABLE explicit TToolButton(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    bool Down() const { return FDown; }
    void SetDown(bool v);
    TPopupMenu* DropdownMenu() const;
    void SetDropdownMenu(TPopupMenu* menu);
    bool Grouped() const { return FGrouped; }
    // Only stores the flag: neighbours already down stay so until a grouped button next goes down.
    void SetGrouped(bool v) { FGrouped = v; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v);
    bool Indeterminate() const { return FIndeterminate; }
    void SetIndeterminate(bool v)
    {
        FIndeterminate = v;
        Invalidate();
    }
    bool Marked() const { return FMarked; }
    void SetMarked(bool v)
    {
        FMarked = v;
        Invalidate();
    }
    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle v);
    bool Wrap() const { return FWrap; }
    void SetWrap(bool v);
    // Covers both styles that ignore clicks and keep their own width in the bar's layout.
    bool IsSeparator() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }
    // The arrow part of a drop-down button, beside its face.
    static constexpr int DropDownWidth = 12;

    TToolBar* ToolBar() const;
    // The position in the bar's layout order, counting other controls too; -1 without a bar.
    int Index() const;
    // Pops the drop-down menu up under the button; true when there is one.
    bool CheckMenuDropdown();

    void SetVisible(bool v) override;
    // Also called by the bar while it arranges; only a size change from elsewhere makes the bar
    // arrange again.
    void SetBounds(int left, int top, int width, int height) override;
    void Click() override;
    void Paint(QPainter& painter) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // Sees events before the base class, and returns true only for a press it has used up itself.
    bool WidgetEvent(QEvent* event) override;
    void TextChanged() override;
    void ActionChange(TBasicAction* action) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Expects this button to be down already and raises the others in its unbroken run of grouped
    // check buttons.
    void UpdateGroup();
    void Relayout();
    bool FAllowAllUp = false, FAutoSize = false, FDown = false, FGrouped = false,
         FIndeterminate = false, FMarked = false, FWrap = false;
    // Not owned; Notification clears it when the menu is removed.
    TWeak<TPopupMenu> FDropdownMenu;
    // Any negative index means no picture.
    int FImageIndex = -1;
    TToolButtonStyle FStyle = tbsButton;
    // Passing mouse state, not published as properties: face held, mouse over the button, and
    // arrow menu being opened.
    bool FPressed = false, FMouseInControl = false, FArrowPressed = false;
};
