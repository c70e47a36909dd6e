// TCustomListBox. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomListBox.h"

#include "platform/classes/TStrings.h"

#include <QListWidget>
#include <QSignalBlocker>

// Holds the texts, the selected flags and the focused index itself, so they can be read and
// written before a widget exists, and mirrors them into a QListWidget. A change in FItems calls
// ItemsChanged, which resets the flags and refills the widget. Selection writes by the program go
// out through SyncSelectionToWidget with signals blocked; a user's pick comes back through the
// handler connected in CreateWidget, which copies the widget's state and calls Click.
TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner)
    , FItems(new TStringList(this))
{
    // The handler is given by name, so the string must match the invokable method ItemsChanged.
    FItems->FOnChange = TMethod(this, "ItemsChanged");
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

// Unhooks the list first, so that a change to it during the rest of the destruction can't call
// into a box already half gone.
TCustomListBox::~TCustomListBox() { FItems->FOnChange = TMethod(); }

QListWidget* TCustomListBox::ListWidget() const { return qobject_cast<QListWidget*>(Widget()); }

TStrings* TCustomListBox::Items() const { return FItems; }

void TCustomListBox::SetItems(TStrings* items)
{
    if (items != FItems)
        FItems->Assign(items);
}

int TCustomListBox::Count() const { return FItems->Count(); }

// A change of items drops the marks of a multiple selection. The index is kept as a position, not
// as a text; if it falls past the end (index 4 with 3 items left) it becomes -1.
void TCustomListBox::ItemsChanged(TObject*)
{
    FSelected = QList<bool>(FItems->Count(), false);
    if (FItemIndex >= FItems->Count())
        FItemIndex = -1;
    // With single selection the indexed item is the selected one, so its flag is set again; with
    // multiple selection the index is only the focus.
    if (FItemIndex >= 0)
        FSelected[FItemIndex] = !FMultiSelect;
    FillWidget();
}

bool TCustomListBox::Sorted() const { return FItems->Sorted(); }

void TCustomListBox::SetSorted(bool v) { FItems->SetSorted(v); }

// An index out of range means no item rather than an error. With MultiSelect only the focus moves
// and the flags stay.
void TCustomListBox::SetItemIndex(int index)
{
    if (index < -1 || index >= Count())
        index = -1;
    FItemIndex = index;
    if (!FMultiSelect) {
        FSelected = QList<bool>(Count(), false);
        if (index >= 0)
            FSelected[index] = true;
    }
    SyncSelectionToWidget();
}

void TCustomListBox::SetMultiSelect(bool v)
{
    FMultiSelect = v;
    if (QListWidget* l = ListWidget())
        l->setSelectionMode(v ? (FExtendedSelect ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::MultiSelection)
                              : QAbstractItemView::SingleSelection);
}

int TCustomListBox::SelCount() const
{
    if (!FMultiSelect)
        return -1;
    return int(FSelected.count(true));
}

bool TCustomListBox::Selected(int index) const
{
    return index >= 0 && index < FSelected.size() && FSelected.at(index);
}

void TCustomListBox::SetSelected(int index, bool selected)
{
    if (index < 0 || index >= Count())
        return;
    if (!FMultiSelect) {
        // Unselecting an item that isn't the current one changes nothing: with index 2,
        // unselecting 1 keeps 2, while unselecting 2 gives -1.
        SetItemIndex(selected ? index : (FItemIndex == index ? -1 : FItemIndex));
        return;
    }
    FSelected[index] = selected;
    SyncSelectionToWidget();
}

void TCustomListBox::Clear() { FItems->Clear(); }

void TCustomListBox::ClearSelection()
{
    FSelected = QList<bool>(Count(), false);
    if (!FMultiSelect)
        FItemIndex = -1;
    SyncSelectionToWidget();
}

int TCustomListBox::ItemAtPos(const QPoint& pos, bool existing) const
{
    QListWidget* l = ListWidget();
    if (!l)
        return existing ? -1 : Count();
    const int row = l->row(l->itemAt(pos));
    // Below the last item, existing chooses between -1 and Count(), the position where a new item
    // would go.
    return row >= 0 ? row : (existing ? -1 : Count());
}

void TCustomListBox::FillWidget()
{
    QListWidget* l = ListWidget();
    if (!l)
        return;
    FFilling = true;
    const QSignalBlocker block(l);
    l->clear();
    l->addItems(FItems->ToStringList());
    FFilling = false;
    // Clearing the widget lost its selection, so it is put back from FSelected.
    SyncSelectionToWidget();
}

void TCustomListBox::SyncSelectionToWidget()
{
    QListWidget* l = ListWidget();
    if (!l)
        return;
    const QSignalBlocker block(l);
    for (int i = 0; i < l->count() && i < FSelected.size(); ++i)
        l->item(i)->setSelected(FSelected.at(i));
    // NoUpdate moves the current row without touching the flags just applied; ClearAndSelect makes
    // that row the only selected one.
    if (FItemIndex >= 0 && FItemIndex < l->count())
        l->setCurrentRow(FItemIndex,
            FMultiSelect ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
}

QWidget* TCustomListBox::CreateWidget(QWidget* parentWidget)
{
    auto* l = new QListWidget(parentWidget);
    connect(l, &QListWidget::itemSelectionChanged, this, [this] {
        QListWidget* w = ListWidget();
        if (!w || FFilling)
            return;
        for (int i = 0; i < w->count() && i < FSelected.size(); ++i)
            FSelected[i] = w->item(i)->isSelected();
        FItemIndex = w->currentRow();
        if (!IsDesigning())
            Click();
    });
    return l;
}

void TCustomListBox::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    // The mode must be set before filling: under single selection the widget would keep just one
    // of several flags.
    SetMultiSelect(FMultiSelect);
    FillWidget();
}
