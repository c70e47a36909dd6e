// TDataViewFmt: the data view's style keeper and its style files. Layer: report.
#include "report/RPDataViewFmt.h"

#include "data/urClientDataSet.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/ControlTypes.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/XmlWellFormed.h"
#include "report/RPDataViewFmtF.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {

// These names are both the table's columns and the attribute names looked up in a style file, so
// renaming one makes LoadFromFile reject files saved under the earlier name.
const QString kSeq = QStringLiteral("Seq");
const QString kFieldName = QStringLiteral("FieldName");
const QString kCaption = QStringLiteral("Caption");
const QString kLength = QStringLiteral("Length");
const QString kAlign = QStringLiteral("Align");
const QString kBGColor = QStringLiteral("BGColor");
const QString kVisible = QStringLiteral("Visible");
const QString kNegStyle = QStringLiteral("NegStyle");

// White as a Windows colour value (red, green and blue 255).
constexpr int kWhite = 0x00FFFFFF;

// Accepts integers of different widths, so a file that declares a column as ftSmallint still
// passes the type check in LoadFromFile.
bool IsIntegerType(TFieldType type)
{
    return type == ftInteger || type == ftSmallint || type == ftWord || type == ftAutoInc
        || type == ftLargeint;
}

bool IsStringType(TFieldType type)
{
    return type == ftString || type == ftWideString || type == ftFixedChar
        || type == ftFixedWideChar;
}

// The 1-based line of the first text matching the pattern; 0 when none does.
int LineOf(const QString& text, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? int(text.left(m.capturedStart()).count(u'\n')) + 1 : 0;
}

QString DecodedText(const QByteArray& bytes)
{
    // Looks for a UTF-8 declaration in the first 200 bytes, ignoring case. Anything else is read
    // as Big5, since saved styles carry no encoding declaration. The result serves to find line
    // numbers; the table itself is loaded from the raw bytes.
    const QByteArray head = bytes.left(200).toLower();
    if (head.contains("encoding") && (head.contains("utf-8") || head.contains("utf8")))
        return QString::fromUtf8(bytes);
    return Big5::Decode(bytes);
}

[[noreturn]] void StyleFileError(const QString& fileName, int line, const QString& reason)
{
    // Zero means the line is unknown, and the message then leaves it out.
    if (line > 0)
        throw EDatabaseError(QStringLiteral("資料瀏覽格式檔 \"%1\" 第 %2 行無法讀取：%3")
                                 .arg(fileName)
                                 .arg(line)
                                 .arg(reason));
    throw EDatabaseError(
        QStringLiteral("資料瀏覽格式檔 \"%1\" 無法讀取：%2").arg(fileName, reason));
}

}

TDataViewFmt::TDataViewFmt(TComponent* owner)
    : TComponent(owner)
    , FStyleTable(new TurClientDataSet(this))
{
    FStyleTable->SetName(QStringLiteral("StyleTable"));
    // Routes posts on the style table to StyleTableAfterPost, so the methods that edit rows need
    // not set FModified themselves.
    FStyleTable->setProperty(
        "AfterPost", QVariant::fromValue(TMethod(this, "StyleTableAfterPost")));
}

TDataViewFmt::~TDataViewFmt() = default;

// The posts made by SyncWithDataSet count too, which is why LoadFromFile clears the flag after
// synchronizing. Deleting a row does not by itself come through here.
void TDataViewFmt::StyleTableAfterPost(TObject*) { FModified = true; }

void TDataViewFmt::PrepareTable()
{
    FStyleTable->SetIndexFieldNames(kSeq);
    FStyleTable->First();
}

void TDataViewFmt::CreateEmptyStyle()
{
    // The table must be closed before its field definitions are replaced; CreateDataSet then
    // builds and opens it from the new ones.
    FStyleTable->Close();
    TFieldDefs* defs = FStyleTable->FieldDefs();
    defs->Clear();
    defs->Add(kSeq, ftInteger);
    defs->Add(kFieldName, ftString, 20);
    defs->Add(kCaption, ftString, 40);
    defs->Add(kLength, ftInteger);
    defs->Add(kAlign, ftInteger);
    defs->Add(kBGColor, ftInteger);
    defs->Add(kVisible, ftString, 1);
    defs->Add(kNegStyle, ftInteger);
    FStyleTable->SetIndexFieldNames(kSeq);
    FStyleTable->CreateDataSet();
    PrepareTable();
}

void TDataViewFmt::LoadFromFile(const QString& fileName)
{
    // A missing file is no error: the empty style gets a default row for each field in
    // SyncWithDataSet below.
    if (!QFile::exists(fileName)) {
        CreateEmptyStyle();
    } else {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            StyleFileError(fileName, 0, file.errorString());
        const QByteArray bytes = file.readAll();
        const QString text = DecodedText(bytes);
        // Where the XML itself is broken the checker knows the line.
        const QString fault = XmlWellFormedError(QByteArrayView(bytes));
        // Checked before the table is closed, so a file with broken XML leaves the style in use
        // untouched.
        if (!fault.isEmpty()) {
            static const QRegularExpression line(QStringLiteral("^line (\\d+)"));
            StyleFileError(fileName, line.match(fault).captured(1).toInt(), fault);
        }
        // Clears the old definitions and the index so that the packet brings its own columns. The
        // index on Seq returns in PrepareTable, once that column is known to exist.
        FStyleTable->Close();
        FStyleTable->FieldDefs()->Clear();
        FStyleTable->SetIndexFieldNames(QString());
        try {
            FStyleTable->SetData(bytes);
        } catch (const std::exception& e) {
            static const QRegularExpression metadata(
                QStringLiteral("<METADATA"), QRegularExpression::CaseInsensitiveOption);
            StyleFileError(fileName, LineOf(text, metadata), QString::fromUtf8(e.what()));
        }
        // A packet of some other table is not a style.
        const struct {
            const QString& Name;
            bool Integer;
        } required[]
            = { { kSeq, true }, { kFieldName, false }, { kCaption, false }, { kLength, true },
                  { kAlign, true }, { kBGColor, true }, { kVisible, false }, { kNegStyle, true } };
        // Each column must exist with a fitting type, because the other methods read and write
        // them by name without checking again.
        for (const auto& r : required) {
            TField* f = FStyleTable->FindField(r.Name);
            const bool fits
                = f && (r.Integer ? IsIntegerType(f->DataType()) : IsStringType(f->DataType()));
            if (fits)
                continue;
            // A column of the wrong type is reported at its own attrname entry, such as
            // attrname="Seq"; a missing one has no entry, so the line of the FIELDS element is
            // given instead.
            const QString pattern = f ? QStringLiteral("attrname\\s*=\\s*[\"']%1[\"']")
                                            .arg(QRegularExpression::escape(r.Name))
                                      : QStringLiteral("<FIELDS");
            const int line = LineOf(
                text, QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
            // Closed before raising, so that the foreign table does not stay behind as the style;
            // GetFieldStyle and the Record methods do nothing on a closed table.
            FStyleTable->Close();
            StyleFileError(fileName, line,
                f ? QStringLiteral("欄位 %1 的型態不符").arg(r.Name)
                  : QStringLiteral("缺少欄位 %1").arg(r.Name));
        }
        PrepareTable();
    }
    SyncWithDataSet();
    PrepareTable();
    // Must come last: the synchronization above may post rows, and filling in defaults on load is
    // not to count as an unsaved change.
    FModified = false;
}

void TDataViewFmt::SaveToFile(const QString& fileName)
{
    // Settles a pending edit first so that it is in the file.
    FStyleTable->CheckBrowseMode();
    const TBookmark position = FStyleTable->Bookmark();
    FStyleTable->MergeChangeLog();
    FStyleTable->SaveToFile(fileName);
    if (FStyleTable->BookmarkValid(position))
        FStyleTable->SetBookmark(position);
    // Reached when saving did not raise; after a failed save the style still counts as modified.
    FModified = false;
}

void TDataViewFmt::SyncWithDataSet()
{
    TDataSet* data = DataSet();
    if (!FStyleTable->Active())
        CreateEmptyStyle();
    FStyleTable->CheckBrowseMode();
    QStringList fields;
    if (data)
        for (TField* f : data->Fields()->List())
            fields << f->FieldName();
    // Without a result set this is empty, and the loop below then removes every row.
    const QSet<QString> present(fields.begin(), fields.end());

    bool deleted = false;
    FStyleTable->First();
    while (!FStyleTable->Eof()) {
        if (!present.contains(FStyleTable->FieldByName(kFieldName)->AsString())) {
            // Deleting makes the following row current, so calling Next here as well would skip
            // one.
            FStyleTable->Delete();
            deleted = true;
        } else {
            FStyleTable->Next();
        }
    }
    if (deleted) {
        // The rows in their Seq order first, so that renumbering visits each row once.
        QList<TBookmark> rows;
        for (FStyleTable->First(); !FStyleTable->Eof(); FStyleTable->Next())
            rows << FStyleTable->Bookmark();
        int seq = 1;
        // Rows with Seq 1, 3, 4 become 1, 2, 3. Posting a new Seq can move a row within the index,
        // hence the walk over bookmarks instead of Next.
        for (const TBookmark& row : rows) {
            FStyleTable->SetBookmark(row);
            FStyleTable->Edit();
            FStyleTable->FieldByName(kSeq)->SetAsInteger(seq++);
            FStyleTable->Post();
        }
    }

    QSet<QString> described;
    for (FStyleTable->First(); !FStyleTable->Eof(); FStyleTable->Next())
        described.insert(FStyleTable->FieldByName(kFieldName)->AsString());
    // Continues the numbering 1 to n: with three rows left, two new fields get Seq 4 and 5.
    int next = FStyleTable->RecordCount() + 1;
    if (data) {
        for (TField* f : data->Fields()->List()) {
            if (described.contains(f->FieldName()))
                continue;
            // Noted at once so that a field name occurring twice in the list gets one row.
            described.insert(f->FieldName());
            FStyleTable->Append();
            FStyleTable->FieldByName(kSeq)->SetAsInteger(next++);
            FStyleTable->FieldByName(kFieldName)->SetAsString(f->FieldName());
            FStyleTable->FieldByName(kCaption)->SetAsString(f->FieldName());
            FStyleTable->FieldByName(kLength)->SetAsInteger(
                DefaultLength(f->DataType(), f->Size()));
            FStyleTable->FieldByName(kAlign)->SetAsInteger(DefaultAlign(f->DataType()));
            FStyleTable->FieldByName(kBGColor)->SetAsInteger(kWhite);
            FStyleTable->FieldByName(kVisible)->SetAsString(QStringLiteral("Y"));
            FStyleTable->FieldByName(kNegStyle)->SetAsInteger(0);
            FStyleTable->Post();
        }
    }
    FStyleTable->First();
}

int TDataViewFmt::DefaultLength(int fieldType, int size)
{
    // Widths are in characters: -32768 needs 6 and 65535 needs 5. Types not listed take their
    // declared size, so a string field of size 30 gets 30.
    switch (TFieldType(fieldType)) {
    case ftSmallint:
        return 6;
    case ftInteger:
    case ftAutoInc:
        return 10;
    case ftWord:
        return 5;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return 12;
    case ftDate:
        return 10;
    case ftTime:
        return 8;
    case ftDateTime:
        return 20;
    default:
        return size;
    }
}

int TDataViewFmt::DefaultAlign(int fieldType)
{
    switch (TFieldType(fieldType)) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
        return 1;
    default:
        return 0;
    }
}

// The result points to FFieldStyle, which the next successful call overwrites, so copy what must
// last. The search also moves the table's current row.
TFieldStyle* TDataViewFmt::GetFieldStyle(const QString& fieldName)
{
    if (!FStyleTable->Active())
        return nullptr;
    FStyleTable->CheckBrowseMode();
    for (FStyleTable->First(); !FStyleTable->Eof(); FStyleTable->Next()) {
        if (FStyleTable->FieldByName(kFieldName)->AsString() != fieldName)
            continue;
        FFieldStyle.Seq = FStyleTable->FieldByName(kSeq)->AsInteger();
        FFieldStyle.FieldName = fieldName;
        FFieldStyle.Caption = FStyleTable->FieldByName(kCaption)->AsString();
        FFieldStyle.Length = FStyleTable->FieldByName(kLength)->AsInteger();
        FFieldStyle.Align = FStyleTable->FieldByName(kAlign)->AsInteger();
        FFieldStyle.BGColor = FStyleTable->FieldByName(kBGColor)->AsInteger();
        FFieldStyle.NegStyle = FStyleTable->FieldByName(kNegStyle)->AsInteger();
        FFieldStyle.Visible = FStyleTable->FieldByName(kVisible)->AsString() == QLatin1String("Y");
        return &FFieldStyle;
    }
    return nullptr;
}

namespace {

// Puts the table on the row of that field name (exact match).
bool LocateRow(TurClientDataSet* table, const QString& fieldName)
{
    // On success the cursor stays on the row found, which SetIntegerOfRow then edits.
    for (table->First(); !table->Eof(); table->Next())
        if (table->FieldByName(kFieldName)->AsString() == fieldName)
            return true;
    return false;
}

void SetIntegerOfRow(
    TurClientDataSet* table, const QString& fieldName, const QString& column, int value)
{
    if (!LocateRow(table, fieldName))
        return;
    // An unchanged value is not posted, so it does not mark the style as modified. A null also
    // reads as 0, so the IsNull test lets a real 0 replace it.
    if (table->FieldByName(column)->AsInteger() == value && !table->FieldByName(column)->IsNull())
        return;
    table->Edit();
    table->FieldByName(column)->SetAsInteger(value);
    table->Post();
}

}

void TDataViewFmt::RecordColumnOrder()
{
    TDataSet* data = DataSet();
    if (!data || !FStyleTable->Active())
        return;
    FStyleTable->CheckBrowseMode();
    // Index counts from 0 and Seq from 1. Two rows may share a Seq midway and the index may
    // reorder them, which does no harm because each row is searched by name from the top.
    for (TField* f : data->Fields()->List())
        SetIntegerOfRow(FStyleTable, f->FieldName(), kSeq, f->Index() + 1);
    FStyleTable->First();
}

void TDataViewFmt::RecordColumnWidth(const QString& fieldName, int width)
{
    if (!FStyleTable->Active())
        return;
    FStyleTable->CheckBrowseMode();
    SetIntegerOfRow(FStyleTable, fieldName, kLength, width);
}

QString TDataViewFmt::RowsText() const
{
    if (!FStyleTable->Active())
        return QString();
    // Although the method is const, this can post a pending edit, and the loop moves the cursor;
    // the bookmark brings it back.
    FStyleTable->CheckBrowseMode();
    const TBookmark position = FStyleTable->Bookmark();
    QStringList lines;
    for (FStyleTable->First(); !FStyleTable->Eof(); FStyleTable->Next()) {
        QStringList values;
        // Nulls get their own text so that a null and an empty string compare as different.
        for (TField* f : FStyleTable->Fields()->List())
            values << (f->IsNull() ? QStringLiteral("<null>") : f->AsString());
        lines << values.join(u'\t');
    }
    if (FStyleTable->BookmarkValid(position))
        FStyleTable->SetBookmark(position);
    return lines.join(u'\n');
}

bool TDataViewFmt::EditStyle()
{
    if (!FStyleTable->Active())
        CreateEmptyStyle();
    std::unique_ptr<TDataViewFmtF> dialog(TClassRegistry::Create<TDataViewFmtF>(nullptr));
    // The dialog receives the table as XML text, so cancelling it leaves the style as it was.
    dialog->SetStyleData(FStyleTable->XMLData());
    if (dialog->ShowModal() != mrOk)
        return false;
    // Taken before the table is replaced, for the comparison below. If the rows are equal,
    // FModified keeps its value, so earlier unsaved changes still count.
    const QString before = RowsText();
    FStyleTable->SetXMLData(dialog->StyleData());
    // Set again after the replacement, since RowsText must list the rows in Seq order for the two
    // texts to be comparable.
    FStyleTable->SetIndexFieldNames(kSeq);
    FStyleTable->First();
    // Taking the dialog's table posts nothing; an accepted edit is a change all the same, so
    // that closing the window offers to save it.
    if (RowsText() != before)
        FModified = true;
    return true;
}
