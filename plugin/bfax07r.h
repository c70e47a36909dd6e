// Tfmtbfax07: the batch-fax report: one page per contact of an activity, with an optional cover
// block naming the recipient, the fax's subject and content, and the sender block. Each page is
// recorded for the fax number of the contact it was made for. Layer: plugin.
#pragma once

#include "plugin/FaxPageTexts.h"
#include "plugin/FaxRecipientKeys.h"
#include "report/RPBaseFmtF.h"

class TQRCustomBand;
class TQRLabel;
class TQRMemo;

class Tfmtbfax07 : public TRPBaseFmt {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "bfax07r.dfm")
public:
    Q_INVOKABLE explicit Tfmtbfax07(TComponent* owner = nullptr);

    // E-mail and fax.
    void Initialize() override;
    // The option form's conditions (preview mode, activity number, cover choices, subject and
    // content, sender): the query parts, the page's texts, the band heights and the page length.
    bool SetConditions(const QVariant& conditions) override;
    // With the rows there, the page length is fitted again to the tallest of them.
    void AfterOpenData() override;
    // Page length := the margins and the stretched heights of the detail band, its child and,
    // with the cover, the page header, for the tallest row: every contact fills one page.
    void FitPageLength();

    // The recipient text the cover prints for the current row.
    QString RecipientText() const;

    // ---- the handlers the layout binds ----
    Q_INVOKABLE void QuickRep1BeforePrint(TObject* sender, bool& printReport);
    // Records the page for the current row's customer and fax number; the band prints with the
    // cover only.
    Q_INVOKABLE void PageHeaderBand1BeforePrint(TObject* sender, bool& printBand);
    Q_INVOKABLE void qrlReverDataPrint(TObject* sender, QString& value);

    // The query parts of a run.
    static QString SelectPartFor(bool previewMode);
    static QString FromPartText();
    static QString WherePartFor(const QString& activityID);

    // ---- the settings of a run ----
    bool PrintCover = true;
    bool ShowCustomerName = false;
    int CustomerNameKind = 0;
    bool ShowContactName = false;
    bool ShowJobTitle = false;
    QString Subject;
    QString Content;
    QString SenderName;
    QString SenderFax;
    QString SenderPhone;
    int PageCounter = 0;
    // The width of a "W" in the recipient label's font, as the engine measures it (report units).
    double WidthOfW = 0;

    // ---- the controls of the layout ----
    TQRCustomBand* PageHeaderBand1() const;
    TQRCustomBand* DetailBand1() const;
    TQRCustomBand* ChildBand1() const;
    TQRLabel* qrlReverData() const;
    TQRLabel* qrlIQB009() const;
    TQRMemo* QRMemo() const;
    TQRLabel* qrlBAA() const;

private:
    template <class T> T* Control(const char* name) const;
    // The current row's value of a field as text; empty without the field.
    QString RowText(const char* fieldName) const;
    // The stretched heights (pixels) of the bands a page of the current values holds.
    double PageBandsHeight();

    TFaxRecipientKeys FRecipientKeys;
};
