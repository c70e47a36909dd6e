// TCustomRadioGroup. Layer: platform/controls.
#include "platform/controls/extctrls/TCustomRadioGroup.h"

#include "platform/classes/TStrings.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

// Turns a string list into radio buttons inside a group box, with FItemIndex deciding which one is
// checked. Changed items, a new widget or the end of loading rebuild the buttons; changed columns,
// size or font only move them. Buttons exist only once there is a widget, but the items and the
// index work without one.
TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomGroupBox(owner)
    , FItems(new TStringList(this))
{
    FItems->FOnChange = TMethod(this, "ItemsChanged");
    SetTabStop(true);
}

// The list outlives this destructor body, so it is cut off from ItemsChanged first.
TCustomRadioGroup::~TCustomRadioGroup() { FItems->FOnChange = TMethod(); }

TStrings* TCustomRadioGroup::Items() const { return FItems; }

void TCustomRadioGroup::SetItems(TStrings* items)
{
    if (items != FItems)
        FItems->Assign(items);
}

void TCustomRadioGroup::ItemsChanged(TObject*)
{
    // With 3 items left, index 4 becomes 2, and an emptied list gives -1. While loading, the index
    // may arrive before its items, so Loaded does the limiting.
    if (!IsLoading() && FItemIndex >= FItems->Count())
        FItemIndex = FItems->Count() - 1;
    RebuildButtons();
}

void TCustomRadioGroup::SetColumns(int v)
{
    v = qBound(1, v, 16);
    if (FColumns == v)
        return;
    FColumns = v;
    ArrangeButtons();
}

void TCustomRadioGroup::SetItemIndex(int v)
{
    if (IsLoading()) {
        FItemIndex = v;
        return;
    }
    v = qBound(-1, v, FItems->Count() - 1);
    if (FItemIndex == v)
        return;
    FItemIndex = v;
    for (int i = 0; i < FButtons.size(); ++i)
        if (QRadioButton* b = FButtons.at(i)) {
            const QSignalBlocker block(b);
            b->setChecked(i == FItemIndex);
        }
    Click();
}

void TCustomRadioGroup::Loaded()
{
    TCustomGroupBox::Loaded();
    FItemIndex = qBound(-1, FItemIndex, FItems->Count() - 1);
    RebuildButtons();
}

// Fills column by column. With 5 items, 2 columns, a size of 185 by 105 and a text height of 15,
// there are 3 rows of 28 pixels, and index 4 lands at (95, 44), 87 wide.
QRect TCustomRadioGroup::ButtonRect(int index) const
{
    const int count = FItems->Count();
    if (index < 0 || index >= count)
        return QRect();
    const int perColumn = (count + FColumns - 1) / FColumns;
    const int buttonWidth = (Width() - 10) / FColumns;
    const int textHeight = QFontMetrics(Font()->ToQFont()).height();
    const int area = Height() - textHeight - 5;
    const int buttonHeight = area / perColumn;
    const int topMargin = textHeight + 1 + (area % perColumn) / 2;
    return QRect((index / perColumn) * buttonWidth + 8,
        (index % perColumn) * buttonHeight + topMargin, buttonWidth, buttonHeight);
}

void TCustomRadioGroup::RebuildButtons()
{
    QWidget* box = Widget();
    if (!box)
        return;
    for (const QPointer<QRadioButton>& b : FButtons)
        delete b.data();
    FButtons.clear();
    for (int i = 0; i < FItems->Count(); ++i) {
        auto* b = new QRadioButton(FItems->Get(i), box);
        // Qt would not let the checked button of an exclusive set be unchecked, yet index -1 needs
        // that; SetItemIndex keeps the buttons exclusive instead.
        b->setAutoExclusive(false);
        b->setChecked(i == FItemIndex);
        AdoptWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, i] {
            if (IsDesigning())
                return;
            SetItemIndex(i);
            // Clicking the checked button toggles it off, and SetItemIndex returns early for an
            // unchanged index, so it is checked again here.
            if (QRadioButton* self = FButtons.value(i))
                self->setChecked(true);
        });
        FButtons.append(b);
        b->show();
    }
    ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons()
{
    for (int i = 0; i < FButtons.size(); ++i)
        if (QRadioButton* b = FButtons.at(i))
            b->setGeometry(ButtonRect(i));
}

void TCustomRadioGroup::InitWidget(QWidget* widget)
{
    TCustomGroupBox::InitWidget(widget);
    RebuildButtons();
}

void TCustomRadioGroup::Resize()
{
    TCustomGroupBox::Resize();
    ArrangeButtons();
}

void TCustomRadioGroup::FontChanged()
{
    TCustomGroupBox::FontChanged();
    ArrangeButtons();
}
