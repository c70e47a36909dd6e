// TSpinEdit. Layer: platform/controls.
#include "platform/controls/samples/TSpinEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <limits>

namespace {

// The spin box's text field (its lineEdit() is not public).
QLineEdit* EditorOf(QSpinBox* s) { return s->findChild<QLineEdit*>(); }

}

// Runs an integer edit on a QSpinBox, with FText as the text both sides share. Changes in the box
// arrive through textChanged, which stores the text, marks it modified and calls Change; SetText
// goes the other way with the box's signals blocked, so one change is not reported twice. Limits
// hold only while FMinValue and FMaxValue differ, a rule CheckValue and ApplyRange must both
// follow.
TSpinEdit::TSpinEdit(TComponent* owner)
    : TCustomEdit(owner)
{
    SetBounds(0, 0, 121, 22);
    FText = QStringLiteral("0");
}

QSpinBox* TSpinEdit::SpinBox() const { return qobject_cast<QSpinBox*>(Widget()); }

int TSpinEdit::CheckValue(int v) const
{
    // With limits 1 and 10, 500 becomes 10; with 0 and 0 it stays 500.
    if (FMaxValue != FMinValue)
        v = qBound(FMinValue, v, FMaxValue);
    return v;
}

int TSpinEdit::Value() const
{
    bool ok = false;
    const int v = Text().trimmed().toInt(&ok);
    // Empty text, or text that is no int, reads as FMinValue.
    return ok ? v : FMinValue;
}

void TSpinEdit::SetValue(int v) { SetText(QString::number(CheckValue(v))); }

void TSpinEdit::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    if (QSpinBox* s = SpinBox()) {
        const QSignalBlocker block(s);
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        // Text that is no number cannot go through setValue, so it is put straight into the inner
        // text field.
        if (ok)
            s->setValue(v);
        else
            EditorOf(s)->setText(text);
    }
    Change();
}

void TSpinEdit::SetEditorEnabled(bool v)
{
    FEditorEnabled = v;
    if (QSpinBox* s = SpinBox())
        EditorOf(s)->setReadOnly(!v || ReadOnly());
}

void TSpinEdit::SetIncrement(int v)
{
    FIncrement = v;
    if (QSpinBox* s = SpinBox())
        s->setSingleStep(v);
}

void TSpinEdit::SetMaxValue(int v)
{
    FMaxValue = v;
    ApplyRange();
}

void TSpinEdit::SetMinValue(int v)
{
    FMinValue = v;
    ApplyRange();
}

void TSpinEdit::ApplyRange()
{
    QSpinBox* s = SpinBox();
    if (!s)
        return;
    const QSignalBlocker block(s);
    if (FMaxValue != FMinValue)
        s->setRange(FMinValue, FMaxValue);
    else
        s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // setRange may have moved the box's value, so it is set again from the text. FText is not
    // changed here; DoExit brings it within the limits.
    s->setValue(Value());
}

void TSpinEdit::DoExit()
{
    // Leaving the field holds the value to the limits, as the platform's spin edit does.
    if (CheckValue(Value()) != Value() || Text() != QString::number(Value()))
        SetValue(Value());
    TCustomEdit::DoExit();
}

QWidget* TSpinEdit::CreateWidget(QWidget* parentWidget)
{
    auto* s = new QSpinBox(parentWidget);
    connect(s, &QSpinBox::textChanged, this, [this](const QString& text) {
        if (text == FText)
            return;
        FText = text;
        SetModified(true);
        Change();
    });
    return s;
}

void TSpinEdit::InitWidget(QWidget* widget)
{
    // TCustomEdit's version is passed over, so the read-only state and the length limit are
    // applied here to the box's inner text field.
    TWinControl::InitWidget(widget);
    auto* s = static_cast<QSpinBox*>(widget);
    const QSignalBlocker block(s);
    s->setSingleStep(FIncrement);
    ApplyRange();
    EditorOf(s)->setReadOnly(!FEditorEnabled || ReadOnly());
    if (MaxLength() > 0)
        EditorOf(s)->setMaxLength(MaxLength());
}
