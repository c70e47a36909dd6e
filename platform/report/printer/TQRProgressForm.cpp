// The engine's progress window. Layer: platform/report.
#include "platform/report/printer/TQRProgressForm.h"

#include "platform/report/printer/TQRPrinter.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Mirrors the progress of an engine printer and offers a button to cancel it. SetPrinter connects
// two of the printer's signals to UpdateState, which keeps the text and percentage in FStatus and
// FPosition and copies them to the label and bar if these exist. InitWidget fills new widgets from
// the same fields, so a printer can be attached before or after the widget is created.
TQRProgressForm::TQRProgressForm(TComponent* owner)
    : TForm(owner)
{
    SetCaption(QStringLiteral("Generating report"));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(260);
    SetClientHeight(96);
}

TQRProgressForm::~TQRProgressForm() { SetPrinter(nullptr); }

void TQRProgressForm::InitWidget(QWidget* widget)
{
    TForm::InitWidget(widget);
    widget->setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(widget);
    FLabel = new QLabel(FStatus, widget);
    FBar = new QProgressBar(widget);
    FBar->setRange(0, 100);
    FBar->setValue(FPosition);
    auto* button = new QPushButton(QStringLiteral("Cancel"), widget);
    QObject::connect(button, &QPushButton::clicked, widget, [this] { CancelClicked(); });
    layout->addWidget(FLabel);
    layout->addWidget(FBar);
    layout->addWidget(button, 0, Qt::AlignHCenter);
}

void TQRProgressForm::SetPrinter(TQRPrinter* printer)
{
    // The connections below have no receiver object that would end them with the form, and their
    // lambdas hold this. They must be cut by handle, which is why the destructor calls
    // SetPrinter(nullptr).
    for (const auto& c : FConnections)
        QObject::disconnect(c);
    FConnections.clear();
    FPrinter = printer;
    if (printer) {
        FConnections.append(QObject::connect(
            printer, &TQRPrinter::ProgressChanged, [this](int) { UpdateState(); }));
        FConnections.append(
            QObject::connect(printer, &TQRPrinter::PageGenerated, [this](int) { UpdateState(); }));
    }
    UpdateState();
}

void TQRProgressForm::CancelClicked()
{
    if (FPrinter)
        FPrinter->Cancel();
}

void TQRProgressForm::UpdateState()
{
    // After detaching, the last text and position stay as they were.
    if (!FPrinter)
        return;
    // PageNumber is 0 until the first page begins, and that shows as page 1.
    FStatus = QStringLiteral("Generating page %1").arg(qMax(1, FPrinter->PageNumber()));
    FPosition = FPrinter->Progress();
    if (FLabel)
        FLabel->setText(FStatus);
    if (FBar)
        FBar->setValue(FPosition);
}
