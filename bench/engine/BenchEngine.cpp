// Throughput of the report engine's page generation on the batch-fax layout: a 210 mm custom
// page whose length is set from its bands, one contact (data row) per page, a recipient block
// from a print event, a stretching content memo and a sender block in a child band. Prints pages
// per second (wall clock and process CPU time) for generating the pages from the data set into
// the page store, and, for comparison, for rendering the same pages as 204 x 196 dpi fax pages
// starting from cold text caches, as a send-out right after the generation does. Two shapes in
// one run: the batch fax's (the same content on every page, a recipient block per row) and one
// with a different memo text on every row, where no text layout is shared between pages.
#include "bench/support/BatchFaxPages.h"
#include "bench/support/BenchTimer.h"
#include "platform/controls/TCustomForm.h"
#include "platform/db/ado/TCustomADODataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printer/TQRPrinter.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

namespace {
using Bench::Timer;

using Bench::Given;
using Bench::Surnames;

// The contacts of an activity as the host answers them (ADO XML).
TADODataSet* Contacts(TComponent* owner, int count)
{
    QString xml = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n<xml "
                                 "xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
                                 "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
                                 "xmlns:rs='urn:schemas-microsoft-com:rowset' "
                                 "xmlns:z='#RowsetSchema'><s:Schema "
                                 "id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>");
    const QStringList columns = { QStringLiteral("IQB004"), QStringLiteral("IQB005"),
        QStringLiteral("IQB006"), QStringLiteral("IQB011"), QStringLiteral("DFA003") };
    for (int i = 0; i < columns.size(); ++i)
        xml += QStringLiteral(
            "<s:AttributeType name='%1' rs:number='%2'><s:datatype dt:type='string' "
            "dt:maxLength='80'/></s:AttributeType>")
                   .arg(columns[i])
                   .arg(i + 1);
    xml += QStringLiteral("</s:ElementType></s:Schema><rs:data>");
    for (int row = 0; row < count; ++row) {
        const QString contact = QString(Surnames[row % Surnames.size()])
            + Given.mid((row * 2) % (Given.size() - 1), 2);
        xml += QStringLiteral("<z:row IQB004='C%1' IQB005='%2' IQB006='業務經理' IQB011='02-%3' "
                              "DFA003='台灣精密工業股份有限公司 %4 廠'/>")
                   .arg(row, 5, 10, QLatin1Char('0'))
                   .arg(contact)
                   .arg(27000000 + row * 7)
                   .arg(row % 37);
    }
    xml += QStringLiteral("</rs:data></xml>");
    auto* data = new TADODataSet(owner);
    QByteArray bytes = xml.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    data->LoadFromStream(&buffer);
    return data;
}

class TFaxReportForm : public TForm {
    Q_OBJECT
public:
    TDataSet* Data = nullptr;
    int PageCounter = 0;

    Q_INVOKABLE void PageHeaderBand1BeforePrint(TObject*, bool& printBand)
    {
        ++PageCounter;
        printBand = true;
    }
    // The second shape: the memo says something of its own on every row.
    bool MemoPerRow = false;
    Q_INVOKABLE void qrmContentPrint(TObject*, QString& value)
    {
        // Its last line is the row's own, as long as the one it replaces, so the page keeps its
        // length.
        if (!MemoPerRow)
            return;
        const qsizetype last = value.lastIndexOf(QStringLiteral("\r\n"));
        value = value.left(last + 2)
            + QStringLiteral("致%1：編號%2的優惠，請洽詢。")
                  .arg(Data->FieldByName(QStringLiteral("IQB005"))->AsString(),
                      Data->FieldByName(QStringLiteral("IQB004"))->AsString());
    }
    Q_INVOKABLE void qrlReverDataPrint(TObject*, QString& value)
    {
        value = Data->FieldByName(QStringLiteral("DFA003"))->AsString()
            + QStringLiteral("\r\n 收件人姓名 ")
            + Data->FieldByName(QStringLiteral("IQB005"))->AsString() + QLatin1Char(' ')
            + Data->FieldByName(QStringLiteral("IQB006"))->AsString();
    }
};

template <class T>
T* Place(TComponent* owner, TWinControl* band, double left, double top, double width, double height)
{
    auto* c = new T(owner);
    c->SetParent(band);
    c->Size()->SetValues({ height, left, top, width });
    c->SetAutoSize(false);
    c->SetWordWrap(true);
    c->SetTransparent(true);
    return c;
}

TQuickRep* BuildReport(TFaxReportForm& form)
{
    auto* report = new TQuickRep(&form);
    report->SetParent(&form);
    report->Font()->SetName(QStringLiteral("新細明體"));
    report->Font()->SetCharset(CHINESEBIG5_CHARSET);
    report->Font()->SetSize(16);
    report->Page()->SetPaperSize(QuickRpt::Custom);
    report->Page()->SetValues({ 0, 1000, 0, 2100, 100, 100, 0 });
    report->SetDataSet(form.Data);

    TQRBand* header = report->CreateBand(QuickRpt::rbPageHeader);
    header->Size()->SetHeightValue(235);
    header->FBeforePrint = TMethod(&form, "PageHeaderBand1BeforePrint");
    auto* reverData = Place<TQRLabel>(&form, header, 159, 11, 1635, 217);
    reverData->SetAutoStretch(true);
    reverData->FOnPrint = TMethod(&form, "qrlReverDataPrint");

    TQRBand* detail = report->CreateBand(QuickRpt::rbDetail);
    auto* subject = Place<TQRLabel>(&form, detail, 159, 5, 1635, 60);
    subject->SetAutoStretch(true);
    subject->SetCaption(QStringLiteral("主旨：一一三年度新產品發表會暨客戶說明會通知"));
    Place<TQRLabel>(&form, detail, 159, 66, 100, 60)->SetCaption(QStringLiteral("內容"));
    auto* memo = Place<TQRMemo>(&form, detail, 267, 119, 1527, 60);
    memo->SetAutoStretch(true);
    memo->FOnPrint = TMethod(&form, "qrmContentPrint");
    memo->Lines()->SetText(
        QStringLiteral("敬邀貴公司蒞臨本公司年度新產品發表會，會中將介紹最新產品線與服務方案。\r\n"
                       "時間：十一月二十日（星期三）下午二時至五時\r\n"
                       "地點：台北市信義區松高路十一號 國際會議廳 Room 301\r\n"
                       "敬請撥冗出席，並請於十一月十五日前回覆出席人數。\r\n"
                       "如有任何問題，歡迎來電洽詢，謝謝。"));

    detail->SetHasChild(true);
    TQRCustomBand* child = detail->ChildBand();
    child->Size()->SetHeightValue(286);
    Place<TQRLabel>(&form, child, 159, 5, 150, 60)->SetCaption(QStringLiteral("寄件者"));
    auto* sender = Place<TQRLabel>(&form, child, 267, 63.5, 1527, 60);
    sender->SetAutoStretch(true);
    sender->SetCaption(
        QStringLiteral("寄件者姓名：林業務\r\n傳真：02-2345-6789\r\n電話：02-2345-6788"));

    // The fax report's sizing: the memo and the detail band by the width of a "W", the page
    // length from the band heights in pixels.
    const double w = report->TextWidth(reverData->Font(), QStringLiteral("W"));
    memo->Size()->SetHeight(w * (memo->Lines()->Count() + 5));
    detail->Size()->SetHeight(memo->Size()->Height() + 2 * w);
    report->SetUnits(QuickRpt::Pixels);
    form.Data->First();
    double length = report->Page()->TopMargin() + report->Page()->BottomMargin();
    for (TQRCustomBand* band :
        { static_cast<TQRCustomBand*>(header), static_cast<TQRCustomBand*>(detail), child }) {
        band->MeasureExtraHeight();
        length += band->StretchedHeight();
    }
    report->Page()->SetLength(length);
    report->SetUnits(QuickRpt::MM);
    return report;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({ QStringLiteral("pages"), QStringLiteral("Number of pages (1000)."),
        QStringLiteral("n"), QStringLiteral("1000") });
    options.process(app);
    const int count = qMax(1, options.value(QStringLiteral("pages")).toInt());

    RegisterReportModule();
    TFaxReportForm form;
    form.Data = Contacts(&form, count);
    TQuickRep* report = BuildReport(form);

    for (const bool memoPerRow : { false, true }) {
        form.MemoPerRow = memoPerRow;
        std::printf("%s\n",
            memoPerRow ? "-- a different memo text on every row"
                       : "-- the batch fax: the same content on every page");
        double generation = 0;
        for (int round = 0; round < 3; ++round) {
            form.PageCounter = 0;
            // Every round measures its texts anew, as a fresh report form does.
            report->Measure().Clear();
            Timer t;
            report->Prepare();
            generation
                = t.Report(round == 0 ? "generate pages (first run)" : "generate pages (again)",
                    report->QRPrinter()->PageCount());
        }
        const TQRPageStore& store = *report->QRPrinter()->Pages();
        if (store.PageCount() != count || form.PageCounter != count) {
            std::printf("unexpected: %d pages, %d page headers for %d rows\n", store.PageCount(),
                form.PageCounter, count);
            return 1;
        }
        qint64 items = 0;
        for (int p = 0; p < store.PageCount(); ++p)
            items += store.Page(p).Items.size();
        std::printf("store: %lld items, %d distinct texts, %d fonts; page length %.1f mm\n",
            static_cast<long long>(items), store.TextCount(), store.FontCount(),
            store.PageSize(0).height() / 10);

        double fax = 0;
        {
            // Cold: the store lays its texts out again on first use, as right after generating.
            report->QRPrinter()->Pages()->ClearLayoutCache();
            TQRFaxRenderer renderer;
            quint64 sum = 0;
            Timer t;
            for (int p = 0; p < store.PageCount(); ++p)
                sum += renderer.RenderBits(store, p)[0];
            fax = t.Report("fax 204x196 1-bit, cold text caches", store.PageCount());
            std::printf("(checksum %llu)\n", static_cast<unsigned long long>(sum));
        }
        std::printf("generation takes %.1f %% of the fax rendering time (target: at most 25 %%)\n",
            100.0 * generation / fax);
    }
    return 0;
}

#include "BenchEngine.moc"
