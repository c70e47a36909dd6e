// The batch-fax report: its query, its band heights and page length, one page per contact with
// the cover's recipient text, and the pages recorded for each contact's fax number.
#include "plugin/bfax07r.h"

#include "data/urADODataSet.h"
#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/report/bands/TQRCustomBand.h"
#include "platform/report/engine/TQRPageSetup.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/pages/TQRPageStore.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printer/TQRPrinter.h"
#include "plugin/PluginModule.h"
#include "report/ReportModule.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The ampersand is replaced first, since the later replacements add ampersands of their own: a
// quote becomes &quot; and would turn into &amp;quot; if the order were reversed. Line breaks go
// in as character references because an XML parser turns raw ones in an attribute into spaces. The
// apostrophe can stay as it is, since the callers put the values between double quotes.
QString Escape(QString s)
{
    return s.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'"', QStringLiteral("&quot;"))
        .replace(u'\r', QStringLiteral("&#13;"))
        .replace(u'\n', QStringLiteral("&#10;"));
}

// The host's answer to the report's query: text columns, one row per contact.
QString ContactRows(const QList<QStringList>& rows)
{
    // The order matters: cell i of a row goes to column i + 1, because IQB001 comes first and is
    // filled with a fixed value. So cell 1, the customer, lands in IQB004, cell 4, the fax number,
    // in IQB011 and cell 6, the full name, in DFA003.
    const QStringList columns { QStringLiteral("IQB001"), QStringLiteral("IQB002"),
        QStringLiteral("IQB004"), QStringLiteral("IQB005"), QStringLiteral("IQB006"),
        QStringLiteral("IQB011"), QStringLiteral("DFA002"), QStringLiteral("DFA003") };
    QString xml = QStringLiteral(
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
        "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>\n");
    for (int i = 0; i < columns.size(); ++i)
        xml += QStringLiteral(
            "<s:AttributeType name='%1' rs:number='%2' rs:nullable='true'>"
            "<s:datatype dt:type='string' dt:maxLength='255'/></s:AttributeType>\n")
                   .arg(columns.at(i))
                   .arg(i + 1);
    xml += QStringLiteral("<s:extends type='rs:rowbase'/></s:ElementType></s:Schema>\n<rs:data>\n");
    for (const QStringList& row : rows) {
        xml += QStringLiteral("<z:row IQB001=\"A1\" IQB002=\"%1\"").arg(Escape(row.value(0)));
        // A row shorter than the columns leaves the rest of its attributes out, and cells past the
        // last column are dropped. The name and the value are set in one arg call, so a percent
        // sign in the data is not taken for a placeholder.
        for (int i = 1; i < row.size() && i + 1 < columns.size(); ++i)
            xml += QStringLiteral(" %1=\"%2\"").arg(columns.at(i + 1), Escape(row.at(i)));
        xml += QStringLiteral("/>\n");
    }
    return xml + QStringLiteral("</rs:data>\n</xml>\n");
}

// The defaults print the cover with the customer and contact names but without the job title. With
// NameKind 0 the tests expect the full customer name, not the short one.
struct TCover {
    bool Print = true;
    bool CustomerName = true;
    int NameKind = 0;
    bool ContactName = true;
    bool JobTitle = false;
};

// The form reads this list by position, so the nesting and the order must stay as they are:
// preview flag, activity, the five cover options, subject and content, then the sender's name, fax
// and telephone.
QVariant Conditions(bool preview, const QString& activity, const TCover& cover,
    const QString& subject, const QString& content)
{
    return QVariantList { preview, activity,
        QVariantList {
            cover.Print, cover.CustomerName, cover.NameKind, cover.ContactName, cover.JobTitle },
        QVariantList { subject, content },
        QVariantList { QStringLiteral("陳志明"), QStringLiteral("(02)2700-5678"),
            QStringLiteral("(02)2700-1234") } };
}

// Seven lines, each closed by a line break, the last one too; the literal is only split in the
// source, so the fourth line is still one line.
const QString kContent = QStringLiteral(
    "活動性質：產品說明會\r\n活動日期：20240915~20240915\r\n活動時間：09:30~12:00\r\n"
    "主 辦 "
    "人：陳志明\r\n主辦部門：業務部\r\n活動主題：秋季新品發表說明會\r\n活動內容：敬請參加\r\n");

// Contact code, customer, contact name, job title, fax, short name, full name.
const QList<QStringList> kContacts {
    { "C01", "C0001", "王大同", "經理", "(02)2311-0002", "同興企業", "同興企業股份有限公司" },
    { "C02", "C0001", "李文華", "課長", "(02)2311-0009", "同興企業", "同興企業股份有限公司" },
    { "C03", "P0001", "張淑芬", "副理", "(07)331-2002", "南星科技", "南星科技股份有限公司" },
    { "C04", "C0001", "黃建國", "主任", "02-2311-0002", "同興企業", "同興企業股份有限公司" },
    { "C05", "C0003", "吳佩珊", "會計", "", "佩珊會計", "佩珊會計師事務所" },
};

class Bfax07Report : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The form is created through the class registry, so the modules are registered once
        // before the first test asks for it.
        RegisterFormsModule();
        RegisterReportFrameworkModule();
        RegisterPluginModule();
    }
    void SetUp() override
    {
        // Each test gets a new form, and a second call within a test throws the current form away,
        // which one test uses to start again with other conditions. The form pointer is tested
        // first, so a failed creation ends here and not in a null access.
        Report.reset(TClassRegistry::Create<Tfmtbfax07>(nullptr));
        ASSERT_TRUE(Report && Report->QuickRep1() && Report->DetailBand1() && Report->ChildBand1()
            && Report->PageHeaderBand1());
    }
    // What a run does without a host: the conditions, the query, the rows, then AfterOpenData.
    void Run(const QVariant& conditions, const QList<QStringList>& rows)
    {
        // The conditions come first because the query is built from them. A failed assertion
        // leaves only this helper, not the test that called it.
        ASSERT_TRUE(Report->SetConditions(conditions));
        Report->BuildQuery();
        ASSERT_TRUE(Report->urADODataSet1()->LoadFromXML(ContactRows(rows)));
        Report->urADODataSet1()->Open();
        Report->AfterOpenData();
    }
    const TQRPageStore& Generate()
    {
        // Prepare makes the pages without printing them, and the recipients are recorded along the
        // way. The result refers to the printer's own store and not to a copy, so it is fetched
        // again after each generation.
        Report->QuickRep1()->Prepare();
        return *Report->QuickRep1()->QRPrinter()->Pages();
    }
    static QStringList PageTexts(const TQRPageStore& store, int page)
    {
        QStringList texts;
        for (const TPageItem& item : store.Page(page).Items)
            if (item.Kind == TPageItemKind::Text)
                texts.append(store.ItemText(item));
        return texts;
    }
    // Page length in the engine's pixels.
    double PageLengthPixels() const
    {
        // Length is given in the report's current unit, so the unit is switched for the reading
        // and put back afterwards; callers can use this whatever unit they have set.
        TQuickRep* rep = Report->QuickRep1();
        const QuickRpt::TQRUnit units = rep->Units();
        rep->SetUnits(QuickRpt::Pixels);
        const double length = rep->Page()->Length();
        rep->SetUnits(units);
        return length;
    }
    std::unique_ptr<Tfmtbfax07> Report;
};

}

TEST_F(Bfax07Report, QueryTakesTheFirstContactInPreviewAndQuotesTheActivity)
{
    struct TCase {
        bool Preview;
        QString Activity;
        QString Expected;
    };
    // The whole statement is compared, so the runs of spaces in these pieces count as well.
    const QString from = QStringLiteral(
        " from CRMIQB  left join (      select DFA001,DFA002,DFA003 from ZAMDFA      union"
        "                                        select DHA001,DHA002,DHA003 from ZAMDHA) as CUST "
        "on DFA001 = IQB004 ");
    // Preview adds "top 1" and changes nothing else. In the last case each apostrophe of the
    // activity is doubled, so A11'3 or '1'='1 stays one text literal and cannot add a condition of
    // its own.
    const QList<TCase> cases {
        { true, QStringLiteral("A113090001"),
            QStringLiteral(" select  top 1  CRMIQB.*,DFA002,DFA003  ") + from
                + QStringLiteral("where IQB001= 'A113090001'") },
        { false, QStringLiteral("A113090001"),
            QStringLiteral(" select  CRMIQB.*,DFA002,DFA003  ") + from
                + QStringLiteral("where IQB001= 'A113090001'") },
        { false, QStringLiteral("A11'3 or '1'='1"),
            QStringLiteral(" select  CRMIQB.*,DFA002,DFA003  ") + from
                + QStringLiteral("where IQB001= 'A11''3 or ''1''=''1'") },
    };
    // All cases run on the same form, with the preview first, so this also shows that new
    // conditions leave nothing of the former query behind.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Activity.toStdString());
        ASSERT_TRUE(Report->SetConditions(
            Conditions(c.Preview, c.Activity, {}, QStringLiteral("主旨"), kContent)));
        Report->BuildQuery();
        EXPECT_EQ(Report->FinalQuery, c.Expected);
    }
}

TEST_F(Bfax07Report, TenLinesOfContentSizeTheMemoAndTheDetailBand)
{
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines.append(QStringLiteral("第%1行").arg(i));
    // Neither query nor rows are needed here: setting the conditions alone fills the memo and fits
    // the band and the page.
    ASSERT_TRUE(Report->SetConditions(Conditions(false, QStringLiteral("A1"), {},
        QStringLiteral("主旨"), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
    TQuickRep* rep = Report->QuickRep1();
    const double w = rep->TextWidth(Report->qrlReverData()->Font(), QStringLiteral("W"));
    // With a zero width the height checks below would compare zero with zero and prove nothing.
    ASSERT_GT(w, 0);
    // The line break after the tenth line does not start an eleventh.
    EXPECT_EQ(Report->QRMemo()->Lines()->Count(), 10);
    // Ten lines take 15 widths of a W, and the band adds two more: with a W of 5 units the memo is
    // 75 high and the band 85. Both sides are read before the unit changes to pixels.
    EXPECT_NEAR(Report->QRMemo()->Size()->Height(), 15 * w, 1e-6);
    EXPECT_NEAR(Report->DetailBand1()->Size()->Height(), 17 * w, 1e-6);
    // The subject of this test is the same word as the caption's prefix, so it appears twice.
    EXPECT_EQ(Report->qrlIQB009()->Caption(), QStringLiteral("主旨：主旨"));
    EXPECT_EQ(Report->qrlBAA()->Caption(),
        QStringLiteral("寄件者姓名：陳志明\r\n傳真：(02)2700-5678\r\n電話：(02)2700-1234"));

    // The page length is the margins and the three bands' stretched heights, in pixels.
    rep->SetUnits(QuickRpt::Pixels);
    const double expected = rep->Page()->TopMargin() + rep->Page()->BottomMargin()
        + Report->PageHeaderBand1()->StretchedHeight() + Report->DetailBand1()->StretchedHeight()
        + Report->ChildBand1()->StretchedHeight();
    EXPECT_NEAR(rep->Page()->Length(), expected, 1e-6);
    EXPECT_GT(Report->DetailBand1()->ExtraHeight(), 0)
        << "ten lines at 16 points need more than 15 w";
}

TEST_F(Bfax07Report, PaperAndCaptionsOfTheStandardFormat)
{
    TQuickRep* rep = Report->QuickRep1();
    // No conditions are set in this test, so these are the values the form has from its creation.
    // The margins leave 1900 of the 2100 width for the bands.
    EXPECT_EQ(rep->Page()->PaperSize(), QuickRpt::Custom);
    EXPECT_NEAR(rep->Page()->WidthValue(), 2100, 1e-9);
    EXPECT_NEAR(rep->Page()->LeftMarginValue(), 100, 1e-9);
    EXPECT_NEAR(rep->Page()->RightMarginValue(), 100, 1e-9);
    EXPECT_NEAR(rep->Page()->TopMarginValue(), 0, 1e-9);
    EXPECT_NEAR(rep->Page()->BottomMarginValue(), 0, 1e-9);
    EXPECT_EQ(Report->SendOutKinds, 3);
    // The fixed captions print whole on one line at 16 points.
    for (const char* name : { "QRLabel1", "QRLabel2", "qrlReverData", "qrlIQB009", "qrlBAA" }) {
        SCOPED_TRACE(name);
        // The cast gives null both for a missing component and for one of another class, and the
        // assertion stops before it is used.
        auto* label = qobject_cast<TQRLabel*>(Report->FindComponent(QString::fromLatin1(name)));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Font()->Name(), QStringLiteral("新細明體"));
        EXPECT_EQ(label->Font()->Size(), 16);
        EXPECT_LE(rep->TextWidth(label->Font(), label->Caption()), label->Size()->Width());
        EXPECT_LE(rep->TextHeight(label->Font(), label->Caption()), label->Size()->Height() + 1e-6);
    }
}

TEST_F(Bfax07Report, EveryContactGetsAPageRecordedForItsOwnFaxNumber)
{
    TCover cover;
    cover.JobTitle = true;
    Run(Conditions(
            false, QStringLiteral("A1"), cover, QStringLiteral("秋季新品發表說明會"), kContent),
        kContacts);
    // The first and fourth contacts share a customer, and their numbers differ only in
    // punctuation, so pages 1 and 4 go on one line. The second contact has the same customer but
    // another number and gets the suffix #2. The last contact has no number, yet its page is still
    // recorded, with the fax part empty.
    const QStringList expected { QStringLiteral("C0001=|(02)2311-0002|1,4"),
        QStringLiteral("C0001#2=|(02)2311-0009|2"), QStringLiteral("P0001=|(07)331-2002|3"),
        QStringLiteral("C0003=||5") };
    for (int generation = 1; generation <= 2; ++generation) {
        SCOPED_TRACE(generation);
        const TQRPageStore& store = Generate();
        ASSERT_EQ(store.PageCount(), kContacts.size());
        for (int p = 0; p < store.PageCount(); ++p) {
            SCOPED_TRACE(p);
            const QString recipient = kContacts[p][6] + QStringLiteral("\r\n 收件人姓名 ")
                + kContacts[p][2] + u' ' + kContacts[p][3];
            const QStringList texts = PageTexts(store, p);
            EXPECT_TRUE(texts.contains(recipient)) << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("主旨：秋季新品發表說明會")));
            // No page may carry another contact's name, which would mean that two contacts share a
            // page or that a text was left over from the page before.
            for (int other = 0; other < kContacts.size(); ++other) {
                if (kContacts[other][2] != kContacts[p][2]) {
                    EXPECT_FALSE(texts.join(u'|').contains(kContacts[other][2]));
                }
            }
            EXPECT_NEAR(
                store.PageSize(p).height(), Report->QuickRep1()->Page()->LengthValue(), 1e-6);
        }
        // The same pages made again are recorded again, not added to the last generation's.
        EXPECT_EQ(Report->Recipients->ToStringList(), expected);
        // The counter starts again with each generation: after the second it is 5, not 10.
        EXPECT_EQ(Report->PageCounter, kContacts.size());
    }
}

TEST_F(Bfax07Report, WithoutTheCoverPagesAreShorterAndStillRecorded)
{
    Run(Conditions(false, QStringLiteral("A1"), {}, QStringLiteral("主旨"), kContent), kContacts);
    // Both lengths are compared in pixels, and this one must be read before SetUp replaces the
    // form.
    const double withCover = PageLengthPixels();
    const double header = Report->PageHeaderBand1()->StretchedHeight();
    TCover off;
    off.Print = false;
    SetUp();
    Run(Conditions(false, QStringLiteral("A1"), off, QStringLiteral("主旨"), kContent), kContacts);
    // The band's height follows the report's unit, so it is switched to pixels to match
    // PageLengthPixels, which puts back whatever unit it finds.
    Report->QuickRep1()->SetUnits(QuickRpt::Pixels);
    EXPECT_NEAR(PageLengthPixels(), withCover - Report->PageHeaderBand1()->StretchedHeight(), 1e-6);
    Report->QuickRep1()->SetUnits(QuickRpt::MM);
    // A header without height would make the two page lengths equal and the comparison above
    // empty.
    EXPECT_GT(header, 0);
    const TQRPageStore& store = Generate();
    ASSERT_EQ(store.PageCount(), kContacts.size());
    for (int p = 0; p < store.PageCount(); ++p)
        EXPECT_FALSE(PageTexts(store, p).join(u'|').contains(QStringLiteral("收件人姓名"))) << p;
    // Four lines, as with the cover: recording the pages does not depend on the header being
    // printed.
    EXPECT_EQ(Report->Recipients->Count(), 4);
}

TEST_F(Bfax07Report, ARecipientTextThatWrapsStillLeavesOnePagePerContact)
{
    QList<QStringList> contacts = kContacts.mid(0, 3);
    // The full name opens the recipient text, so a long one makes the header of the second page
    // grow. If the page length did not allow for that, the detail would run over onto an extra
    // page and the later contacts would move back.
    contacts[1][6] = QStringLiteral(
        "同興企業股份有限公司台北總公司採購部暨總務部聯合辦公室附設教育訓練中心與展示中心");
    Run(Conditions(false, QStringLiteral("A1"), {}, QStringLiteral("主旨"), kContent), contacts);
    const TQRPageStore& store = Generate();
    ASSERT_EQ(store.PageCount(), contacts.size());
    EXPECT_TRUE(PageTexts(store, 1).join(u'|').contains(QStringLiteral("李文華")));
    EXPECT_TRUE(PageTexts(store, 2).join(u'|').contains(QStringLiteral("張淑芬")));
}

TEST_F(Bfax07Report, CustomerNumbersAndFaxNumbersCannotBreakTheirRecipientLine)
{
    const QList<QStringList> contacts {
        { "C01", "A=B", "王大同", "經理", "(02)2311|0002", "同興企業", "同興企業股份有限公司" },
        { "C02", "A_B", "李文華", "課長", "(02)2311-0009", "同興企業", "同興企業股份有限公司" },
    };
    Run(Conditions(false, QStringLiteral("A1"), {}, QStringLiteral("主旨"), kContent), contacts);
    ASSERT_EQ(Generate().PageCount(), 2);
    // An equals sign would split the name from the value too early and a bar would add a part, so
    // they become an underscore and a space. A=B then turns into A_B and meets the real A_B of the
    // second contact, whose different fax number gives it the suffix #2.
    EXPECT_EQ(Report->Recipients->ToStringList(),
        (QStringList {
            QStringLiteral("A_B=|(02)2311 0002|1"), QStringLiteral("A_B#2=|(02)2311-0009|2") }));
}

TEST_F(Bfax07Report, ShortCoversLeaveNoRoomForTheNextContact)
{
    // One recipient text so long that the page fitted to it has room for another short contact.
    QList<QStringList> contacts = kContacts.mid(0, 3);
    // 480 characters without a break, far longer than the other two names.
    contacts[0][6] = QString(40, QChar(u'長')).repeated(12);
    Run(Conditions(false, QStringLiteral("A1"), {}, QStringLiteral("主旨"), kContent), contacts);
    const TQRPageStore& store = Generate();
    ASSERT_EQ(store.PageCount(), contacts.size());
    // Page p must hold contact p, so a short contact that moved up into free space would show here
    // even if the page count were right.
    for (int p = 0; p < store.PageCount(); ++p)
        EXPECT_TRUE(PageTexts(store, p).join(u'|').contains(contacts[p][2])) << p;
}
