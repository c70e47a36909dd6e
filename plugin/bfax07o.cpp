// The batch-fax window. Layer: plugin.
#include "plugin/bfax07o.h"

#include "data/urADODataSet.h"
#include "forms/urChkBox.h"
#include "forms/urEdit.h"
#include "forms/urPage.h"
#include "host/urDecoder.h"
#include "platform/controls/buttons/TBitBtn.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/db/fields/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFunctions.h"
#include "plugin/FaxPageTexts.h"
#include "plugin/bfax07r.h"

// Runs the batch-fax option window: it fills the form from the host's data, then hands the user's
// choices to the report. Loaded saves the memo's headings, Configure names the report class and
// hides what the window does not use, and InitForm checks the contacts and loads the activity. The
// preview and fax buttons set PreviewMode and start the output; BuildConditions packs the mode,
// the activity and the form's contents into one list.
ToptBfax07::ToptBfax07(TComponent* owner)
    : TRPBaseOpt(owner)
{
}

template <class T> T* ToptBfax07::Control(const char* name) const
{
    // Looked up by name at each call, nothing is cached. The name must match the form's component
    // exactly, and a component of another class gives null.
    return qobject_cast<T*>(FindComponent(QString::fromLatin1(name)));
}

TurCheckBox* ToptBfax07::cboPrintPageHeader() const
{
    return Control<TurCheckBox>("cboPrintPageHeader");
}
TPanel* ToptBfax07::panPageHeader() const { return Control<TPanel>("panPageHeader"); }
TurCheckBox* ToptBfax07::cboCustName() const { return Control<TurCheckBox>("cboCustName"); }
TRadioGroup* ToptBfax07::rgpCustName() const { return Control<TRadioGroup>("rgpCustName"); }
TurCheckBox* ToptBfax07::cboIQB005() const { return Control<TurCheckBox>("cboIQB005"); }
TurCheckBox* ToptBfax07::cboIqb006() const { return Control<TurCheckBox>("cboIqb006"); }
TurEdit* ToptBfax07::edSubject() const { return Control<TurEdit>("edSubject"); }
TMemo* ToptBfax07::Memo1() const { return Control<TMemo>("Memo1"); }
TurEdit* ToptBfax07::edBAA002() const { return Control<TurEdit>("edBAA002"); }
TurEdit* ToptBfax07::edBAA005() const { return Control<TurEdit>("edBAA005"); }
TurEdit* ToptBfax07::edBAA004() const { return Control<TurEdit>("edBAA004"); }
TBitBtn* ToptBfax07::btnPreView() const { return Control<TBitBtn>("btnPreView"); }
TBitBtn* ToptBfax07::btnFax() const { return Control<TBitBtn>("btnFax"); }
TBitBtn* ToptBfax07::btnClose() const { return Control<TBitBtn>("btnClose"); }

void ToptBfax07::Loaded()
{
    TRPBaseOpt::Loaded();
    // The headings must be saved before InitForm writes headings and values together into the same
    // memo.
    if (TMemo* memo = Memo1())
        FHeadings = memo->Lines()->ToStringList();
}

void ToptBfax07::Configure()
{
    TRPBaseOpt::Configure();
    // Ties the window to its report through the class's meta-object; no report is created here.
    SetReportClass(&Tfmtbfax07::staticMetaObject);
    // The report toolbar stands on pnlToolbar; both go.
    if (TPanel* panel = pnlToolbar()) {
        for (int i = 0; i < panel->ControlCount(); ++i)
            panel->Controls(i)->SetVisible(false);
        panel->SetVisible(false);
    }
    // The window is one page: its tab buttons go.
    if (TTabSheet* page = tbsBase())
        page->SetTabVisible(false);
    if (TTabSheet* page = tbsSigninNote())
        page->SetTabVisible(false);
    if (TurPageControl* pages = pgPageCtrl())
        pages->SetActivePageIndex(0);
}

QString ToptBfax07::IncompleteContactsSql(const QString& activityID)
{
    // Picks the activity's contacts with an empty IQB005, IQB006 or IQB008. InitForm expects no
    // row: a single one is enough to refuse the activity.
    return QStringLiteral("select IQB002 from CRMIQB where IQB001=") + QuotedStr(activityID)
        + QStringLiteral(" and (IQB005 = '' or IQB006 = '' or IQB008='')");
}

QString ToptBfax07::ActivitySql(const QString& activityID)
{
    return QStringLiteral("select * from CRMIQA where IQA001=") + QuotedStr(activityID);
}

bool ToptBfax07::InitForm()
{
    if (!TRPBaseOpt::InitForm())
        return false;
    // The same kind that btnFaxClick passes to SendOutReport.
    SetSendOutKinds(2);
    edBAA002()->SetText(Decoder()->ReadValue(psCommonInfo, QStringLiteral("BAA002")));
    edBAA005()->SetText(Decoder()->ReadValue(psCommonInfo, QStringLiteral("BAA005")));
    edBAA004()->SetText(Decoder()->ReadValue(psCommonInfo, QStringLiteral("BAA004")));
    cboPrintPageHeader()->SetChecked(true);
    panPageHeader()->SetEnabled(true);
    // Must be read before the two queries below, which both select by it; BuildConditions passes
    // it on later.
    ActivityID = Decoder()->ReadReceived(QStringLiteral("_ParamValue1"));

    // One data set serves both queries, so the contact check has to be finished before the
    // activity's packet replaces its rows.
    TurADODataSet* data = urADODataSet1();
    QString answer;
    Decoder()->RunSql(IncompleteContactsSql(ActivityID), 0, answer);
    data->LoadFromXML(answer);
    if (data->Active() && !data->IsEmpty()) {
        // The message names the first contact found, even when several are incomplete.
        MessageByID(QStringLiteral("513011000"),
            { data->FieldByName(QStringLiteral("IQB002"))->AsString() });
        Abort();
    }

    // Emptied so that nothing of the contact query is carried into the activity's packet.
    answer.clear();
    Decoder()->RunSql(ActivitySql(ActivityID), 0, answer);
    data->LoadFromXML(answer);
    const bool found = data->Active() && !data->IsEmpty();
    // Gives an empty text when there is no row or no such field, so an unknown activity still
    // opens the form, with bare headings and an empty subject.
    const auto value = [data, found](const char* field) {
        if (!found)
            return QString();
        TField* f = data->FindField(QString::fromLatin1(field));
        return f ? f->AsString() : QString();
    };
    TFaxActivityValues activity;
    activity.Nature = value("IQA002");
    activity.FirstDate = value("IQA003");
    activity.LastDate = value("IQA004");
    activity.StartTime = value("IQA005");
    activity.EndTime = value("IQA006");
    activity.Organiser = value("IQA007");
    activity.Department = value("IQA008");
    activity.Theme = value("IQA009");
    activity.Content = value("IQA010");
    // Only a proposal: the user may change it, and BuildConditions reads the edit again.
    edSubject()->SetText(activity.Theme);
    // The description's headings get the values, also when the packet is applied again; a value
    // with line breaks (the content) goes on over several lines of the memo.
    Memo1()->Lines()->SetText(FaxActivityLines(FHeadings, activity).join(QStringLiteral("\r\n")));
    return true;
}

void ToptBfax07::cboPrintPageHeaderClick(TObject*)
{
    const bool cover = cboPrintPageHeader()->Checked();
    panPageHeader()->SetEnabled(cover);
    // Switching the cover page off also clears the three choices, so none of them reaches the
    // conditions. Switching it on again enables the boxes but does not bring the old ticks back.
    for (TurCheckBox* box : { cboCustName(), cboIQB005(), cboIqb006() }) {
        box->SetEnabled(cover);
        if (!cover)
            box->SetChecked(false);
    }
}

void ToptBfax07::btnCloseClick(TObject*) { Close(); }

void ToptBfax07::btnPreViewClick(TObject*)
{
    // Set before the report is started, because BuildConditions copies it into the conditions.
    PreviewMode = true;
    PrintReport(true);
}

void ToptBfax07::btnFaxClick(TObject*)
{
    PreviewMode = false;
    SendOutReport(2);
}

bool ToptBfax07::BuildConditions(QVariant& conditions)
{
    // The base class runs first and can refuse; the list it may have filled is replaced as a whole
    // below.
    if (!TRPBaseOpt::BuildConditions(conditions))
        return false;
    // Trimmed for the test only: a subject of blanks is refused, but a valid one is passed on as
    // typed.
    if (Trim(edSubject()->Text()).isEmpty()) {
        MessageByID(QStringLiteral("203031003"), { edSubject()->Text() });
        return false;
    }
    const QVariantList cover { cboPrintPageHeader()->Checked(), cboCustName()->Checked(),
        rgpCustName()->ItemIndex(), cboIQB005()->Checked(), cboIqb006()->Checked() };
    const QVariantList texts { edSubject()->Text(), Memo1()->Lines()->Text() };
    const QVariantList sender { edBAA002()->Text(), edBAA005()->Text(), edBAA004()->Text() };
    // Five entries, the last three being lists themselves. Nothing in them is named, so a reader
    // can go only by position: a change of order here must be made in the report too.
    conditions = QVariantList { PreviewMode, ActivityID, QVariant(cover), QVariant(texts),
        QVariant(sender) };
    return true;
}
