// TurADODataSet. Layer: data.
#include "data/urADODataSet.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/db/DBConvert.h"
#include "platform/db/ado/TXmlTextStream.h"
#include "platform/db/fields/TField.h"

TurADODataSet::TurADODataSet(TComponent* owner)
    : TADODataSet(owner)
{
    // A client-side static cursor keeps the rows in memory, and batch locking holds edits in the
    // recordset until a batch update. LocateRecord sorts its clone only with this cursor location.
    SetCommandType(cmdText);
    SetCursorLocation(clUseClient);
    SetCursorType(ctStatic);
    SetLockType(ltBatchOptimistic);
}

TurADODataSet::~TurADODataSet()
{
    // The component is marked as being destroyed before it closes. Closing here, not in the base
    // destructor, matters because virtual calls still reach this class's overrides, such as
    // DestroyLookupCursor.
    Destroying();
    if (Active())
        Close();
}

bool TurADODataSet::LoadFromXML(const QString& text)
{
    if (text.isEmpty())
        return false;
    TXmlTextStream stream(text);
    stream.open(QIODevice::ReadOnly);
    return LoadFromStream(&stream);
}

bool TurADODataSet::LoadFromStream(QIODevice* stream)
{
    try {
        // The base class must be named: an unqualified call would find this method again and
        // recurse without end.
        TCustomADODataSet::LoadFromStream(stream);
        Resync();
        return true;
    } catch (...) {
        // Closing after a failed load may raise as well; that second error is swallowed so that
        // the caller still gets plain false.
        try {
            Close();
        } catch (...) {
        }
        return false;
    }
}

namespace {

// A field's name as ADO's sort and criteria want it.
QString AdoName(const QString& name) { return name.contains(u' ') ? u'[' + name + u']' : name; }

bool IsStringField(TFieldType t)
{
    return t == ftString || t == ftFixedChar || t == ftWideString || t == ftFixedWideChar;
}

bool IsDateField(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

// One criterion of the provider's search: "(name=value)", "(name like 'value*')".
QString Criterion(const TField* field, const QVariant& value, bool partial)
{
    QString text = DBConvert::VarToStr(value);
    QString op = QStringLiteral("=");
    QString quote;
    // Null and empty text give the same criterion, "(name=Null)", without quotes.
    if (DBConvert::IsNull(value) || text.isEmpty()) {
        text = QStringLiteral("Null");
    } else if (IsDateField(field->DataType())) {
        quote = QStringLiteral("#");
    } else if (IsStringField(field->DataType())) {
        // Only string fields can match partially; dates and numbers keep "=" even when partial is
        // asked for.
        if (partial) {
            text += u'*';
            op = QStringLiteral(" like ");
        }
        // A value with an apostrophe would end a quoted literal early, so it is enclosed in #
        // instead: O'Neil becomes (NAME=#O'Neil#).
        quote = text.contains(u'\'') ? QStringLiteral("#") : QStringLiteral("'");
    }
    return u'(' + AdoName(field->FieldName()) + op + quote + text + quote + u')';
}

}

bool TurADODataSet::LocateRecord(
    const QString& keyFields, const QVariant& keyValues, TLocateOptions options, bool syncCursor)
{
    // A pending edit is posted or dropped before the search. This holds for Lookup too, although
    // it does not move the data set.
    CheckBrowseMode();
    UpdateCursorPos();
    CursorPosChanged();
    if (syncCursor)
        DoBeforeScroll();
    bool found = false;
    int foundRow = -1;
    try {
        const QList<TField*> keys = GetFieldList(keyFields);
        if (keys.isEmpty() || !Recordset())
            return false;
        // The search walks a clone, so the data set's own recordset stays where it is until a row
        // is found. The clone is reused until DestroyLookupCursor drops it.
        if (!FLookupCursor)
            FLookupCursor = Recordset()->Clone(true);
        if (CursorLocation() == clUseClient) {
            QStringList names;
            for (TField* f : keys)
                names << AdoName(f->FieldName());
            // The clone is sorted by the key fields, so with several matches the first in key
            // order wins, not the first in the data set's order. An unchanged sort is not set
            // again.
            const QString sort = names.join(u',');
            if (FLookupCursor->Sort() != sort)
                FLookupCursor->SetSort(sort);
        }
        // This removes the filter that an earlier partial search on several keys left on the
        // clone. The loops below do not rewind the cursor; they count on ADO's rule that setting
        // the filter goes to the first row.
        FLookupCursor->SetFilter(QString());
        const QVariantList values = KeyValueList(keyValues, int(keys.size()));
        TRowStore* store = FLookupCursor->Store().get();
        if (keys.size() == 1) {
            // One key: the value's text against each row's text; Null rows are skipped.
            const QString wanted = DBConvert::VarToStr(values.value(0));
            // Field numbers start at 1 and store columns at 0. A field without a column gets -1
            // and matches no row.
            const int col = keys[0]->FieldNo() - 1;
            const bool text = col >= 0 && store->KindOf(col) == TStoreKind::Text;
            for (; !FLookupCursor->Eof(); FLookupCursor->MoveNext()) {
                const int row = FLookupCursor->CurrentRow();
                if (col < 0 || store->IsNull(row, col))
                    continue;
                if (text ? store->TextAt(row, col) == wanted : store->Text(row, col) == wanted)
                    break;
            }
        } else {
            // Several keys: each value right-aligned to its field's declared size, joined.
            QString wanted;
            // The padding keeps the parts apart: with sizes 2 and 2, "A" and "BC" give " ABC",
            // while "AB" and "C" give "AB C". The rows below must be padded in the same way. A
            // value longer than its size is not cut.
            for (int k = 0; k < keys.size(); ++k)
                wanted += QStringLiteral("%1").arg(
                    DBConvert::VarToStr(values.value(k)), keys[k]->Size());
            for (; !FLookupCursor->Eof(); FLookupCursor->MoveNext()) {
                const int row = FLookupCursor->CurrentRow();
                QString have;
                for (TField* f : keys) {
                    const int col = f->FieldNo() - 1;
                    have += QStringLiteral("%1").arg(
                        col >= 0 ? store->Text(row, col) : QString(), f->Size());
                }
                if (have == wanted)
                    break;
            }
        }
        // The exact pass has run to the end by now, so the partial search has to start again from
        // the first row.
        if (FLookupCursor->Eof() && options.testFlag(loPartialKey)) {
            FLookupCursor->MoveFirst();
            if (keys.size() == 1) {
                FLookupCursor->Find(Criterion(keys[0], values.value(0), true), 0, true);
            } else {
                QStringList criteria;
                // Only the last key gets the wildcard: values X and Y give (A='X') AND (B like
                // 'Y*') for string fields A and B. The filter leaves the clone on its first match,
                // or at Eof when there is none.
                for (int k = 0; k < keys.size(); ++k)
                    criteria << Criterion(keys[k], values.value(k), k == keys.size() - 1);
                FLookupCursor->SetFilter(criteria.join(QStringLiteral(" AND ")));
            }
        }
        found = !FLookupCursor->Eof();
        if (found) {
            // A clone shares its bookmarks with the recordset it came from, so the clone's
            // position can be applied to the data set's recordset.
            foundRow = FLookupCursor->Bookmark();
            if (syncCursor) {
                Recordset()->SetBookmark(foundRow);
                // A row that the data set's own recordset cannot stand on counts as not found.
                if (Recordset()->Eof() || Recordset()->Bof()) {
                    found = false;
                    CursorPosChanged();
                }
            }
        }
    } catch (...) {
        found = false;
    }
    if (found && syncCursor) {
        // The bookmark is turned into a position among the data set's rows; a row that has none
        // there is also reported as not found.
        const int index = IndexOfRow(foundRow);
        if (index < 0)
            return false;
        GotoFoundRow(index);
    }
    return found;
}

bool TurADODataSet::Locate(
    const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    return LocateRecord(keyFields, keyValues, options, true);
}

QVariant TurADODataSet::Lookup(
    const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    if (!LocateRecord(keyFields, keyValues, TLocateOptions(), false))
        return QVariant();
    try {
        // The search has left the clone on the found row, so the values are read there and the
        // data set's record does not change.
        return ResultValuesAt(FLookupCursor->CurrentRow(), resultFields);
    } catch (...) {
        return QVariant();
    }
}

void RegisterurADODataSet() { TClassRegistry::Register<TurADODataSet>(); }
