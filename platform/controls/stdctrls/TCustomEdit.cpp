// TCustomEdit. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

// Holds a text field's text, limits and selection in the control and mirrors them to a QLineEdit
// when there is one. Program writes go through SetText, which stores the text, updates the widget
// with signals blocked and fires OnChange itself. Edits in the widget arrive through
// WidgetTextChanged, which applies the case rule, marks the text as modified and fires the same
// event. Without a widget the stored selection is used; with one, the widget's own selection
// counts.
TCustomEdit::TCustomEdit(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

QLineEdit* TCustomEdit::LineEdit() const { return qobject_cast<QLineEdit*>(Widget()); }

QString TCustomEdit::ApplyCharCase(const QString& text) const
{
    switch (FCharCase) {
    case ecUpperCase:
        return text.toUpper();
    case ecLowerCase:
        return text.toLower();
    default:
        return text;
    }
}

void TCustomEdit::SetText(const QString& text)
{
    const QString shown = ApplyCharCase(text);
    // Writing an equal text changes nothing: no OnChange, and Modified and the selection stay as
    // they are.
    if (shown == FText)
        return;
    FText = shown;
    FModified = false;
    FSelStart = int(FText.size());
    FSelLength = 0;
    if (QLineEdit* e = LineEdit()) {
        const QSignalBlocker block(e);
        // Comes after FText is stored and before setText, because the limit depends on the new
        // text and QLineEdit cuts what exceeds it.
        e->setMaxLength(WidgetMaxLength());
        e->setText(FText);
    }
    Change();
}

// With a limit of 5, a text of 8 characters gives 8 and one of 3 gives 5.
int TCustomEdit::WidgetMaxLength() const
{
    // The limit holds for typing; a longer text written by the program is kept whole.
    return FMaxLength > 0 ? qMax(FMaxLength, int(FText.size())) : 32767;
}

void TCustomEdit::Change() { FOnChange(static_cast<TObject*>(this)); }

void TCustomEdit::WidgetTextChanged(const QString& text)
{
    QLineEdit* e = LineEdit();
    QString shown = ApplyCharCase(text);
    if (e && shown != text) {
        const int pos = e->cursorPosition();
        // setText emits textChanged, which would lead straight back into this method.
        const QSignalBlocker block(e);
        e->setText(shown);
        e->setCursorPosition(pos);
    }
    // Typing "a" over a selected "A" in upper case ends as the same text, so no change is
    // reported.
    if (shown == FText)
        return;
    FText = shown;
    FModified = true;
    Change();
}

void TCustomEdit::SetBorderStyle(TFormBorderStyle v)
{
    FBorderStyle = v;
    if (QLineEdit* e = LineEdit())
        e->setFrame(v != bsNone);
}

void TCustomEdit::SetCharCase(TEditCharCase v)
{
    FCharCase = v;
    const QString shown = ApplyCharCase(FText);
    // Going through SetText means a real conversion also fires OnChange and clears Modified.
    if (shown != FText)
        SetText(shown);
}

void TCustomEdit::SetMaxLength(int v)
{
    FMaxLength = qMax(0, v);
    if (QLineEdit* e = LineEdit())
        e->setMaxLength(WidgetMaxLength());
}

void TCustomEdit::SetPasswordChar(QChar v)
{
    FPasswordChar = v;
    if (QLineEdit* e = LineEdit())
        e->setEchoMode(v.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TCustomEdit::SetReadOnly(bool v)
{
    FReadOnly = v;
    // LineEdit() is null when the control's widget is a QPlainTextEdit, so that type is handled on
    // its own.
    if (QLineEdit* e = LineEdit())
        e->setReadOnly(v);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(Widget()))
        p->setReadOnly(v);
}

int TCustomEdit::SelStart() const
{
    // selectionStart gives -1 without a selection, so the cursor position stands in for it.
    if (QLineEdit* e = LineEdit())
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return FSelStart;
}

void TCustomEdit::SetSelStart(int v)
{
    FSelStart = qBound(0, v, int(FText.size()));
    FSelLength = 0;
    if (QLineEdit* e = LineEdit())
        e->setCursorPosition(FSelStart);
}

int TCustomEdit::SelLength() const
{
    if (QLineEdit* e = LineEdit())
        return e->hasSelectedText() ? int(e->selectedText().size()) : 0;
    return FSelLength;
}

void TCustomEdit::SetSelLength(int v)
{
    const int start = SelStart();
    FSelStart = start;
    // Held to the text that remains: 6 characters with start 4 and length 5 gives 2.
    FSelLength = qBound(0, v, int(FText.size()) - start);
    if (QLineEdit* e = LineEdit())
        e->setSelection(start, FSelLength);
}

QString TCustomEdit::SelText() const { return FText.mid(SelStart(), SelLength()); }

void TCustomEdit::SetSelText(const QString& text)
{
    // Start and length are read first, because SetText resets the selection. Replacing 2
    // characters at 1 in "abcd" with "X" gives "aXd" with the cursor at 2.
    const int start = SelStart();
    const int length = SelLength();
    QString t = FText;
    t.replace(start, length, text);
    SetText(t);
    SetSelStart(start + int(text.size()));
}

void TCustomEdit::SelectAll()
{
    // Has to come first, since SetSelStart sets the length back to 0.
    SetSelStart(0);
    SetSelLength(int(FText.size()));
}

void TCustomEdit::CopyToClipboard()
{
    if (QLineEdit* e = LineEdit())
        e->copy();
}

void TCustomEdit::CutToClipboard()
{
    if (QLineEdit* e = LineEdit())
        e->cut();
}

void TCustomEdit::PasteFromClipboard()
{
    if (QLineEdit* e = LineEdit())
        e->paste();
}

void TCustomEdit::Undo()
{
    if (QLineEdit* e = LineEdit())
        e->undo();
}

bool TCustomEdit::CanUndo() const
{
    QLineEdit* e = LineEdit();
    return e && e->isUndoAvailable();
}

QWidget* TCustomEdit::CreateWidget(QWidget* parentWidget)
{
    auto* e = new QLineEdit(parentWidget);
    // textChanged fires for setText as well as for typing, which is why the control's own writes
    // block signals.
    connect(
        e, &QLineEdit::textChanged, this, [this](const QString& text) { WidgetTextChanged(text); });
    return e;
}

void TCustomEdit::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    // Expects the QLineEdit made by CreateWidget; a derived class that creates another kind of
    // widget must not pass it here.
    auto* e = static_cast<QLineEdit*>(widget);
    const QSignalBlocker block(e);
    e->setMaxLength(WidgetMaxLength());
    e->setText(FText);
    e->setFrame(FBorderStyle != bsNone);
    e->setReadOnly(FReadOnly);
    e->setEchoMode(FPasswordChar.isNull() ? QLineEdit::Normal : QLineEdit::Password);
    // Set after the text, since setText moves the cursor to the end, and before the selection,
    // which moving the cursor would drop.
    e->setCursorPosition(FSelStart);
    if (FSelLength > 0)
        e->setSelection(FSelStart, FSelLength);
}
