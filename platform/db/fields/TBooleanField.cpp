// TBooleanField. Layer: platform/db.
#include "platform/db/fields/TBooleanField.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DBConvert.h"
#include "platform/rtl/Conversions.h"

#include <algorithm>

// Converts between truth values and a configurable pair of texts. SetDisplayValues splits the
// pair, and ToNative, ValueToString and DefaultWidth all work from the two halves.
TBooleanField::TBooleanField(TComponent* owner)
    : TField(owner)
{
    SetDataTypeForClass(ftBoolean);
}

void TBooleanField::SetDisplayValues(const QString& values)
{
    FDisplayValues = values;
    // Only the first semicolon separates: "Yes;No" is cut at 3 into "Yes" and "No", and any later
    // semicolon belongs to the false text.
    const qsizetype sep = values.indexOf(u';');
    if (values.isEmpty()) {
        FTrueText = QStringLiteral("True");
        FFalseText = QStringLiteral("False");
    } else if (sep < 0) {
        FTrueText = values;
        // With no separator, false is shown as an empty string.
        FFalseText.clear();
    } else {
        FTrueText = values.left(sep);
        FFalseText = values.mid(sep + 1);
    }
}

QVariant TBooleanField::ToNative(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // The field's own texts are tried before the general boolean words. An empty one is
        // skipped, otherwise blank input would match it.
        if (!FTrueText.isEmpty() && text.compare(FTrueText, Qt::CaseInsensitive) == 0)
            return true;
        if (!FFalseText.isEmpty() && text.compare(FFalseText, Qt::CaseInsensitive) == 0)
            return false;
        bool b = false;
        if (!TryStrToBool(text, b))
            throw EConvertError(DBConsts::InvalidBoolean().arg(text));
        return b;
    }
    if (value.typeId() == QMetaType::Bool)
        return value;
    // Any non-zero number counts as true.
    return value.toDouble() != 0;
}

QString TBooleanField::ValueToString(const QVariant& native) const
{
    return native.toBool() ? FTrueText : FFalseText;
}

void TBooleanField::SetAsString(const QString& text)
{
    // Empty text means no value, not false.
    if (text.isEmpty())
        Clear();
    else
        SetValue(text);
}

int TBooleanField::DefaultWidth() const
{
    return int(std::max(FTrueText.size(), FFalseText.size()));
}
