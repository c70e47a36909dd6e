// The batch-fax report. Layer: plugin.
#include "plugin/bfax07r.h"

#include "data/urADODataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/report/bands/TQRCustomBand.h"
#include "platform/report/engine/TQRPageSetup.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/rtl/TextFunctions.h"

#include <QVariantList>

// Turns the contacts of one activity into fax pages that all share one length. SetConditions
// unpacks the option form's list into query parts, cover settings and label texts before the query
// runs; once the rows are open, AfterOpenData measures them and fits the page to the tallest.
// During printing, QuickRep1BeforePrint resets the page counter and recipient keys, and
// PageHeaderBand1BeforePrint records the recipient of each page. RecipientText feeds both the
// measuring and the printing, so the two must keep using the same text.
Tfmtbfax07::Tfmtbfax07(TComponent* owner)
    : TRPBaseFmt(owner)
{
}

template <class T> T* Tfmtbfax07::Control(const char* name) const
{
    return qobject_cast<T*>(FindComponent(QString::fromLatin1(name)));
}

TQRCustomBand* Tfmtbfax07::PageHeaderBand1() const
{
    return Control<TQRCustomBand>("PageHeaderBand1");
}
TQRCustomBand* Tfmtbfax07::DetailBand1() const { return Control<TQRCustomBand>("DetailBand1"); }
TQRCustomBand* Tfmtbfax07::ChildBand1() const { return Control<TQRCustomBand>("ChildBand1"); }
TQRLabel* Tfmtbfax07::qrlReverData() const { return Control<TQRLabel>("qrlReverData"); }
TQRLabel* Tfmtbfax07::qrlIQB009() const { return Control<TQRLabel>("qrlIQB009"); }
TQRMemo* Tfmtbfax07::QRMemo() const { return Control<TQRMemo>("QRMemo"); }
TQRLabel* Tfmtbfax07::qrlBAA() const { return Control<TQRLabel>("qrlBAA"); }

void Tfmtbfax07::Initialize()
{
    TRPBaseFmt::Initialize();
    SendOutKinds = 3;
}

QString Tfmtbfax07::SelectPartFor(bool previewMode)
{
    // The blanks around each piece keep the keywords apart when they are joined: a preview gives
    // "select", "top 1" and the columns, a full run leaves out the middle piece.
    return QStringLiteral(" select ") + (previewMode ? QStringLiteral(" top 1 ") : QString())
        + QStringLiteral(" CRMIQB.*,DFA002,DFA003  ");
}

QString Tfmtbfax07::FromPartText()
{
    // The contacts with their customer, whether it is kept in ZAMDFA or in ZAMDHA.
    return QStringLiteral(" from CRMIQB  left join (      select DFA001,DFA002,DFA003 from ZAMDFA  "
                          "    union                                        select "
                          "DHA001,DHA002,DHA003 from ZAMDHA) as CUST on DFA001 = IQB004 ");
}

QString Tfmtbfax07::WherePartFor(const QString& activityID)
{
    // The left join in FromPartText keeps contacts without a customer, and this condition tests
    // only a CRMIQB column, so they stay in the result.
    return QStringLiteral("where IQB001= ") + QuotedStr(activityID);
}

bool Tfmtbfax07::SetConditions(const QVariant& conditions)
{
    TRPBaseFmt::SetConditions(conditions);
    // The list holds the preview flag, the activity number, then three nested lists: cover, texts,
    // sender. Reading with value() means that a missing entry becomes false, 0 or empty text
    // instead of failing.
    const QVariantList all = conditions.toList();
    // The query parts are set before the check for the standard controls, so a custom layout that
    // returns early still gets its query.
    SelectPart = SelectPartFor(all.value(0).toBool());
    FromPart = FromPartText();
    WherePart = WherePartFor(all.value(1).toString());

    const QVariantList cover = all.value(2).toList();
    PrintCover = cover.value(0).toBool();
    ShowCustomerName = cover.value(1).toBool();
    CustomerNameKind = cover.value(2).toInt();
    ShowContactName = cover.value(3).toBool();
    ShowJobTitle = cover.value(4).toBool();
    const QVariantList texts = all.value(3).toList();
    Subject = texts.value(0).toString();
    Content = texts.value(1).toString();
    const QVariantList sender = all.value(4).toList();
    SenderName = sender.value(0).toString();
    SenderFax = sender.value(1).toString();
    SenderPhone = sender.value(2).toString();

    TQuickRep* report = QuickRep1();
    TQRLabel* reverData = qrlReverData();
    TQRMemo* memo = QRMemo();
    TQRCustomBand* detail = DetailBand1();
    if (!report || !reverData || !memo || !detail || !qrlIQB009() || !qrlBAA())
        return true; // a custom format without the standard controls keeps its own layout
    WidthOfW = report->TextWidth(reverData->Font(), QStringLiteral("W"));
    qrlIQB009()->SetCaption(QStringLiteral("主旨：") + Subject);
    memo->Lines()->SetText(Content);
    // The line count is valid only after SetText. With a W of 4 units and 10 lines the memo
    // becomes 4 * 15 = 60 high and the detail band 60 + 8 = 68.
    memo->Size()->SetHeight(WidthOfW * (memo->Lines()->Count() + 5));
    detail->Size()->SetHeight(memo->Size()->Height() + 2 * WidthOfW);
    qrlBAA()->SetCaption(FaxSenderBlock(qrlBAA()->Caption(), SenderName, SenderFax, SenderPhone));
    FitPageLength();
    return true;
}

void Tfmtbfax07::AfterOpenData()
{
    TRPBaseFmt::AfterOpenData();
    // OpenData calls this only after the rows are open, so this fitting can measure them; the one
    // in SetConditions ran before the query was sent.
    FitPageLength();
}

QString Tfmtbfax07::RowText(const char* fieldName) const
{
    TurADODataSet* data = urADODataSet1();
    if (!data || !data->Active())
        return QString();
    TField* field = data->FindField(QString::fromLatin1(fieldName));
    return field ? field->AsString() : QString();
}

QString Tfmtbfax07::RecipientText() const
{
    TFaxCoverChoice choice;
    choice.ShowCustomerName = ShowCustomerName;
    choice.CustomerNameKind = CustomerNameKind;
    choice.ShowContactName = ShowContactName;
    choice.ShowJobTitle = ShowJobTitle;
    // The four texts are passed by position and share one type, so the compiler would not notice
    // two of them swapped.
    return FaxRecipientText(
        choice, { RowText("DFA003"), RowText("DFA002"), RowText("IQB005"), RowText("IQB006") });
}

double Tfmtbfax07::PageBandsHeight()
{
    double height = 0;
    for (TQRCustomBand* band : { DetailBand1(), ChildBand1() }) {
        if (band) {
            band->MeasureExtraHeight();
            height += band->StretchedHeight();
        }
    }
    // Without the cover the header band is not printed, so its height must not lengthen the page.
    if (PrintCover) {
        if (TQRCustomBand* header = PageHeaderBand1()) {
            header->MeasureExtraHeight();
            height += header->StretchedHeight();
        }
    }
    return height;
}

void Tfmtbfax07::FitPageLength()
{
    TQuickRep* report = QuickRep1();
    if (!report)
        return;
    // Margins and band heights are added up in pixels; the report's own units are put back at the
    // end.
    const QuickRpt::TQRUnit units = report->Units();
    report->SetUnits(QuickRpt::Pixels);
    TQRPageSetup* page = report->Page();
    double bands = 0;
    TurADODataSet* data = urADODataSet1();
    TQRLabel* reverData = qrlReverData();
    if (data && data->Active() && !data->IsEmpty() && reverData) {
        // One length serves every page: the tallest row's bands, the cover measured with the
        // recipient text each row prints.
        const QString caption = reverData->Caption();
        double tallest = 0;
        for (data->First(); !data->Eof(); data->Next()) {
            // The label takes each row's text before measuring, because a longer recipient can
            // stretch the header. Rows of 700, 900 and 800 pixels give 900.
            reverData->SetCaption(RecipientText());
            const double height = PageBandsHeight();
            tallest = qMax(tallest, height);
        }
        reverData->SetCaption(caption);
        // The loop ends behind the last row, so the data set goes back to the first one for
        // whatever reads it next.
        data->First();
        bands = tallest;
    } else {
        bands = PageBandsHeight();
    }
    page->SetLength(page->TopMargin() + page->BottomMargin() + bands);
    report->SetUnits(units);
}

void Tfmtbfax07::QuickRep1BeforePrint(TObject* sender, bool& printReport)
{
    TRPBaseFmt::QuickRep1BeforePrint(sender, printReport);
    PageCounter = 0;
    FRecipientKeys.Clear();
    // The first page header names the first row, also when an earlier generation left the rows
    // at their end.
    if (TurADODataSet* data = urADODataSet1(); data && data->Active())
        data->First();
}

void Tfmtbfax07::PageHeaderBand1BeforePrint(TObject*, bool& printBand)
{
    // Counting up before recording makes the first page number 1. The page is recorded even when
    // the band itself is then suppressed.
    ++PageCounter;
    // A "|" would end the fax number inside its recipient line.
    QString fax = RowText("IQB011");
    fax.replace(u'|', u' ');
    AddRecipientPage(PageCounter, FRecipientKeys.KeyFor(RowText("IQB004"), fax), QString(), fax);
    printBand = PrintCover;
}

void Tfmtbfax07::qrlReverDataPrint(TObject*, QString& value) { value = RecipientText(); }
