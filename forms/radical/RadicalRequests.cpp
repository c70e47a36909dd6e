// TfrmRadical: requests to the host: messages, lookups, code lookups, the usage log, the help
// media and the column settings. Layer: forms.
#include "forms/Radical.h"

#include "data/urADODataSet.h"
#include "forms/radical/RadicalSupport.h"
#include "host/LibCommon.h"
#include "host/LibRTTI.h"
#include "host/LibWTS.h"
#include "host/urDecoder.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/TApplication.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TCustomDBGrid.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TextFunctions.h"

#include <memory>

namespace {

// The text of a field of the current row; empty when the data set has no such field.
QString FieldText(const TDataSet* dataSet, const QString& name)
{
    const TField* field = dataSet->FindField(name);
    return field ? field->AsString() : QString();
}

QString JoinWithTabs(const QStringList& items)
{
    // A tab follows each item, the last one included: A and B give A, tab, B, tab. An empty list
    // gives an empty text.
    QString text;
    for (const QString& item : items)
        text += item + u'\t';
    return text;
}

}

int TfrmRadical::MessageByID(
    const QString& messageID, const QVariantList& args, int flags, const QString& caption)
{
    // The host's text for the ID serves as the format pattern for args. If the text stays empty,
    // the box names the ID instead, so a missing message is still shown and the caller still gets
    // the box's answer.
    QString text;
    FDecoder->GetMessageText(messageID, text);
    if (!text.isEmpty())
        text = Format(text, args);
    else
        text = Format(QStringLiteral("Message ID[%s] not define"), messageID);
    return Application()->MessageBox(text, caption.isEmpty() ? Caption() : caption, flags);
}

void TfrmRadical::OpenLookup(const QString& tableName, const QString& seqID,
    const QStringList& paramValues, const QStringList& returnFields, bool multiSelect,
    QString& result)
{
    // The request travels as named values stored in the decoder, so they must all be added before
    // OpenHostForm runs at the end. Cleared here so that no text of an earlier lookup remains if
    // the host writes nothing.
    result.clear();
    QString table = tableName;
    QString window;
    const int dash = int(tableName.indexOf(u'-'));
    // The name is cut at the first dash: ABC-W1 asks for table ABC in window W1, and ABC-W1-2
    // gives window W1-2. Without a dash, or with nothing after it, the window stays empty and is
    // chosen from the table below.
    if (dash >= 0) {
        table = tableName.left(dash);
        window = tableName.mid(dash + 1);
    }
    FDecoder->AddRequestValue(QStringLiteral("TableName"), table, true);
    FDecoder->AddRequestValue(QStringLiteral("SeqID"), seqID);
    FDecoder->AddRequestValue(QStringLiteral("ParamValues"), JoinWithTabs(paramValues));
    FDecoder->AddRequestValue(QStringLiteral("ReturnFields"), JoinWithTabs(returnFields));
    FDecoder->AddRequestValue(QStringLiteral("MultiSelected"),
        multiSelect ? QStringLiteral("True") : QStringLiteral("False"));
    FDecoder->AddRequestValue(
        QStringLiteral("MPowerKind"), FDecoder->ReadValue(psAppInfo, QStringLiteral("AppPower")));
    // Gets the undivided table name, window part included. It runs before the active control is
    // read, so a focus or text it changes still counts for the Value request.
    BeforeLookup(tableName, seqID);

    QString value;
    TWinControl* active = ActiveControl();
    // The lookup starts from what the user has in front of them: the displayed text of a grid's
    // selected field, or the whole text of an edit. With any other active control, or none, Value
    // is sent empty.
    if (active && active->InheritsFromName(QStringLiteral("TwwDBGrid"))) {
        // The grid's selected field is a public property, not a published one: ask the grid.
        if (auto* grid = qobject_cast<TCustomDBGrid*>(active))
            if (TField* field = grid->SelectedField())
                value = field->DisplayText();
    } else if (active && active->InheritsFromName(QStringLiteral("TCustomEdit"))) {
        value = active->GetText();
    }
    FDecoder->AddRequestValue(QStringLiteral("Value"), value);

    if (window.isEmpty()) {
        // Reached only when the caller named no window. For ZAMDFA and ZAMDHA the fifth to seventh
        // characters of the form's class name decide: TfrmCRMOrder gives CRM and so UWCrmcust. For
        // ZAMDGA an application name that starts with RVX, in upper or lower case, picks
        // UWSUPPLY-RVX. Tables not listed share UWcommon.
        if (table == QLatin1String("ZAMDEA"))
            window = QStringLiteral("UWgoods");
        else if (table == QLatin1String("ZAMDFA") || table == QLatin1String("ZAMDHA"))
            window = ClassName().toUpper().mid(4, 3) == QLatin1String("CRM")
                ? QStringLiteral("UWCrmcust")
                : QStringLiteral("UWcust");
        else if (table == QLatin1String("ZAMDGA"))
            window = FDecoder->ReadValue(psAppInfo, QStringLiteral("Name"))
                         .toUpper()
                         .startsWith(QLatin1String("RVX"))
                ? QStringLiteral("UWSUPPLY-RVX")
                : QStringLiteral("UWsupply");
        else if (table == QLatin1String("HYAFJA"))
            window = QStringLiteral("UWPARTNER");
        else
            window = QStringLiteral("UWcommon");
    }
    FDecoder->OpenHostForm(window, result);
}

void TfrmRadical::RunCodeLookup(const QString& codeTable, const QString& codeID,
    const QStringList& values, const QStringList& returnFields, const QString& filter,
    QString& result)
{
    // The result is flat text: a tab between fields and a carriage return between rows, with none
    // after the last. Two rows with returnFields A and B give A1, tab, B1, return, A2, tab, B2. No
    // rows give an empty text.
    result.clear();
    QString answer;
    FDecoder->RunCode(codeTable, codeID, filter, values, QString(), -1, answer);
    std::unique_ptr<TurADODataSet> rows(RadicalSupport::LoadAnswer(answer));
    QStringList lines;
    if (rows->RecordCount() > 0)
        rows->First();
    // The record count is tested again in the loop, so a data set without records is never asked
    // for Eof or stepped.
    for (; rows->RecordCount() > 0 && !rows->Eof(); rows->Next()) {
        QStringList fields;
        // A field the answer lacks becomes an empty entry, so the others keep their place in the
        // line.
        for (const QString& name : returnFields)
            fields << FieldText(rows.get(), name);
        lines << fields.join(u'\t');
    }
    result = lines.join(u'\r');
}

void TfrmRadical::LogUsage(const QString& v1, const QString& v2, const QString& v3,
    const QString& v4, const QString& v5, const QString& v6, const QString& v7, const QString& v8,
    const QString& v9)
{
    // Only success is remembered. Until both the table and the procedure are found, each call asks
    // the host again and logs nothing; afterwards the check is skipped.
    if (!FUsageLogFound) {
        std::unique_ptr<TurADODataSet> objects(RadicalSupport::QueryHost(FDecoder,
            QStringLiteral(
                "SELECT * FROM  sysobjects WHERE (name = 'SaveToZAMBUE' or  name = 'ZAMBUE' )")));
        if (objects->RecordCount() < 2)
            return;
        FUsageLogFound = true;
    }
    // Copied into an array because the field-by-field log below changes some entries and sends the
    // rest again unchanged.
    QString values[9] = { v1, v2, v3, v4, v5, v6, v7, v8, v9 };
    // The values are captured by reference, so each call sends what the array holds at that
    // moment. The order of names must match it: values[0] goes out as BUE002, values[4] as BUE006,
    // values[8] as BUE903.
    const auto send = [this, &values] {
        static const char* const names[9] = { "BUE002", "BUE003", "BUE004", "BUE005", "BUE006",
            "BUE007", "BUE008", "BUE901", "BUE903" };
        QString sql = QStringLiteral("EXEC dbo.SaveToZAMBUE ");
        for (int i = 0; i < 9; ++i)
            sql += (i ? QStringLiteral(", @") : QStringLiteral("@")) + QLatin1String(names[i])
                + QStringLiteral(" = ") + QuotedStr(values[i]);
        QString answer;
        FDecoder->RunSql(sql, 0, answer);
    };
    send();
    // Changes saved by a data window of the ZAMSC programs log every field of the record as well.
    if (!values[0].startsWith(QLatin1String("ZAMSC")) || !values[4].startsWith(u'4'))
        return;
    // In the detailed entries a fifth value such as 4A becomes 6A, and any other that starts with
    // 4 becomes 6B. The first value stays the same, while the second and third are replaced by a
    // field's name and its text.
    values[4] = values[4].endsWith(u'A') ? QStringLiteral("6A") : QStringLiteral("6B");
    TComponent* module = FDataModule;
    auto* master = module
        ? qobject_cast<TDataSet*>(module->FindComponent(QStringLiteral("cdsMaster")))
        : nullptr;
    // Without a data module, or without a cdsMaster in it, only the general entry sent above is
    // logged.
    if (!master)
        return;
    // One statement goes to the host for each field of the current record, so a record of 40
    // fields costs 40 calls.
    for (int i = 0; i < master->FieldCount(); ++i) {
        const TField* field = master->Fields()->Fields(i);
        values[1] = field->FieldName();
        values[2] = field->AsString();
        send();
    }
}

QString TfrmRadical::FindMediaFiles()
{
    const QString study = RegistryValue(ProductKeyPath(), QStringLiteral("Study"), QString(), true);
    // Only the folder of the registered Study path is used. If there is none, the host is not
    // asked at all.
    const QString folder = ExcludeTrailingPathDelimiter(ExtractFilePath(study));
    if (folder.isEmpty())
        return QString();
    std::unique_ptr<TurADODataSet> rows(RadicalSupport::QueryHost(FDecoder,
        QStringLiteral("SELECT BCA002,BCA027,BCA028 FROM ZAMBCA where BCA002= ")
            + QuotedStr(GetProgramID())));
    if (rows->RecordCount() == 0)
        return QString();
    rows->First();
    const QString items = FieldText(rows.get(), QStringLiteral("BCA028"));
    if (items.isEmpty())
        return QString();
    const QString subFolder = FieldText(rows.get(), QStringLiteral("BCA027"));
    QString media;
    const int count = TokenCount(items, QStringLiteral(";"));
    // Tokens are numbered from 1, so the loop includes count. With sub-folder S, the entry a.wmv
    // is looked for as S/wmv/a.wmv under the study folder; an empty sub-folder drops out of the
    // path.
    for (int i = 1; i <= count; ++i) {
        const QString path = RadicalSupport::JoinPath(
            RadicalSupport::JoinPath(
                RadicalSupport::JoinPath(folder, subFolder), QStringLiteral("wmv")),
            GetToken(items, QStringLiteral(";"), i));
        // Files not on disk are left out. Each one found is added in quotes with a semicolon after
        // it, the last included; with none found the result is empty.
        if (FileExists(path))
            media += u'"' + path + QStringLiteral("\";");
    }
    return media;
}

TStringList* TfrmRadical::LoadColumnSettings(const QString& gridName, const QString& kind)
{
    // The caller owns this list and gives it back through FreeColumnSettings. It is never null: a
    // missing table or no settings give an empty list, so callers need only test Count.
    auto* list = new TStringList();
    std::unique_ptr<TurADODataSet> table(RadicalSupport::QueryHost(
        FDecoder, QStringLiteral("SELECT * FROM  sysobjects where (name ='ZAMBCB')")));
    if (table->RecordCount() == 0)
        return list;
    const QString user = FDecoder->ReadValue(psUsrInfo, QStringLiteral("ID"));
    QString sql = QStringLiteral(" Select * from ZAMBCB where BCB001=") + QuotedStr(user)
        + QStringLiteral(" and ") + QStringLiteral("BCB") + QStringLiteral("002=")
        + QuotedStr(GetProgramID()) + QStringLiteral(" and ") + QStringLiteral("BCB")
        + QStringLiteral("005=") + QuotedStr(kind);
    // Without a grid name the settings of all grids of this user and program are loaded together.
    if (!gridName.isEmpty())
        sql += QStringLiteral(" and BCB004= ") + QuotedStr(gridName);
    // BCB007 also supplies Position below, and ApplyColumnSettings moves the fields in list order,
    // so this sorting affects where columns end up.
    sql += QStringLiteral(" order by BCB007 ");
    std::unique_ptr<TurADODataSet> rows(RadicalSupport::QueryHost(FDecoder, sql));
    if (rows->RecordCount() == 0 || rows->FieldCount() == 0)
        return list;
    rows->First();
    const QString first = rows->Fields()->Fields(0)->AsString();
    // The host can answer with a row that holds a message in its first column; these two texts
    // count as no settings.
    if (first == QLatin1String("TABLE NO EXIST") || first == QLatin1String("NOT DATA"))
        return list;
    for (; !rows->Eof(); rows->Next()) {
        const QString fieldName = FieldText(rows.get(), QStringLiteral("BCB003"));
        // Kind T needs only the field names, so its entries carry no object. Other kinds get a
        // TFieldData with flag and position.
        if (kind == QLatin1String("T")) {
            list->Add(fieldName);
            continue;
        }
        auto* data = new TFieldData(this);
        data->Flag = FieldText(rows.get(), QStringLiteral("BCB008"));
        data->FieldName = fieldName;
        // A text that is not a number gives position 0.
        data->Position = FieldText(rows.get(), QStringLiteral("BCB007")).trimmed().toInt();
        list->AddObject(fieldName, data);
    }
    return list;
}

void TfrmRadical::FreeColumnSettings(TStringList* list)
{
    if (!list)
        return;
    // The list does not free its objects, so the TFieldData records go first. Entries of kind T
    // have none and are passed over by the cast.
    for (int i = 0; i < list->Count(); ++i)
        if (auto* data = qobject_cast<TFieldData*>(list->Objects(i)))
            data->Free();
    delete list;
}
