// The batch fax's texts: the cover's recipient block, the sender block and the activity lines.
#include "plugin/FaxPageTexts.h"

#include <gtest/gtest.h>

namespace {

// The order of the values is full customer name, short name, contact and title, as the expected
// texts below show.
const TFaxRecipientValues kContact { QStringLiteral("同興企業股份有限公司"),
    QStringLiteral("同興企業"), QStringLiteral("王大同"), QStringLiteral("經理") };

}

// The customer, the contact and the title are joined in that order, each left out when it is not
// chosen or is empty. The line break with its label belongs between customer and contact and
// appears when both have text; a title follows after a single space.
TEST(FaxPageTexts, RecipientTextForEachCoverChoice)
{
    struct TCase {
        const char* Name;
        // The flags stand for customer, contact and title, in that order. The number between the
        // first two picks the customer's name: 0 gives the full one and 1 the short one.
        TFaxCoverChoice Choice;
        TFaxRecipientValues Values;
        QString Expected;
    };
    // The last two cases matter for incomplete data. With an empty contact the title follows the
    // customer directly, and with an empty customer name the contact stands alone, with no line
    // break or label in front.
    const QList<TCase> cases {
        { "customer and contact", { true, 0, true, false }, kContact,
            QStringLiteral("同興企業股份有限公司\r\n 收件人姓名 王大同") },
        { "contact alone has no separator", { false, 0, true, false }, kContact,
            QStringLiteral("王大同") },
        { "contact and title", { false, 0, true, true }, kContact, QStringLiteral("王大同 經理") },
        { "short name and title", { true, 1, false, true }, kContact,
            QStringLiteral("同興企業 經理") },
        { "everything", { true, 1, true, true }, kContact,
            QStringLiteral("同興企業\r\n 收件人姓名 王大同 經理") },
        { "nothing chosen", { false, 0, false, false }, kContact, QString() },
        { "empty contact leaves out the separator", { true, 0, true, true },
            { QStringLiteral("南星科技股份有限公司"), QString(), QString(),
                QStringLiteral("副理") },
            QStringLiteral("南星科技股份有限公司 副理") },
        { "a customer without a name", { true, 0, true, false },
            { QString(), QString(), QStringLiteral("周志豪"), QString() },
            QStringLiteral("周志豪") },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FaxRecipientText(c.Choice, c.Values), c.Expected);
    }
}

// An empty fax or phone number drops its whole line, heading and line break included, so no bare
// heading is printed. The fax line comes before the phone line although the phone is the last
// argument.
TEST(FaxPageTexts, SenderBlockLeavesOutEmptyValues)
{
    struct TCase {
        QString Name, Fax, Phone, Expected;
    };
    // This text is the fallback for a missing name, and with nothing else given it is the entire
    // block.
    const QString design = QStringLiteral("寄件者");
    const QList<TCase> cases {
        { QStringLiteral("陳志明"), QStringLiteral("(02)2700-0002"),
            QStringLiteral("(02)2700-0001"),
            QStringLiteral("寄件者姓名：陳志明\r\n傳真：(02)2700-0002\r\n電話：(02)2700-0001") },
        { QStringLiteral("陳志明"), QString(), QStringLiteral("(02)2700-0001"),
            QStringLiteral("寄件者姓名：陳志明\r\n電話：(02)2700-0001") },
        { QStringLiteral("陳志明"), QString(), QString(), QStringLiteral("寄件者姓名：陳志明") },
        // Without a name the block begins with the label's design text.
        { QString(), QStringLiteral("(02)2700-0002"), QString(),
            QStringLiteral("寄件者\r\n傳真：(02)2700-0002") },
        { QString(), QString(), QString(), design },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        EXPECT_EQ(FaxSenderBlock(design, c.Name, c.Fax, c.Phone), c.Expected);
    }
}

TEST(FaxPageTexts, ActivityLinesAppendTheValuesToTheirHeadings)
{
    // Values are matched to headings by position, so this order is part of the contract: nature,
    // dates, times, organiser, department, theme, content.
    const QStringList headings { QStringLiteral("活動性質："), QStringLiteral("活動日期："),
        QStringLiteral("活動時間："), QStringLiteral("主 辦 人："), QStringLiteral("主辦部門："),
        QStringLiteral("活動主題："), QStringLiteral("活動內容：") };
    TFaxActivityValues values;
    values.Nature = QStringLiteral("產品說明會");
    // Dates are passed through as they are and joined with '~'. Times get a colon after the second
    // digit, so "0930" and "1200" become "09:30~12:00".
    values.FirstDate = QStringLiteral("20240915");
    values.LastDate = QStringLiteral("20240916");
    values.StartTime = QStringLiteral("0930");
    values.EndTime = QStringLiteral("1200");
    values.Organiser = QStringLiteral("陳志明");
    values.Department = QStringLiteral("業務部");
    values.Theme = QStringLiteral("秋季新品");
    values.Content = QStringLiteral("新品介紹");
    EXPECT_EQ(FaxActivityLines(headings, values),
        (QStringList { QStringLiteral("活動性質：產品說明會"),
            QStringLiteral("活動日期：20240915~20240916"), QStringLiteral("活動時間：09:30~12:00"),
            QStringLiteral("主 辦 人：陳志明"), QStringLiteral("主辦部門：業務部"),
            QStringLiteral("活動主題：秋季新品"), QStringLiteral("活動內容：新品介紹") }));
    // A missing activity leaves the headings with their fixed signs only.
    EXPECT_EQ(FaxActivityLines(headings, {}).at(2), QStringLiteral("活動時間：:~:"));
    // Unlike the sender block, a line with empty values is kept, so the positions of the lines do
    // not shift.
    EXPECT_EQ(FaxActivityLines(headings, {}).at(1), QStringLiteral("活動日期：~"));
}
