// The export filter components of report forms. Layer: platform/report.
#include "platform/report/export/TQRFilterComponents.h"

#include "platform/report/export/TQRExportFilterLibrary.h"
#include "platform/report/export/TQRHTMLExportFilter.h"
#include "platform/report/export/TQRPDFExportFilter.h"
#include "platform/report/export/TQRRTFExportFilter.h"
#include "platform/report/export/TQRTextExportFilter.h"
#include "platform/report/export/TQRXLSExportFilter.h"

// Ties the registration of an export filter to the lifetime of a component. The base constructor
// only stores the description; each concrete constructor then calls Enrol with its filter class,
// and the base destructor unregisters by the stored description. Two components of one kind share
// a single library entry through its use count.
TQRExportFilterComponent::TQRExportFilterComponent(TComponent* owner, const QString& description)
    : TComponent(owner)
    , FDescription(description)
{
}

TQRExportFilterComponent::~TQRExportFilterComponent()
{
    // Finds the entry only if this text equals the filter's own Description(), which Register used
    // as the key.
    TQRExportFilterLibrary::Unregister(FDescription);
}

template <class TFilter> void TQRExportFilterComponent::Enrol()
{
    TQRExportFilterLibrary::Register<TFilter>();
}

TQRTextFilter::TQRTextFilter(TComponent* owner)
    : TQRExportFilterComponent(owner, QRExportText::TextFile())
{
    Enrol<TQRTextExportFilter>();
}

TQRRTFFilter::TQRRTFFilter(TComponent* owner)
    : TQRExportFilterComponent(owner, QRExportText::RichText())
{
    Enrol<TQRRTFExportFilter>();
}

TQRExcelFilter::TQRExcelFilter(TComponent* owner)
    : TQRExportFilterComponent(owner, QRExportText::Excel())
{
    Enrol<TQRXLSExportFilter>();
}

TQRHTMLFilter::TQRHTMLFilter(TComponent* owner)
    : TQRExportFilterComponent(owner, QRExportText::Html())
{
    Enrol<TQRHTMLExportFilter>();
}

TQRPDFFilter::TQRPDFFilter(TComponent* owner)
    : TQRExportFilterComponent(owner, QRExportText::Pdf())
{
    Enrol<TQRPDFExportFilter>();
}
