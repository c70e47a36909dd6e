// TRPBaseFmt: creation, the query, the data, printing, previewing, exporting and drill-down.
// Layer: report.
#include "report/RPBaseFmtF.h"

#include "report/RPClickCover.h"

TRPBaseFmt::TRPBaseFmt(TComponent* owner)
    : TForm(owner)
{
}

TRPBaseFmt::~TRPBaseFmt() = default;

void TRPBaseFmt::Initialize() { }
bool TRPBaseFmt::SetConditions(const QVariant&) { return true; }
void TRPBaseFmt::BeforeBuildQuery() { }
void TRPBaseFmt::BuildQuery() { }
bool TRPBaseFmt::OpenData() { return false; }
void TRPBaseFmt::DataViewDoubleClick(const QString&) { }
void TRPBaseFmt::SendOutFirstHook(TObject*) { }
void TRPBaseFmt::SendOutSecondHook(TObject*) { }
void TRPBaseFmt::AfterCompanyNumbers() { }
void TRPBaseFmt::AfterOpenData() { }
QString TRPBaseFmt::ExtraText(const QVariant&) { return QString(); }
void TRPBaseFmt::DrillDown(TQRPrintable*, const QString&) { }
void TRPBaseFmt::ReadCompanyNumbers() { }
void TRPBaseFmt::SaveLayout(const QString&) { }
void TRPBaseFmt::SaveAdditions(const QString&) { }
void TRPBaseFmt::LoadLayout(const QString&) { }

void TRPBaseFmt::FormCreate(TObject*) { }
void TRPBaseFmt::FormDestroy(TObject*) { }
void TRPBaseFmt::QuickRep1BeforePrint(TObject*, bool&) { }
void TRPBaseFmt::QuickRep1Preview(TObject*) { }
