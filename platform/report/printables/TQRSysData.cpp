// System data controls. Layer: platform/report.
#include "platform/report/printables/TQRSysData.h"

#include "platform/report/engine/TQuickRep.h"

#include <QDateTime>

using namespace QuickRpt;

// Produces a text made of a fixed prefix and a value chosen by FData. PrintValue reads the clock
// or the context's report anew at each call, so the value belongs to the moment of printing, while
// DesignText puts a bracketed placeholder in its place. The setters store the new kind or prefix
// before they adjust the size and invalidate the control.
TQRSysData::TQRSysData(TComponent* owner)
    : TQRCustomLabel(owner)
{
}

void TQRSysData::SetData(TQRSysDataType v)
{
    FData = v;
    AdjustSize();
    Changed();
}

void TQRSysData::SetTextPrefix(const QString& v)
{
    FPrefix = v;
    AdjustSize();
    Changed();
}

QString TQRSysData::PrintValue(const TQRPrintContext& context) const
{
    // The report may be null: numbers then become 0 and the title stays empty, so the prefix "Page
    // " gives "Page 0".
    const TQuickRep* report = context.Report;
    QString value;
    switch (FData) {
    case qrsTime:
        value = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        break;
    case qrsDate:
        value = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        break;
    case qrsDateTime:
        value = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        break;
    case qrsPageNumber:
        value = QString::number(report ? report->PageNumber() : 0);
        break;
    case qrsReportTitle:
        value = report ? report->ReportTitle() : QString();
        break;
    case qrsDetailCount:
        value = QString::number(report ? report->RecordCount() : 0);
        break;
    case qrsDetailNo:
        value = QString::number(report ? report->RecordNumber() : 0);
        break;
    }
    return FPrefix + value;
}

QString TQRSysData::DesignText() const
{
    // FData's number is the index, so the entries must follow the order of TQRSysDataType, and a
    // new kind needs an entry here.
    const char* names[] = { "(Time)", "(Date)", "(Date/Time)", "(Page#)", "(Report Title)",
        "(Detail Count)", "(Detail No)" };
    return FPrefix + QString::fromLatin1(names[int(FData)]);
}
