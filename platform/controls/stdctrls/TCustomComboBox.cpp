// TCustomComboBox. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomComboBox.h"

#include "platform/classes/TStrings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Tells the control when its list opens and closes.
class TComboWidget : public QComboBox {
public:
    // Both callbacks must be set, since they are called without a check for an empty function.
    TComboWidget(std::function<void()> opened, std::function<void()> closed, QWidget* parent)
        : QComboBox(parent)
        , FOpened(std::move(opened))
        , FClosed(std::move(closed))
    {
    }
    void showPopup() override
    {
        // Runs before the list is shown, so a drop-down handler can still fill or change the items
        // that appear.
        FOpened();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        FClosed();
    }

private:
    std::function<void()> FOpened, FClosed;
};

}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner)
    , FItems(new TStringList(this))
{
    // Hooks the control to its own list, so that edits made directly through Items also reach the
    // widget.
    FItems->FOnChange = TMethod(this, "ItemsChanged");
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox()
{
    // The widget calls back (close-up, activation) while it is destroyed: it goes first.
    DestroyHandle();
    // The list still exists here; unhooking it keeps a later change from calling ItemsChanged on a
    // partly destroyed control.
    FItems->FOnChange = TMethod();
}

QComboBox* TCustomComboBox::ComboWidget() const { return qobject_cast<QComboBox*>(Widget()); }

TStrings* TCustomComboBox::Items() const { return FItems; }

void TCustomComboBox::SetItems(TStrings* items)
{
    // The list object itself is never replaced, so the change hook set in the constructor stays in
    // place; assigning the list to itself is skipped.
    if (items != FItems)
        FItems->Assign(items);
}

bool TCustomComboBox::Sorted() const { return FItems->Sorted(); }

void TCustomComboBox::SetSorted(bool v) { FItems->SetSorted(v); }

QString TCustomComboBox::ApplyCharCase(const QString& text) const
{
    return FCharCase == ecUpperCase ? text.toUpper()
        : FCharCase == ecLowerCase  ? text.toLower()
                                    : text;
}

// Brings index and text back in line after the list changed. With items a, b, c and "b" picked at
// 1, inserting x at the front makes item 1 "a", which differs from FText, so IndexOf finds "b"
// again at 2.
void TCustomComboBox::ItemsChanged(TObject*)
{
    // Index and text may be loaded before the items they refer to, so they are left untouched
    // here; Loaded matches them up.
    if (IsLoading()) {
        FillWidget();
        return;
    }
    // The item that was picked stays picked when its text is still in the list.
    if (FItemIndex >= FItems->Count() || (FItemIndex >= 0 && FItems->Get(FItemIndex) != FText))
        FItemIndex = FText.isEmpty() ? -1 : FItems->IndexOf(FText);
    // A drop-down list can't hold a text without an item, while an editable box keeps what it had.
    if (!Editable() && FItemIndex < 0 && !IsLoading())
        FText.clear();
    FillWidget();
}

void TCustomComboBox::FillWidget()
{
    QComboBox* c = ComboWidget();
    if (!c)
        return;
    // The blocker silences only the combo box itself; FFilling makes UserPicked and UserTyped
    // ignore whatever else arrives during the refill.
    FFilling = true;
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(FItems->ToStringList());
    c->setCurrentIndex(FItemIndex);
    // Must follow setCurrentIndex, which changes the edit text too; a free text that matches no
    // item would be lost otherwise.
    if (c->isEditable())
        c->setEditText(FText);
    FFilling = false;
}

void TCustomComboBox::SetText(const QString& text)
{
    const QString shown = ApplyCharCase(text);
    if (IsLoading()) {
        FText = shown;
        return;
    }
    if (!Editable()) {
        // An unknown text gives -1 here, which clears both the index and the text.
        SetItemIndex(FItems->IndexOf(shown));
        return;
    }
    FText = shown;
    const int match = FItems->IndexOf(shown);
    // The index is taken only when the item equals the text exactly, however IndexOf compares.
    // Text "abc" beside an item "ABC" therefore gives -1 and stays as free text.
    FItemIndex = match >= 0 && FItems->Get(match) == shown ? match : -1;
    if (QComboBox* c = ComboWidget()) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(FItemIndex);
        c->setEditText(FText);
    }
}

void TCustomComboBox::SetItemIndex(int index)
{
    // The items may not be loaded yet, so the index is stored without a range check; Loaded does
    // that check.
    if (IsLoading()) {
        FItemIndex = index;
        return;
    }
    // An index outside the list means no item: with three items, 5 becomes -1. An editable box
    // then keeps its text, a drop-down list loses it.
    if (index < -1 || index >= FItems->Count())
        index = -1;
    FItemIndex = index;
    if (index >= 0)
        FText = FItems->Get(index);
    else if (!Editable())
        FText.clear();
    if (QComboBox* c = ComboWidget()) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(index);
        if (c->isEditable())
            c->setEditText(FText);
    }
}

void TCustomComboBox::SetCharCase(TEditCharCase v) { FCharCase = v; }

void TCustomComboBox::SetDropDownCount(int v)
{
    FDropDownCount = qMax(1, v);
    if (QComboBox* c = ComboWidget())
        c->setMaxVisibleItems(FDropDownCount);
}

void TCustomComboBox::SetMaxLength(int v)
{
    FMaxLength = qMax(0, v);
    // Only an editable box has a line edit. A limit of 0 means none and is passed on as 32767,
    // QLineEdit's own default.
    if (QComboBox* c = ComboWidget(); c && c->lineEdit())
        c->lineEdit()->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TCustomComboBox::SetStyle(TComboBoxStyle v)
{
    if (FStyle == v)
        return;
    FStyle = v;
    if (!Editable() && FItemIndex < 0 && !IsLoading())
        FText.clear();
    if (QComboBox* c = ComboWidget()) {
        const QSignalBlocker block(c);
        // Turning this on makes Qt create a new line edit, so its signal has to be connected again
        // before the refill restores the text.
        c->setEditable(Editable());
        ConnectLineEdit();
        FillWidget();
    }
}

bool TCustomComboBox::DroppedDown() const
{
    QComboBox* c = ComboWidget();
    return c && c->view() && c->view()->isVisible();
}

void TCustomComboBox::SetDroppedDown(bool v)
{
    if (QComboBox* c = ComboWidget()) {
        if (v)
            c->showPopup();
        else
            c->hidePopup();
    }
}

QString TCustomComboBox::SelText() const
{
    QComboBox* c = ComboWidget();
    return c && c->lineEdit() ? c->lineEdit()->selectedText() : QString();
}

void TCustomComboBox::SelectAll()
{
    if (QComboBox* c = ComboWidget(); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

void TCustomComboBox::Clear()
{
    // Emptying the list resets the index through ItemsChanged, but an editable box keeps its text
    // there, so the text is cleared separately.
    FItems->Clear();
    SetText(QString());
}

void TCustomComboBox::Change() { FOnChange(static_cast<TObject*>(this)); }

void TCustomComboBox::Select()
{
    if (!FOnSelect.IsEmpty())
        FOnSelect(static_cast<TObject*>(this));
    else
        Change();
}

void TCustomComboBox::DropDown() { FOnDropDown(static_cast<TObject*>(this)); }

void TCustomComboBox::CloseUp() { FOnCloseUp(static_cast<TObject*>(this)); }

void TCustomComboBox::UserPicked(int index)
{
    if (FFilling || IsDesigning() || index < 0 || index >= FItems->Count())
        return;
    // Index and text are updated before the events fire, so handlers already see the new pick.
    FItemIndex = index;
    FText = FItems->Get(index);
    if (QComboBox* c = ComboWidget(); c && c->isEditable()) {
        const QSignalBlocker block(c);
        c->setEditText(FText);
    }
    Click();
    Select();
}

void TCustomComboBox::UserTyped(const QString& text)
{
    if (FFilling)
        return;
    QString shown = ApplyCharCase(text);
    if (shown != text)
        if (QComboBox* c = ComboWidget(); c && c->lineEdit()) {
            // setText moves the cursor to the end, so its place is put back. With upper case,
            // typing b between A and C gives "AbC", rewritten as "ABC" with the cursor still at 2.
            // setText doesn't emit textEdited, so this method isn't entered again.
            const int pos = c->lineEdit()->cursorPosition();
            const QSignalBlocker block(c);
            c->lineEdit()->setText(shown);
            c->lineEdit()->setCursorPosition(pos);
        }
    if (shown == FText)
        return;
    FText = shown;
    const int match = FItems->IndexOf(shown);
    FItemIndex = match >= 0 && FItems->Get(match) == shown ? match : -1;
    Change();
}

QWidget* TCustomComboBox::CreateWidget(QWidget* parentWidget)
{
    auto* c = new TComboWidget([this] { DropDown(); }, [this] { CloseUp(); }, parentWidget);
    c->setEditable(Editable());
    // Otherwise Qt would add a typed text to its own rows on Enter, and row numbers would no
    // longer match FItems.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Qt emits activated for the user's choice only, not for setCurrentIndex, so program writes
    // don't reach UserPicked.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this](int i) { UserPicked(i); });
    return c;
}

void TCustomComboBox::ConnectLineEdit()
{
    QComboBox* c = ComboWidget();
    QLineEdit* e = c ? c->lineEdit() : nullptr;
    // Both InitWidget and SetStyle call this; the check keeps one line edit from being connected
    // twice, which would run UserTyped twice per key.
    if (!e || e == FConnectedEdit)
        return;
    FConnectedEdit = e;
    AdoptWidget(e);
    connect(e, &QLineEdit::textEdited, this, [this](const QString& t) { UserTyped(t); });
}

void TCustomComboBox::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    ConnectLineEdit();
    auto* c = static_cast<QComboBox*>(widget);
    c->setMaxVisibleItems(FDropDownCount);
    if (c->lineEdit())
        c->lineEdit()->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
    FillWidget();
}

void TCustomComboBox::Loaded()
{
    TWinControl::Loaded();
    // Settles the values stored unchecked during loading, with a valid index winning over the
    // text. Items a, b with index 1 and text "a" end as "b"; with index -1 and text "b" the index
    // becomes 1.
    if (FItemIndex >= FItems->Count())
        FItemIndex = -1;
    if (FItemIndex < 0 && !FText.isEmpty())
        FItemIndex = FItems->IndexOf(FText);
    if (FItemIndex >= 0)
        FText = FItems->Get(FItemIndex);
    else if (!Editable())
        FText.clear();
    FillWidget();
}
