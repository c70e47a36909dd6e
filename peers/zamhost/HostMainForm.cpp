// The reference host's main window. Layer: peers/zamhost.
#include "peers/zamhost/HostMainForm.h"

#include "peers/zamhost/LookupWindow.h"

#include <QMdiArea>
#include <QVBoxLayout>

#include <cstdio>

// Ties the window to the data service and the options: the constructor keeps references to both,
// so they must outlive the form, and fills the three event fields with this object and a handler's
// name. A data request then goes to the service, a form request to the lookup window, and an
// exception to stderr.
THostMainForm::THostMainForm(
    THostDataService& service, const THostOptions& options, TComponent* owner)
    : TForm(owner)
    , FService(service)
    , FOptions(options)
{
    SetName(QStringLiteral("frmZamHost"));
    SetCaption(QStringLiteral("ZAM 參考主程式"));
    SetFormStyle(fsMDIForm);
    SetBounds(40, 40, 1024, 720);
    FOnLoadData = TMethod(this, "LoadData");
    FOnLoadForm = TMethod(this, "LoadForm");
    FonAppExcep = TMethod(this, "AppException");
}

void THostMainForm::LoadData(TComponent* Sender, int Kind, const QString& Packet, QString& Answer)
{
    Q_UNUSED(Sender);
    // Indexing a missing kind inserts 0 first. The count rises before the service runs, so a
    // request that throws there is counted too.
    FRequestCounts[Kind] += 1;
    Answer = FService.Answer(Kind, Packet);
}

void THostMainForm::LoadForm(
    const QString& FormName, TComponent* Sender, QString& Result, const QString& Values, int Mode)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Mode);
    Result = TLookupWindow::Run(FService, FormName, Values, FOptions);
}

void THostMainForm::AppException(TObject* Sender, Exception& E)
{
    Q_UNUSED(Sender);
    std::fprintf(stderr, "zamhost: %s: %s\n", E.ClassName().toUtf8().constData(),
        E.Message().toUtf8().constData());
    std::fflush(stderr);
}

void THostMainForm::InitWidget(QWidget* widget)
{
    TForm::InitWidget(widget);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QMdiArea(widget));
}
