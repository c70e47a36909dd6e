// The base data module: loading, numbering, checks, saving. Layer: data.
#include "data/RadicalD.h"

#include "data/DataSetTools.h"
#include "data/urADODataSet.h"
#include "host/LibWTS.h"
#include "host/urDecoder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/dialogs/MessageDialogs.h"
#include "platform/db/client/TDCOMConnection.h"
#include "platform/db/fields/TField.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>

namespace {
// Keeps a master data set in step with a data server: it connects, loads rows, numbers new
// records, checks them before posting and saves them. Construction wires the handlers, then
// DataModuleCreate reads the settings, opens the proxy and connects the master. Posting runs the
// checks in cdsCommonBeforePost, and SaveChanges sends the changes either through cdsPhantom or
// straight from cdsMaster with retries. The two data sets share the work: while one has a record
// renewed, the other serves as fetcher and loses its own rows. KeyPairs has to be fetched before a
// key condition is built.
const QString kProxyClass = QStringLiteral("DataProxy.Proxy");

IAppServer* ServerOf(TCustomRemoteServer* connection)
{
    auto* dcom = qobject_cast<TDCOMConnection*>(connection);
    return dcom ? dcom->AppServer() : nullptr;
}
}

TdmRadical::TdmRadical(TComponent* owner)
    : TComponent(owner)
    , ipMaster(new TurInterpreter(this))
    , cdsMaster(new TurClientDataSet(this))
    , RequiredFields(nullptr)
{
    ipMaster->SetName(QStringLiteral("ipMaster"));
    cdsMaster->SetName(QStringLiteral("cdsMaster"));
    cdsMaster->SetProviderName(QStringLiteral("dspProxy"));
    cdsMaster->SetStoreDefs(true);
    ipMaster->SetMainData(cdsMaster);
    // Handlers are bound by method name, so a renamed handler needs its text changed here too.
    TypInfo::SetMethodProp(
        cdsMaster, QStringLiteral("BeforePost"), TMethod(this, "cdsCommonBeforePost"));
    TypInfo::SetMethodProp(
        cdsMaster, QStringLiteral("AfterPost"), TMethod(this, "cdsMasterAfterPost"));
    TypInfo::SetMethodProp(
        cdsMaster, QStringLiteral("AfterScroll"), TMethod(this, "cdsMasterAfterScroll"));
    TypInfo::SetMethodProp(
        cdsMaster, QStringLiteral("OnNewRecord"), TMethod(this, "cdsCommonNewRecord"));
    // Waits 0 to 999 ms; the random length keeps workstations that collided on a number from
    // retrying in step.
    RetryWait = [] { return int(QRandomGenerator::global()->bounded(1000)); };
}

// RequiredFields is made without an owner and needs its own delete; the data sets belong to this
// component.
TdmRadical::~TdmRadical() { delete RequiredFields; }

// Connecting waits for this call: Connect does nothing while ipMaster's Metaphor is blank, and the
// constructor does not fill it.
void TdmRadical::AfterConstruction()
{
    TComponent::AfterConstruction();
    DataModuleCreate(this);
}

TDataModuleOwner* TdmRadical::OwnerForm() const { return dynamic_cast<TDataModuleOwner*>(Owner()); }

// Answers 0 without a form. The saving code takes 2 as adding a record.
int TdmRadical::OwnerEditMode() const
{
    const TDataModuleOwner* form = OwnerForm();
    return form ? form->EditMode() : 0;
}

void TdmRadical::ShowMessageID(const QString& id, const QVariantList& args)
{
    if (TDataModuleOwner* form = OwnerForm())
        form->MessageByID(id, args);
}

QStringList TdmRadical::KeyList() const
{
    return ipMaster->UniqueKeys().split(u';', Qt::SkipEmptyParts);
}

// The last unique key takes the running number; the keys before it only narrow the search for the
// highest one.
TField* TdmRadical::LastKeyField() const
{
    const QStringList keys = KeyList();
    return keys.isEmpty() ? nullptr : cdsMaster->FindField(keys.last().trimmed());
}

// ---- creation and connection ----

void TdmRadical::DataModuleCreate(TObject*)
{
    NumberingMode = 0;
    TDataModuleOwner* form = OwnerForm();
    Decoder = form ? form->Decoder() : nullptr;
    // The settings come first because Connect passes ConnectString on to the server.
    ReadSettings();
    QString folder;
    if (Decoder) {
        const QString install = Decoder->ReadValue(psPathInfo, QStringLiteral("Install"));
        if (!install.isEmpty())
            folder = QDir(install).filePath(QStringLiteral("BIN"));
    }
    // When the proxy cannot be opened this is null and Connect returns early, leaving the module
    // alive with its master closed.
    ProxyConnection = ConnectProxy(this, kProxyClass, QString(), folder);
    Connect(ProxyConnection);
    if (!RequiredFields)
        RequiredFields = new TStringList();
}

void TdmRadical::ReadSettings()
{
    if (!Decoder)
        return;
    UseRocYear = Decoder->ReadValue(psCommonInfo, QStringLiteral("CAA002")) == QLatin1String("T");
    DateSeparator = Decoder->ReadValue(psCommonInfo, QStringLiteral("CAA003"));
    UserID = Decoder->ReadValue(psUsrInfo, QStringLiteral("ID"));
    ConnectString = Decoder->ReadValue(psConnectInfo, QStringLiteral("ConnectString"));
}

void TdmRadical::Connect(TCustomRemoteServer* connection)
{
    if (ipMaster->Metaphor()->Text().trimmed().isEmpty())
        return;
    // Without the proxy the master stays closed; fetching and saving then fail with its error.
    IAppServer* server = ServerOf(connection);
    if (!server)
        return;
    // The server gets the connection string and the metadata before the master is attached,
    // because OpenMaster sends its request at once.
    server->SetProperty(QStringLiteral("ConnectionString"), ConnectString);
    server->SetProperty(QStringLiteral("ProviderMetaData"), ipMaster->Metaphor()->Text());
    cdsMaster->SetRemoteServer(connection);
    if (!ipMaster->HasParams())
        OpenMaster(QString(), QString(), -1);
    PreparePhantom(cdsMaster);
}

void TdmRadical::PreparePhantom(TClientDataSet* dataSet)
{
    if (!cdsPhantom) {
        cdsPhantom = new TurClientDataSet(this);
        cdsPhantom->SetName(QStringLiteral("cdsPhantom"));
    }
    cdsPhantom->SetRemoteServer(dataSet->RemoteServer());
    cdsPhantom->SetProviderName(dataSet->ProviderName());
}

void TdmRadical::FetchKeyPairs()
{
    if (IAppServer* server = ServerOf(ProxyConnection))
        KeyPairs = server->Invoke(QStringLiteral("GetFieldTable"), {});
}

// ---- fetching ----

void TdmRadical::FetchData(
    TClientDataSet* dataSet, const QString& filter, int rowLimit, const QString& orderBy)
{
    dataSet->DisableControls();
    try {
        // A limit of -1 empties an open data set without asking the server; a closed one sends the
        // request with -1 in it.
        if (rowLimit == -1 && dataSet->Active()) {
            EmptyDataSetTree(dataSet);
        } else {
            const QString packet = TurDecoder::FilterServerPack(filter, orderBy, rowLimit);
            dataSet->SetData(dataSet->DataRequest(packet).toByteArray());
        }
    } catch (const EAbort&) {
        // EAbort is passed on as it is; the handler below would wrap it in an ordinary Exception
        // and turn a silent stop into an error.
        dataSet->EnableControls();
        throw;
    } catch (const Exception& error) {
        dataSet->EnableControls();
        const QObject* owner = Owner() ? static_cast<const QObject*>(Owner()) : this;
        throw Exception(QString::fromLatin1(owner->metaObject()->className())
            + QStringLiteral("\r\n") + dataSet->Name() + QStringLiteral(" DataRequest 發生錯誤")
            + QStringLiteral("\r\n") + error.Message());
    }
    dataSet->EnableControls();
}

void TdmRadical::OpenMaster(const QString& filter, const QString& orderBy, int rowLimit)
{
    QString order = orderBy;
    // The order falls back to DefaultOrderBy, then to the unique keys: "K1;K2" becomes "K1,K2" for
    // the request, and ApplyOrderBy turns it back for the index.
    if (order.isEmpty())
        order = DefaultOrderBy.isEmpty() ? QString(ipMaster->UniqueKeys()).replace(u';', u',')
                                         : DefaultOrderBy;
    const TSavedEvents events = DetachEvents(cdsMaster);
    try {
        FetchData(cdsMaster, filter, rowLimit, order);
        ApplyOrderBy(cdsMaster, order);
    } catch (...) {
        AttachEvents(cdsMaster, events);
        throw;
    }
    AttachEvents(cdsMaster, events);
    if (cdsMaster->Active())
        cdsMaster->First();
}

TurADODataSet* TdmRadical::QueryHost(const QString& sql, int rowLimit)
{
    QString answer;
    if (Decoder)
        Decoder->RunSql(sql, rowLimit, answer);
    // The result is never null and belongs to the caller. Without a decoder the XML text is empty,
    // so callers test Active before reading rows.
    auto* rows = new TurADODataSet(nullptr);
    rows->LoadFromXML(answer);
    return rows;
}

bool TdmRadical::RefetchRecord(TClientDataSet* target, TClientDataSet* fetcher)
{
    if (target->Eof() && !target->IsEmpty() && target->State() == dsBrowse)
        target->Last();
    bool found = false;
    // A row the server no longer holds is deleted from the target and the next one is tried: with
    // rows A, B, C and the cursor on B, a missing B leads to C. The loop ends at the first row
    // found or on an empty target. The fetcher's own rows are replaced on each round.
    while (!target->IsEmpty() && !found) {
        const QString condition = BuildKeyCondition(target, KeyPairs);
        fetcher->SetData(fetcher->DataRequest(TurDecoder::FilterServerPack(condition, QString(), 0))
                             .toByteArray());
        if (fetcher->IsEmpty()) {
            target->Delete();
        } else {
            CopyRecord(fetcher, target, true, false);
            found = true;
        }
    }
    return true;
}

void TdmRadical::SyncPhantom(bool fromShadow)
{
    TClientDataSet* source = fromShadow ? cdsPhantom : cdsMaster;
    TClientDataSet* target = fromShadow ? cdsMaster : cdsPhantom;
    if (!source || !target || !source->Active())
        return;
    const int recNo = source->RecNo();
    const TSavedEvents events = DetachEvents(target);
    target->SetData(source->Data());
    // The copy stands for what the server holds: none of its rows is a change to send again.
    if (target->Active())
        target->MergeChangeLog();
    if (target->Active() && recNo > 0 && recNo <= target->RecordCount())
        target->SetRecNo(recNo);
    AttachEvents(target, events);
}

void TdmRadical::RefreshData(bool currentOnly)
{
    // Here the master is renewed and the shadow fetches; below, without UsePhantom, the roles are
    // swapped.
    if (UsePhantom) {
        if (currentOnly)
            RefetchRecord(cdsMaster, cdsPhantom);
        else
            FetchData(cdsPhantom, QString(), -1, QString());
        return;
    }
    // The master's rows are put aside in the shadow first, because the master is about to fetch or
    // to be emptied.
    SyncPhantom(false);
    if (currentOnly) {
        RefetchRecord(cdsPhantom, cdsMaster);
        // The master served as the fetcher; it gets all its rows back, the current one renewed.
        SyncPhantom(true);
    } else {
        FetchData(cdsMaster, QString(), -1, QString());
    }
}

// ---- new records, posting, checks ----

void TdmRadical::InitNewRecord(TDataSet*) { }

void TdmRadical::cdsCommonNewRecord(TDataSet* DataSet)
{
    if (DataSet == cdsMaster) {
        if (RefreshOnNew)
            RefreshData(false);
        // InitNewRecord runs before the numbering, since NextNumber reads the date field and the
        // leading keys from the record.
        InitNewRecord(DataSet);
        if (AutoNumber && NumberingMode != 7)
            AssignNumber(true);
    } else {
        InitNewRecord(DataSet);
    }
    // Comes last so that only fields still null after the steps above are filled.
    FillNullDefaults(DataSet);
}

void TdmRadical::cdsCommonBeforePost(TDataSet* DataSet)
{
    if (DataSet->FieldCount() > 0) {
        const QString first = DataSet->Fields()->Fields(0)->FieldName();
        // Dropping three characters from the first field's name gives the prefix: BGA001 leaves
        // BGA, so the fields looked up are BGA901, BGA903 and BGA904.
        const QString prefix = first.left(first.size() - 3);
        if (TField* creator = DataSet->FindField(prefix + QStringLiteral("901"));
            creator && creator->AsString().isEmpty())
            SetFieldValue(UserID, creator, true);
        SetFieldValue(UserID, DataSet->FindField(prefix + QStringLiteral("903")), true);
        if (TField* stamp = DataSet->FindField(prefix + QStringLiteral("904"))) {
            if (stamp->AsString().isEmpty())
                SetFieldValue(
                    FormatDateTime(QStringLiteral("YYYY-MM-DD hh:nn:ss.tt"), Now()), stamp, true);
            else
                SetFieldValue(QStringLiteral(""), stamp, true);
        }
    }
    // Abort stops the post without a message of its own; CheckRequired has already asked for one.
    if (!CheckRequired(DataSet, true))
        Abort();
    // A key equal to the shadow's is not looked up, as the query would find the record itself.
    if (UsePhantom) {
        if (!SameKey(cdsMaster, cdsPhantom) && KeyExists(true))
            Abort();
    } else if (OwnerEditMode() == 2 && DataSet == cdsMaster && (!AutoNumber || NumberingMode == 7)
        && KeyExists(true)) {
        // Reached for a new master record whose key was not numbered automatically and is already
        // taken; a numbered key relies on the retries when saving.
        Abort();
    }
}

void TdmRadical::cdsMasterAfterPost(TDataSet*)
{
    if (AutoSave)
        SaveChanges(true);
}

void TdmRadical::cdsMasterAfterScroll(TDataSet*) { }

bool TdmRadical::CheckRequired(TDataSet* dataSet, bool showMessage)
{
    // Key fields are searched before the listed ones, and only the first blank field is reported
    // and focused.
    TField* field = FindEmptyKeyField(dataSet, pfInKey);
    if (!field && RequiredFields)
        field = FindEmptyListedField(dataSet, RequiredFields->ToStringList());
    if (field && showMessage) {
        ShowMessageID(QStringLiteral("110001003"), { field->DisplayLabel() });
        field->FocusControl();
    }
    return field == nullptr;
}

bool TdmRadical::KeyExists(bool showMessage)
{
    const QString sql = QStringLiteral("select * from %1 where %2 ")
                            .arg(ipMaster->UniqueTable(), BuildKeyCondition(cdsMaster, KeyPairs));
    std::unique_ptr<TurADODataSet> rows(QueryHost(sql, 0));
    const bool found = rows->Active() && rows->RecordCount() > 0;
    if (found && showMessage) {
        QStringList labels;
        for (const QString& key : KeyList())
            if (TField* field = cdsMaster->FindField(key.trimmed()))
                labels << field->DisplayLabel();
        ShowMessageID(QStringLiteral("110001004"), { labels.join(u'-') });
    }
    return found;
}

bool TdmRadical::SameKey(TDataSet* a, TDataSet* b)
{
    if (!a || !b)
        return false;
    // A missing field counts as a difference; with no unique keys the records count as the same.
    for (const QString& key : KeyList()) {
        TField* fa = a->FindField(key.trimmed());
        TField* fb = b->FindField(key.trimmed());
        if (!fa || !fb || fa->Value() != fb->Value())
            return false;
    }
    return true;
}

void TdmRadical::ShowExtraField()
{
    if (ExtraField.isEmpty())
        return;
    if (TField* field = cdsMaster->FindField(ExtraField)) {
        field->SetVisible(true);
        field->SetIndex(cdsMaster->FieldCount() - 1);
    }
}

void TdmRadical::ToggleAuditFields()
{
    if (cdsMaster->FieldCount() == 0)
        return;
    const QString first = cdsMaster->Fields()->Fields(0)->FieldName();
    // A third character of 0 marks a two-character prefix: XA001 gives XA, while BGA001 gives BGA.
    const QString prefix = first.mid(2, 1) == QLatin1String("0") ? first.left(2) : first.left(3);
    for (int code = 901; code <= 904; ++code) {
        if (TField* field = cdsMaster->FindField(prefix + QString::number(code))) {
            field->SetVisible(!field->Visible());
            field->SetIndex(cdsMaster->FieldCount() - 1);
            field->SetReadOnly(true);
        }
    }
}

QString TdmRadical::GetTableName() { return ipMaster->UniqueTable(); }

bool TdmRadical::AskKeyValue(const QString& fieldName)
{
    TField* field = cdsMaster->FindField(fieldName);
    if (!field)
        return false;
    QString answer;
    if (!InputQuery(
            QStringLiteral("複製"), QStringLiteral("請輸入") + field->DisplayLabel(), answer)
        || answer.isEmpty())
        return false;
    if (field->Size() > 0)
        answer = answer.left(field->Size());
    field->SetText(answer);
    return true;
}

bool TdmRadical::CheckLastKey()
{
    TField* last = LastKeyField();
    if (!last)
        return true;
    if (!last->AsString().isEmpty())
        return true;
    return AskKeyValue(last->FieldName());
}

// ---- numbering ----

QString TdmRadical::KeyPrefix(bool all)
{
    QStringList keys = KeyList();
    if (!all && !keys.isEmpty())
        keys.removeLast();
    QString condition;
    for (const QString& key : keys) {
        TField* field = cdsMaster->FindField(key.trimmed());
        // Each part starts with " and " because NextNumber appends the text to its own condition:
        // keys K1;K2 with K1 holding A give " and K1='A'" when all is false.
        condition += QStringLiteral(" and ") + key.trimmed() + u'='
            + QuotedStr(field ? field->AsString() : QString());
    }
    return condition;
}

void TdmRadical::AssignNumber(bool)
{
    if (cdsMaster->State() == dsBrowse)
        cdsMaster->Edit();
    if (TField* last = LastKeyField())
        last->SetAsString(NextNumber(1));
}

QString TdmRadical::NextNumber(int step)
{
    const QStringList keys = KeyList();
    if (keys.isEmpty())
        return QString();
    const QString condition = KeyPrefix(false);
    const QString last = keys.last().trimmed();
    QString date;
    if (!NumberDateField.isEmpty()) {
        TField* field = cdsMaster->FindField(NumberDateField);
        date = field ? field->AsString() : QString();
    } else {
        date = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    }
    // The date text, taken as yyyyMMdd, is cut to form the head of the number: modes 2 and 5 keep
    // yyyyMM, modes 3 and 6 keep yyyy, mode 4 keeps all of it. Modes 4 to 6 put NumberPrefix in
    // front.
    switch (NumberingMode) {
    case 2:
        date = date.left(6);
        break;
    case 3:
        date = date.left(4);
        break;
    case 4:
        date = NumberPrefix + date;
        break;
    case 5:
        date = NumberPrefix + date.left(6);
        break;
    case 6:
        date = NumberPrefix + date.left(4);
        break;
    default:
        break;
    }
    // The highest number is sought among records with the same head and the same leading keys, so
    // counting starts anew for each such group.
    const QString sql = QStringLiteral("select MAXNO = max(%1) from %2 where %1 like ( %3 )  %4")
                            .arg(last, ipMaster->UniqueTable(), QuotedStr(date + u'%'), condition);
    std::unique_ptr<TurADODataSet> rows(QueryHost(sql, 0));
    QString max;
    int width = 0;
    if (rows->Active()) {
        if (TField* field = rows->FindField(QStringLiteral("MAXNO"))) {
            rows->First();
            max = field->AsString();
            // The width in characters: the data size less 1 of an ANSI string field, whatever
            // character size the host's answer declares.
            width = field->Size() > 0 ? field->Size() : field->DataSize() - 1;
        }
    }
    if (width <= 0)
        if (TField* field = LastKeyField())
            width = field->Size();
    // A maximum shorter than the column is extended: with width 8, AB2401 gets a 1 padded to two
    // places, giving AB240101. The step plays no part here.
    if (!max.isEmpty() && max.size() < width)
        return max + QStringLiteral("%1").arg(1, int(width - max.size()), 10, QLatin1Char('0'));
    bool ok = false;
    // With head AB24, width 8 and step 1, AB240012 gives 12 + 1 = 13, padded to 8 - 4 = 4 digits:
    // AB240013. Without a maximum the serial is the step itself.
    const qlonglong serial = (max.isEmpty() ? 0 : max.mid(date.size()).toLongLong(&ok)) + step;
    const int digits = std::max(0, int(width - date.size()));
    return date + QStringLiteral("%1").arg(serial, digits, 10, QLatin1Char('0'));
}

// ---- saving ----

bool TdmRadical::SaveChanges(bool saving)
{
    // The log texts are gathered before the save, because a delete moves the master to another
    // record.
    QStringList names, values, raw, labels;
    for (const QString& key : KeyList()) {
        TField* field = cdsMaster->FindField(key.trimmed());
        const QString text = field ? field->AsString() : QString();
        names << key.trimmed();
        values << QString(text).replace(u'\'', QStringLiteral("''"));
        raw << text;
        labels << (field ? field->DisplayLabel() : key.trimmed());
    }
    FLog = { names.join(u';'), values.join(u';'), raw.join(QStringLiteral(";|")),
        labels.join(u';') };
    if (!NumberDateField.isEmpty()) {
        TField* dateField = cdsMaster->FindField(NumberDateField);
        FLog.Values += u'\t' + (dateField ? dateField->AsString() : QString());
    }
    // 1 is a new record, 2 an edited one, 3 a deletion and 0 no entry; NoSaveLog does not suppress
    // deletions.
    const int logType = !saving ? 3 : (NoSaveLog ? 0 : (OwnerEditMode() == 2 ? 1 : 2));

    bool result = false;
    try {
        if (cdsMaster->State() == dsEdit || cdsMaster->State() == dsInsert)
            cdsMaster->Post();
        result = UsePhantom ? SaveThroughPhantom(saving) : SaveWithRetries(saving);
    } catch (const Exception& error) {
        // An exception, the Abort from cdsCommonBeforePost included, reaches the caller as a false
        // answer and not as an error.
        Q_UNUSED(error);
        result = false;
    }
    if (result && cdsPhantom && cdsPhantom->Active())
        cdsPhantom->EmptyDataSet();
    if (result && logType == 3 && Decoder) {
        QString answer;
        // A successful deletion also removes the ZAMBGA rows of this program and key; several key
        // values are joined by ";|", as in A;|B.
        const QString program = Decoder->ReadValue(psAppInfo, QStringLiteral("Name"));
        Decoder->RunSql(QStringLiteral("delete from ZAMBGA where BGA001 = %1 and BGA002 = %2")
                            .arg(QuotedStr(program), QuotedStr(FLog.Raw)),
            0, answer);
    }
    if (logType)
        LogSave(logType, result);
    return result;
}

bool TdmRadical::SaveThroughPhantom(bool saving)
{
    if (saving) {
        // A shadow not loaded yet gets the server's record of the master's key (none for a new
        // record), so that the copy edits that record or appends a new one.
        if (!cdsPhantom->Active())
            FetchData(cdsPhantom, BuildKeyCondition(cdsMaster, KeyPairs), 0, QString());
        CopyRecord(cdsMaster, cdsPhantom, true, cdsPhantom->IsEmpty());
    } else {
        // Refetching puts the server's copy of the current record into the shadow, which makes it
        // the row deleted next.
        if (cdsMaster->State() == dsBrowse)
            RefreshData(true);
        cdsPhantom->Delete();
    }
    if (cdsPhantom->ApplyUpdates(0) == 0) {
        // Renews the master's row with the server's values; after a deletion the key is not found,
        // so the row leaves the master too.
        RefetchRecord(cdsMaster, cdsPhantom);
        return true;
    }
    ShowMessageID(QStringLiteral("110001002"));
    cdsPhantom->CancelUpdates();
    RefreshData(true);
    return false;
}

bool TdmRadical::SaveWithRetries(bool saving)
{
    const bool adding = OwnerEditMode() == 2;
    const bool numbering = saving && adding && AutoNumber && NumberingMode != 7;
    QByteArray kept;
    int keptRecNo = -1;
    for (int attempt = 1; attempt <= SaveAttempts; ++attempt) {
        // Only a record not yet on the server is numbered: when the new record was cancelled
        // (a blank insert is), the current record is one the server holds, and renumbering it
        // would change its key.
        if (numbering
            && (cdsMaster->State() == dsInsert || cdsMaster->UpdateStatus() == usInserted)) {
            if (cdsMaster->State() == dsBrowse)
                cdsMaster->Edit();
            AssignNumber(false);
            cdsMaster->Post();
            // Taken after the post and before sending, so that a retry can start from the numbered
            // record.
            kept = cdsMaster->Data();
            keptRecNo = cdsMaster->RecNo();
        } else if (!saving) {
            // The refresh renews the current row and merges the change log, so only the deletion
            // is left to send.
            if (cdsMaster->State() == dsBrowse)
                RefreshData(true);
            cdsMaster->Delete();
        }
        if (cdsMaster->ApplyUpdates(0) == 0) {
            if (adding) {
                // The shadow holds the master's rows, the saved one among them.
                if (!cdsPhantom->Active() || cdsPhantom->IsEmpty())
                    SyncPhantom(false);
                else
                    AppendRecord(cdsMaster, cdsPhantom, true);
                // The shadow's current row is read again from the server with the master as
                // fetcher. The master then holds just that row, and SyncPhantom gives it the rest
                // back.
                RefetchRecord(cdsPhantom, cdsMaster);
                SyncPhantom(true);
            }
            return true;
        }
        // Only a new record is tried again, as a fresh number can cure its failure; edits and
        // deletions give up at the first error.
        if (!adding || attempt == SaveAttempts) {
            ShowMessageID(QStringLiteral("110001002"));
            RefreshData(true);
            return false;
        }
        // Another workstation took the number: wait a moment and number again.
        const int wait = RetryWait ? RetryWait() : 0;
        if (wait > 0)
            QThread::msleep(ulong(wait));
        QCoreApplication::processEvents();
        if (!kept.isEmpty()) {
            const TSavedEvents events = DetachEvents(cdsMaster);
            // Puts the numbered record back as a pending insert, which the test at the top of the
            // loop needs to number it again.
            cdsMaster->SetData(kept);
            if (keptRecNo > 0 && keptRecNo <= cdsMaster->RecordCount())
                cdsMaster->SetRecNo(keptRecNo);
            AttachEvents(cdsMaster, events);
        }
    }
    // Reached when SaveAttempts is below 1; otherwise the last attempt returns inside the loop.
    return false;
}

void TdmRadical::LogSave(int type, bool success)
{
    TDataModuleOwner* form = OwnerForm();
    if (!form)
        return;
    // Rows stand for the log types 1 to 3, columns for success and failure: a failed edit, type 2,
    // gives codes[1][1] = 4B.
    static const char* const codes[3][2] = { { "3A", "3B" }, { "4A", "4B" }, { "5A", "5B" } };
    if (type < 1 || type > 3)
        return;
    form->LogUsage(form->ProgramCode(), FLog.Names, FLog.Values,
        WorkstationName(QStringLiteral("LV")),
        QString::fromLatin1(codes[type - 1][success ? 0 : 1]), ipMaster->UniqueTable(), FLog.Labels,
        UserID, UserID);
}
