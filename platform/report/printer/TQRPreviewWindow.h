// TQRPreviewWindow: the engine's own preview window, used when a report has no OnPreview
// handler: the preview control with page and zoom buttons and printing. Layer: platform/report.
#pragma once

#include "platform/classes/TWeak.h"

#include <QPointer>
#include <QWidget>

class TQuickRep;
class TQRPreviewArea;
class QLabel;

class TQRPreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit TQRPreviewWindow(TQuickRep* report, QWidget* parent = nullptr);
    ~TQRPreviewWindow() override;

    TQRPreviewArea* PreviewControl() const { return FPreview; }
    // Runs until the window closes.
    void Exec();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateState();

    TWeak<TQuickRep> FReport;
    TQRPreviewArea* FPreview;
    QLabel* FPageLabel;
};
