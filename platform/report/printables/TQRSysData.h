// TQRSysData: prints a value of the report (date, time, page number, title, row count or number)
// after its Text. Layer: platform/report.
#pragma once

#include "platform/report/printables/TQRCustomLabel.h"

class TQRSysData : public TQRCustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QuickRpt::TQRSysDataType Data READ Data WRITE SetData)
    Q_PROPERTY(QString Text READ Text WRITE SetTextPrefix)
public:
    Q_INVOKABLE explicit TQRSysData(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    QuickRpt::TQRSysDataType Data() const { return FData; }
    void SetData(QuickRpt::TQRSysDataType v);
    // What prints before the value ("Page ").
    QString Text() const { return FPrefix; }
    void SetTextPrefix(const QString& v);

    QString PrintValue(const TQRPrintContext& context) const override;
    QString DesignText() const override;

private:
    QuickRpt::TQRSysDataType FData = QuickRpt::qrsTime;
    QString FPrefix;
};
