// The sample option form. Layer: examples.
#include "examples/demoord/demoordo.h"

#include "examples/demoord/demoordr.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TEdit.h"

#include <QVariantList>

// Names the report class and packs the form's two inputs into the value that report reads.
ToptDemoOrd::ToptDemoOrd(TComponent* owner)
    : TRPBaseOpt(owner)
{
}

void ToptDemoOrd::Configure()
{
    TRPBaseOpt::Configure();
    SetReportClass(&TfmtDemoOrd::staticMetaObject);
    SetSendOutKinds(3);
}

bool ToptDemoOrd::BuildConditions(QVariant& conditions)
{
    // The order matters, because TfmtDemoOrd::SetConditions reads by position: " C01 " with the
    // box unchecked becomes "C01" at 0 and false at 1.
    conditions = QVariantList { edtCustomer()->Text().trimmed(), chkDataView()->Checked() };
    return true;
}

TEdit* ToptDemoOrd::edtCustomer() const
{
    return qobject_cast<TEdit*>(FindComponent(QStringLiteral("edtCustomer")));
}

TCheckBox* ToptDemoOrd::chkDataView() const
{
    return qobject_cast<TCheckBox*>(FindComponent(QStringLiteral("chkDataView")));
}
