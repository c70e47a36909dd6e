// The sample report form. Layer: examples.
#include "examples/demoord/demoordr.h"

#include "data/urADODataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/rtl/TextFunctions.h"

#include <QVariantList>

TfmtDemoOrd::TfmtDemoOrd(TComponent* owner)
    : TRPBaseFmt(owner)
{
}

void TfmtDemoOrd::Initialize()
{
    TRPBaseFmt::Initialize();
    SendOutKinds = 3;
    // A customer's fax and e-mail come from its contacts; ORD003 of the current row is the key.
    RecipientLookups.append({ QStringLiteral("CRMIQB"), QStringLiteral("IQB004"),
        QStringLiteral("IQB011"), QStringLiteral("IQB007"), QStringLiteral("ORD003") });
    // A click on a customer number opens the host's customer window on that customer.
    AddLinkDefinition(
        QStringLiteral("qrdORD003"), QStringLiteral("ZAMDFA"), QStringLiteral("DFA001"));
}

bool TfmtDemoOrd::SetConditions(const QVariant& conditions)
{
    TRPBaseFmt::SetConditions(conditions);
    const QVariantList values = conditions.toList();
    const QString customer = values.value(0).toString().trimmed();
    DataViewMode = values.value(1).toBool();
    SelectPart = QStringLiteral(" select ORD001, ORD002, ORD003, DFA002, ORD004, ORD005, ORD006 ");
    FromPart = QStringLiteral(" from DEMORD left join ZAMDFA on DFA001 = ORD003 ");
    WherePart
        = customer.isEmpty() ? QString() : QStringLiteral(" where ORD003 = ") + QuotedStr(customer);
    TailPart = QStringLiteral(" order by ORD003, ORD001 ");
    return true;
}

TQRLabel* TfmtDemoOrd::qrlCompany() const
{
    return qobject_cast<TQRLabel*>(FindComponent(QStringLiteral("qrlCompany")));
}

TQRDBText* TfmtDemoOrd::qrdORD003() const
{
    return qobject_cast<TQRDBText*>(FindComponent(QStringLiteral("qrdORD003")));
}

void TfmtDemoOrd::QuickRep1BeforePrint(TObject* sender, bool& printReport)
{
    TRPBaseFmt::QuickRep1BeforePrint(sender, printReport);
}

void TfmtDemoOrd::PageHeaderBand1BeforePrint(TObject*, bool&)
{
    qrlCompany()->SetCaption(EnvironmentValue(3));
    // The key, fax and e-mail come from the recipient lookup of the current row.
    AddRecipientPage(QuickRep1()->PageNumber(), QString(), QString(), QString());
}

void TfmtDemoOrd::QRGroup1AfterPrint(TObject*, bool bandPrinted)
{
    if (!bandPrinted)
        return;
    if (TField* field = urADODataSet1()->FindField(QStringLiteral("ORD003")))
        AddHotspotOverControl(qrdORD003(), field->AsString());
}
