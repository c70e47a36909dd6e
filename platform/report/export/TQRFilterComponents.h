// The export filter components a report form holds (QRTextFilter1: TQRTextFilter, ...): while
// one exists its filter is registered in the export filter library. Layer: platform/report.
#pragma once

#include "platform/classes/TComponent.h"

class TQRExportFilterComponent : public TComponent {
    Q_OBJECT
public:
    ~TQRExportFilterComponent() override;
    QString Description() const { return FDescription; }

protected:
    TQRExportFilterComponent(TComponent* owner, const QString& description);
    template <class TFilter> void Enrol();

private:
    QString FDescription;
};

class TQRTextFilter : public TQRExportFilterComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQRTextFilter(TComponent* owner = nullptr);
};

class TQRRTFFilter : public TQRExportFilterComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQRRTFFilter(TComponent* owner = nullptr);
};

class TQRExcelFilter : public TQRExportFilterComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQRExcelFilter(TComponent* owner = nullptr);
};

class TQRHTMLFilter : public TQRExportFilterComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQRHTMLFilter(TComponent* owner = nullptr);
};

class TQRPDFFilter : public TQRExportFilterComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQRPDFFilter(TComponent* owner = nullptr);
};
