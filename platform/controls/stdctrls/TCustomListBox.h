// TCustomListBox: a list of texts over QListWidget with one or several selected; a user's pick
// fires OnClick, the program's ItemIndex writes fire nothing. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"

#include <QList>

// Declares a list box whose state lives in the control, with the QListWidget as a view that may
// not exist yet. Items, flags and index depend on each other: the flags run parallel to the items,
// and the index is a position among them or -1. Code that changes one of them must keep the others
// in step and then bring the widget up to date.
class QListWidget;
class TStrings;
class TStringList;

class TCustomListBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(VclControls::TFormBorderStyle BorderStyle MEMBER FBorderStyle)
    Q_PROPERTY(int Columns MEMBER FColumns)
    Q_PROPERTY(bool ExtendedSelect MEMBER FExtendedSelect)
    Q_PROPERTY(VclStdCtrls::TImeMode ImeMode MEMBER FImeMode)
    Q_PROPERTY(QString ImeName MEMBER FImeName)
    Q_PROPERTY(bool IntegralHeight MEMBER FIntegralHeight)
    Q_PROPERTY(int ItemHeight MEMBER FItemHeight)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex STORED false)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(VclStdCtrls::TListBoxStyle Style MEMBER FStyle)
    Q_PROPERTY(TMethod OnDrawItem MEMBER FOnDrawItem)
    Q_PROPERTY(TMethod OnMeasureItem MEMBER FOnMeasureItem)
    Q_MOC_INCLUDE("platform/classes/TStrings.h")
public:
    Q_INVOKABLE explicit TCustomListBox(TComponent* owner = nullptr);
    ~TCustomListBox() override;

    TStrings* Items() const;
    void SetItems(TStrings* items);
    int Count() const;
    // The focused (single selection: the selected) item; -1 for none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool v);
    // The number of selected items, or -1 when MultiSelect is off.
    int SelCount() const;
    bool Selected(int index) const;
    // Ignores an index out of range; with single selection it works through SetItemIndex.
    void SetSelected(int index, bool selected);
    bool Sorted() const;
    void SetSorted(bool v);
    void Clear();
    // With MultiSelect the focused index survives; otherwise it becomes -1 as well.
    void ClearSelection();
    int ItemAtPos(const QPoint& pos, bool existing) const;

    TMethod FOnDrawItem, FOnMeasureItem;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    // Null while there is no widget, so callers must check.
    QListWidget* ListWidget() const;

private:
    Q_INVOKABLE void ItemsChanged(TObject* sender);
    void FillWidget();
    void SyncSelectionToWidget();

    // Created with the box as owner and kept for its whole life; SetItems copies into it instead
    // of replacing the pointer.
    TStringList* FItems;
    // One flag per item, in the order of FItems; ItemsChanged rebuilds it at the new count.
    QList<bool> FSelected;
    int FItemIndex = -1;
    TFormBorderStyle FBorderStyle = bsSingle;
    int FColumns = 0;
    // FExtendedSelect matters to the widget only together with FMultiSelect, where it chooses
    // extended over plain multiple selection.
    bool FExtendedSelect = true, FIntegralHeight = false, FMultiSelect = false;
    TImeMode FImeMode = imDontCare;
    QString FImeName;
    int FItemHeight = 16;
    TListBoxStyle FStyle = lbStandard;
    // True only while FillWidget swaps the items, so that the selection handler doesn't take the
    // emptied widget for a user's pick.
    bool FFilling = false;
};
