// TQRProgressForm: the engine's progress window. Attached to an engine printer it shows the page
// being generated and the progress, and its button cancels the generation. Layer: platform/report.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/TCustomForm.h"
#include "platform/report/printer/TQRPrinter.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

class TQRProgressForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQRProgressForm(TComponent* owner = nullptr);
    ~TQRProgressForm() override;

    // Follows the printer's generation; none detaches it.
    void SetPrinter(TQRPrinter* printer);
    TQRPrinter* Printer() const { return FPrinter; }

    // The text shown ("Generating page 3") and the bar's position.
    QString StatusText() const { return FStatus; }
    int Position() const { return FPosition; }
    // What the cancel button does.
    void CancelClicked();

protected:
    void InitWidget(QWidget* widget) override;

private:
    void UpdateState();

    TWeak<TQRPrinter> FPrinter;
    QList<QMetaObject::Connection> FConnections;
    QPointer<QLabel> FLabel;
    QPointer<QProgressBar> FBar;
    QString FStatus;
    int FPosition = 0;
};
