// The base data module's field handlers: dates, times, percents, numbers. Layer: data.
#include "data/RadicalD.h"

#include "host/LibCommon.h"
#include "platform/db/fields/TAggregateField.h"
#include "platform/db/fields/TField.h"
#include "platform/db/fields/TFloatField.h"
#include "platform/db/fields/TNumericField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"

namespace {
// Edited: the data set is being edited or inserted, and a string field holds more than blanks.
bool IsEditedValue(const TField* field)
{
    const TDataSet* dataSet = field->DataSet();
    // A data set that is neither editing nor inserting answers false, so the validators below let
    // such values through unchecked.
    if (!dataSet || (dataSet->State() != dsEdit && dataSet->State() != dsInsert))
        return false;
    // Only ftString gets the blank test; a field of another type counts as edited even when it is
    // empty.
    return field->DataType() != ftString || !field->AsString().trimmed().isEmpty();
}

// An empty result means no format, and the callers then use the plain value.
QString DisplayFormatOf(const TField* field)
{
    const auto* numeric = qobject_cast<const TNumericField*>(field);
    return numeric ? numeric->DisplayFormat() : QString();
}

// The field's range as the number would be checked: true when the field has no range or the
// value lies inside it.
bool WithinRange(const TField* field, double value)
{
    // A limit of 0 stands for no limit on that side, so a field that leaves both at 0 accepts
    // every number.
    double min = 0;
    double max = 0;
    if (const auto* f = qobject_cast<const TFloatField*>(field)) {
        min = f->MinValue();
        max = f->MaxValue();
    } else if (const auto* i = qobject_cast<const TIntegerField*>(field)) {
        min = double(i->MinValue());
        max = double(i->MaxValue());
    } else {
        return true;
    }
    const QString format = DisplayFormatOf(field);
    const double shown
        = format.isEmpty() ? value : FormatFloat(format, value).remove(u',').toDouble();
    return (max == 0 || max > shown) && (min == 0 || min < shown);
}
}

void TdmRadical::DateFieldGetText(TField* Sender, QString& Text, bool)
{
    if (Sender->IsNull() || Sender->AsString().isEmpty()) {
        Text.clear();
        return;
    }
    Text = DateStorageToText(Sender->AsString(), UseRocYear, DateSeparator);
}

void TdmRadical::DateFieldSetText(TField* Sender, const QString& Text)
{
    // UseRocYear must have the same value here as in DateFieldGetText, or the two conversions stop
    // being each other's reverse.
    Sender->SetAsString(DateTextToStorage(Text, UseRocYear));
}

void TdmRadical::DateFieldValidate(TField* Sender)
{
    // Abort raises the silent exception, so the value is refused without an error box for the
    // exception itself.
    if (IsEditedValue(Sender) && !IsValidDateText(Sender->AsString(), Sender->DisplayWidth()))
        Abort();
}

void TdmRadical::TimeFieldGetText(TField* Sender, QString& Text, bool)
{
    const QString stored = Sender->AsString();
    // The stored text has no colon: "0930" is shown as "09:30". Characters after the fourth are
    // not shown.
    Text = Sender->IsNull() || stored.isEmpty() ? QString()
                                                : stored.left(2) + u':' + stored.mid(2, 2);
}

void TdmRadical::TimeFieldSetText(TField* Sender, const QString& Text)
{
    QString text = Text;
    // Typed "09:30" is stored as "0930", the form that TimeFieldGetText splits; text typed without
    // a colon is stored as it is.
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0)
        text.remove(colon, 1);
    Sender->SetAsString(text);
}

void TdmRadical::TimeFieldValidate(TField* Sender)
{
    if (IsEditedValue(Sender) && !IsValidTimeText(Sender->AsString())) {
        // The message must come before Abort, which shows nothing and leaves the method at once.
        ShowMessageID(QStringLiteral("510021000"), { Sender->AsString() });
        Abort();
    }
}

void TdmRadical::PercentFieldGetText(TField* Sender, QString& Text, bool)
{
    // The field holds a fraction, so 0.125 is shown as "12.50%".
    Text = Sender->IsNull() ? QString() : QString::asprintf("%3.2f%%", Sender->AsFloat() * 100);
}

void TdmRadical::PercentFieldSetText(TField* Sender, const QString& Text)
{
    bool ok = false;
    // Everything from the first percent sign on is dropped, so "12.5%" and "12.5" both store
    // 0.125. Text that is not a number stores 0.
    double value = Text.section(u'%', 0, 0).trimmed().toDouble(&ok);
    value = ok ? value / 100 : 0;
    // If the field refuses the value with an exception, 0 is stored instead and the user sees no
    // error.
    try {
        Sender->SetAsFloat(value);
    } catch (const Exception&) {
        Sender->SetAsFloat(0);
    }
}

void TdmRadical::NumberFieldSetText(TField* Sender, const QString& Text)
{
    bool ok = false;
    double value = Text.trimmed().toDouble(&ok);
    if (!ok)
        value = 0;
    const QString format = DisplayFormatOf(Sender);
    // A number outside the range is replaced by 0, not cut to the nearest limit.
    if (WithinRange(Sender, value))
        Sender->SetAsString(
            format.isEmpty() ? QString::number(value) : FormatFloat(format, value).remove(u','));
    else
        Sender->SetAsString(QStringLiteral("0"));
}

void TdmRadical::AggregateFieldGetText(TField* Sender, QString& Text, bool)
{
    if (Sender->IsNull()) {
        Text.clear();
        return;
    }
    const auto* aggregate = qobject_cast<const TAggregateField*>(Sender);
    // The format is read by property name; an aggregate without one gives an empty string and
    // falls back to the field's own text.
    const QString format = aggregate ? aggregate->property("DisplayFormat").toString() : QString();
    Text = format.isEmpty() ? Sender->AsString() : FormatFloat(format, Sender->AsFloat());
}
