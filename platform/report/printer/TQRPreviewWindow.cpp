// The engine's own preview window. Layer: platform/report.
#include "platform/report/printer/TQRPreviewWindow.h"

#include "platform/report/engine/TQuickRep.h"
#include "platform/report/preview/TQRPreviewArea.h"
#include "platform/report/printer/TQRPrinter.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Surrounds a preview area with a row of buttons and ties the window to the previewing flag of the
// report's printer. The area shows the printer's own page store, and its page signals refresh the
// label through UpdateState. Exec waits in a local event loop until the printer emits
// PreviewClosed, which closeEvent or the destructor causes by clearing the flag. The flag must
// already be set when Exec is called, or Exec returns without waiting.
TQRPreviewWindow::TQRPreviewWindow(TQuickRep* report, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , FReport(report)
    , FPreview(new TQRPreviewArea(this))
    , FPageLabel(new QLabel(this))
{
    setWindowTitle(report && !report->ReportTitle().isEmpty() ? report->ReportTitle()
                                                              : QStringLiteral("Preview"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const auto button = [this, bar](const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
    };
    button(QStringLiteral("Whole page"), [this] { FPreview->ZoomToFit(); });
    button(QStringLiteral("Page width"), [this] { FPreview->ZoomToWidth(); });
    button(QStringLiteral("First"), [this] { FPreview->SetPageNumber(1); });
    button(QStringLiteral("Previous"),
        [this] { FPreview->SetPageNumber(FPreview->PageNumber() - 1); });
    button(QStringLiteral("Next"), [this] { FPreview->SetPageNumber(FPreview->PageNumber() + 1); });
    button(QStringLiteral("Last"), [this] { FPreview->SetPageNumber(FPreview->PageCount()); });
    // PrinterSetup stores the chosen printer, copies and range in the engine printer, and Print
    // then reads them from there. A cancelled dialog prints nothing.
    button(QStringLiteral("Print"), [this] {
        if (FReport && FReport->QRPrinter()->PrinterSetup(this))
            FReport->QRPrinter()->Print();
    });
    button(QStringLiteral("Close"), [this] { close(); });
    bar->addStretch();
    bar->addWidget(FPageLabel);
    layout->addLayout(bar);
    layout->addWidget(FPreview, 1);
    if (report)
        FPreview->SetPages(report->QRPrinter()->Pages());
    connect(FPreview, &TQRPreviewArea::PageChanged, this, [this](int) { UpdateState(); });
    connect(FPreview, &TQRPreviewArea::PageAvailable, this, [this](int) { UpdateState(); });
    resize(800, 900);
}

TQRPreviewWindow::~TQRPreviewWindow()
{
    // The area is a child widget and outlives this destructor body, so it lets go of the printer's
    // pages first.
    FPreview->SetPages(nullptr);
    // Covers a window deleted without being closed. After a normal close the flag is already false
    // and SetPreviewing does nothing, so PreviewClosed is not sent twice.
    if (FReport && FReport->QRPrinter())
        FReport->QRPrinter()->SetPreviewing(false);
}

void TQRPreviewWindow::UpdateState()
{
    FPageLabel->setText(
        QStringLiteral("%1 / %2").arg(FPreview->PageNumber()).arg(FPreview->PageCount()));
}

void TQRPreviewWindow::closeEvent(QCloseEvent* event)
{
    if (FReport)
        FReport->QRPrinter()->SetPreviewing(false);
    event->accept();
}

void TQRPreviewWindow::Exec()
{
    if (!isVisible())
        show();
    QEventLoop loop;
    connect(FReport->QRPrinter(), &TQRPrinter::PreviewClosed, &loop, &QEventLoop::quit);
    // If the window was closed before the connection above, the signal has already passed and the
    // loop would never quit; the flag tells that case.
    if (FReport->QRPrinter()->Previewing())
        loop.exec();
}
