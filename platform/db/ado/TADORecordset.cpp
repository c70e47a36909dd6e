// TADORecordset. Layer: platform/db.
#include "platform/db/ado/TADORecordset.h"

#include "platform/db/DBConsts.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ado/TADOXmlReader.h"
#include "platform/db/ado/TADOXmlWriter.h"

// Keeps a cursor over shared rows: the store holds the values, FView lists the handles of the rows
// this cursor shows, in its own order, and FPos is an index into that list. FPos runs from -1
// (before the first row) to FView.size() (after the last), and CurrentRow turns it into a handle
// for the store. SetSort and SetFilter parse their text first and then call Requery, which
// rebuilds FView from the store's order. Opening drops the former sort and filter, whose column
// indexes belong to the old schema.
void TADORecordset::Open(TRowStorePtr store)
{
    FStore = std::move(store);
    FSortText.clear();
    FSortKeys.clear();
    FFilterText.clear();
    FFilter.reset();
    FView = FStore ? FStore->Order() : std::vector<int>();
    FPos = 0;
}

void TADORecordset::OpenXml(QByteArray data) { Open(TADOXmlReader::Read(std::move(data))); }

void TADORecordset::OpenXmlText(const QString& text) { Open(TADOXmlReader::ReadText(text)); }

void TADORecordset::Close()
{
    FStore.reset();
    FView.clear();
    FPos = 0;
    FFilter.reset();
}

QByteArray TADORecordset::SaveXml() const
{
    if (!FStore)
        DatabaseError(QStringLiteral("Operation is not allowed when the object is closed"));
    // The view goes along with the store, so the writer receives this cursor's sort order and
    // filtered selection.
    return TADOXmlWriter::Write(*FStore, FView);
}

int TADORecordset::FieldIndex(const QString& name) const
{
    return FStore ? FStore->Schema().IndexOf(name) : -1;
}

TADORecordsetPtr TADORecordset::Clone(bool readOnly) const
{
    auto clone = std::make_shared<TADORecordset>();
    clone->Open(FStore);
    clone->FReadOnly = readOnly;
    return clone;
}

void TADORecordset::MoveNext()
{
    if (FPos < int(FView.size()))
        ++FPos;
}

void TADORecordset::MovePrevious()
{
    if (FPos >= 0)
        --FPos;
}

int TADORecordset::CurrentRow() const
{
    if (FPos < 0 || FPos >= int(FView.size()))
        return -1;
    return FView[size_t(FPos)];
}

void TADORecordset::SetBookmark(int row)
{
    for (size_t i = 0; i < FView.size(); ++i) {
        if (FView[i] == row) {
            FPos = int(i);
            return;
        }
    }
    FPos = int(FView.size());
}

QVariant TADORecordset::Value(int col) const
{
    const int row = CurrentRow();
    if (row < 0 || !FStore)
        return QVariant();
    return FStore->Value(row, col);
}

void TADORecordset::SetSort(const QString& text)
{
    // Keys collect in a local list, so an error in a later item leaves the previous sort in force.
    TSortKeys keys;
    for (const QString& rawItem : text.split(u',')) {
        QString item = rawItem.trimmed();
        if (item.isEmpty())
            continue;
        bool descending = false;
        QString name;
        if (item.startsWith(u'[')) {
            const qsizetype end = item.indexOf(u']');
            if (end < 0)
                DatabaseError(QStringLiteral("Invalid sort text: %1").arg(text));
            // For "[Unit Price] DESC" the bracket closes at index 11, so 10 characters from index
            // 1 give the name and "DESC" is left over.
            name = item.mid(1, end - 1);
            item = item.mid(end + 1).trimmed();
        } else {
            const qsizetype blank = item.indexOf(u' ');
            name = blank < 0 ? item : item.left(blank);
            item = blank < 0 ? QString() : item.mid(blank + 1).trimmed();
        }
        if (item.compare(u"DESC", Qt::CaseInsensitive) == 0)
            descending = true;
        else if (!item.isEmpty() && item.compare(u"ASC", Qt::CaseInsensitive) != 0)
            DatabaseError(QStringLiteral("Invalid sort text: %1").arg(text));
        const int col = FieldIndex(name);
        if (col < 0)
            DatabaseError(DBConsts::FieldNotFound().arg(name));
        keys.push_back(TSortKey { col, descending, true });
    }
    FSortText = text;
    FSortKeys = keys;
    Requery();
}

std::unique_ptr<TFilterExpression> TADORecordset::ParseCriteria(const QString& text) const
{
    return TFilterExpression::Parse(
        text, [this](const QString& name) { return FieldIndex(name); }, TFilterSyntax::ADO);
}

bool TADORecordset::RowMatches(const TFilterExpression& e, int row) const
{
    TFilterSettings settings;
    settings.CaseInsensitive = true;
    settings.PartialCompare = false;
    return e.Matches([this, row](int col) { return FStore->Value(row, col); }, settings);
}

void TADORecordset::SetFilter(const QString& text)
{
    // Clearing a filter that is not there only goes back to the first row.
    if (text.trimmed().isEmpty() && !FFilter) {
        FFilterText = text;
        FPos = 0;
        return;
    }
    // Parsing comes before FFilterText changes, so criteria that fail to parse leave the old
    // filter and its text together.
    FFilter = text.trimmed().isEmpty() ? nullptr : ParseCriteria(text);
    FFilterText = text;
    Requery();
    // Requery tries to return to the former row, so the reset has to follow it.
    FPos = 0;
}

void TADORecordset::Requery()
{
    if (!FStore) {
        FView.clear();
        return;
    }
    // The handle must be taken before FView is replaced, because FPos means nothing in the new
    // list.
    const int keep = CurrentRow();
    std::vector<int> rows = FStore->Order();
    TRowOrder::Sort(*FStore, rows, FSortKeys);
    if (FFilter) {
        std::vector<int> visible;
        for (int r : rows)
            if (RowMatches(*FFilter, r))
                visible.push_back(r);
        rows.swap(visible);
    }
    FView.swap(rows);
    FPos = 0;
    if (keep >= 0)
        SetBookmark(keep);
    // SetBookmark went to end-of-file because the row is no longer shown; the cursor falls back to
    // the first row.
    if (FPos >= int(FView.size()) && keep >= 0)
        FPos = 0;
}

bool TADORecordset::Find(const QString& criteria, int skipRecords, bool forward)
{
    const auto e = ParseCriteria(criteria);
    // With no skip the current row itself is tested, so a repeated search needs a skip of 1: from
    // position 4 that starts at 5 forward or 3 backward.
    int pos = FPos + (forward ? skipRecords : -skipRecords);
    const int step = forward ? 1 : -1;
    for (; pos >= 0 && pos < int(FView.size()); pos += step) {
        if (RowMatches(*e, FView[size_t(pos)])) {
            FPos = pos;
            return true;
        }
    }
    FPos = forward ? int(FView.size()) : -1;
    return false;
}
