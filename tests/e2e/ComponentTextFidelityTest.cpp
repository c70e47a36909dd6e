// Whole-component text is faithful: what the writer gives reads back to the same values under
// whatever parent it is read, over the controls and the report engine.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/comctrls/TPageControl.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/db/DbModule.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRLabel.h"

#include <gtest/gtest.h>

namespace {

// Writes components out as text, reads the text back and compares the two sides property by
// property. The tests cover values that a component can take from its parent, the order and
// position of components on a form, and the character encoding of strings. The source values are
// chosen to differ from what a parent or a plain creation order would give, so a value lost on the
// way shows up as a difference.
class ComponentTextFidelity : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reading looks classes up by name, so the modules must be registered first. This runs
        // before each test, so registering a module again has to be harmless.
        RegisterControlsModule();
        RegisterDbModule();
        RegisterReportModule();
    }
};

// A report whose band carries a font of its own.
struct Report {
    // Declared first because the report and the band are constructed with its address, and members
    // are initialised in the order of declaration.
    TForm Form;
    TQuickRep* Rep = new TQuickRep(&Form);
    TQRBand* Band = new TQRBand(&Form);
    Report()
    {
        Rep->SetName(QStringLiteral("QuickRep1"));
        Rep->SetParent(&Form);
        Band->SetName(QStringLiteral("Band1"));
        Band->SetParent(Rep);
        // Detaches the band from its parent's font before setting its own. Height, colour and
        // character set are all set, so a label that wrongly takes the band's font differs from
        // one with a font of its own.
        Band->SetParentFont(false);
        Band->Font()->SetHeight(-13);
        Band->Font()->SetColor(clRed);
        Band->Font()->SetCharset(VclGraphics::CHINESEBIG5_CHARSET);
    }
};

}

TEST_F(ComponentTextFidelity, LabelFontAndColourReadBackUnderAnyParent)
{
    struct Case {
        const char* What;
        // Applied once the label already stands on the band, so it overrides what the label has
        // taken from there.
        std::function<void(TQRLabel*)> Set;
    };
    // The cases "equal to a new label's" are the delicate ones. A writer that drops values equal
    // to a default would lose them, and the label would then come back with the band's red font or
    // yellow colour.
    const Case cases[] = {
        { "own font equal to a new label's",
            [](TQRLabel* l) {
                l->SetParentFont(false);
                // The temporary label lives until the end of this statement, long enough for its
                // font to be assigned.
                l->Font()->Assign(TQRLabel().Font());
            } },
        { "own font of its own", [](TQRLabel* l) { l->Font()->SetHeight(-21); } },
        { "the band's font", [](TQRLabel* l) { l->SetParentFont(true); } },
        { "own colour equal to a new label's", [](TQRLabel* l) { l->SetColor(clWhite); } },
        { "the band's colour", [](TQRLabel* l) { l->SetParentColor(true); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Report report;
        report.Band->SetColor(clYellow);
        auto* label = new TQRLabel(&report.Form);
        label->SetName(QStringLiteral("QRLabel1"));
        label->SetParent(report.Band);
        c.Set(label);
        const QString text = ComponentToText(label, nullptr, &report.Form);

        // Read on its own, then put on the band (an addition file's entry) ...
        Report other;
        other.Band->SetColor(clYellow);
        // The pointer owns the label. It is declared after the report it will stand on, so the
        // label is destroyed before its band.
        std::unique_ptr<TComponent> read(TextToComponent(text, nullptr, &other.Form));
        auto* back = qobject_cast<TQRLabel*>(read.get());
        ASSERT_NE(back, nullptr);
        // The band is set only after reading, so a label that follows its parent has to pick up
        // the band's values at this point, while its own values must survive.
        back->SetParent(other.Band);
        // ... or read inside the band's block of the whole form: the same values.
        const QString formText = ComponentToText(&report.Form);
        TForm third;
        ReadComponentText(formText, &third);
        auto* inside = qobject_cast<TQRLabel*>(third.FindComponent(QStringLiteral("QRLabel1")));
        ASSERT_NE(inside, nullptr) << formText.toStdString();
        ASSERT_EQ(inside->Parent()->Name(), QStringLiteral("Band1"));
        for (TQRLabel* l : { back, inside }) {
            // The flags and the resulting values are both compared: a label could look right with
            // the wrong flag and go astray only once its parent changes.
            EXPECT_EQ(l->ParentFont(), label->ParentFont()) << text.toStdString();
            EXPECT_EQ(l->Font()->Height(), label->Font()->Height()) << text.toStdString();
            EXPECT_EQ(l->Font()->Color(), label->Font()->Color());
            EXPECT_EQ(l->Font()->Charset(), label->Font()->Charset());
            EXPECT_EQ(l->ParentColor(), label->ParentColor()) << text.toStdString();
            EXPECT_EQ(l->Color(), label->Color());
        }
    }
}

TEST_F(ComponentTextFidelity, PagesTabOrdersAndDesignPositionsReadBack)
{
    TForm form;
    form.SetName(QStringLiteral("frmPages"));
    form.SetColor(clNavy);
    auto* pages = new TPageControl(&form);
    pages->SetName(QStringLiteral("PageControl1"));
    pages->SetParent(&form);
    for (const char* name : { "P1", "P2", "P3" }) {
        auto* page = new TTabSheet(&form);
        page->SetName(QString::fromLatin1(name));
        page->SetPageControl(pages);
    }
    // The index counts from 0, so this is P2. Neither the first nor the last page is active, so a
    // reader that simply keeps one of those fails.
    pages->SetActivePageIndex(1);
    auto* panel = new TPanel(&form);
    panel->SetName(QStringLiteral("Panel1"));
    panel->SetParent(&form);
    QList<TCheckBox*> boxes;
    for (const char* name : { "chk0", "chk1", "chk2" }) {
        auto* box = new TCheckBox(&form);
        box->SetName(QString::fromLatin1(name));
        box->SetParent(panel);
        boxes << box;
    }
    // The tab orders run against the order of creation: chk0 gets 2 and chk2 gets 0. Numbering the
    // boxes as they are met would give 0, 1, 2 and fail below. When chk0 is read the other two do
    // not exist yet, so its 2 has to hold until they do.
    boxes.at(0)->SetTabOrder(2);
    boxes.at(1)->SetTabOrder(1);
    boxes.at(2)->SetTabOrder(0);
    auto* source = new TDataSource(&form);
    source->SetName(QStringLiteral("DataSource1"));
    // A data source has no place on the window; this is its position in the form designer, kept in
    // the text all the same.
    source->SetDesignInfo(QPoint(144, 344));
    auto* unnamed = new TDataSource(&form);
    Q_UNUSED(unnamed);

    const QString text = ComponentToText(&form);
    // A named object is written as "object Name: Class", so the class directly after "object"
    // would be the mark of a component without a name. DataSource1 does not match this search.
    EXPECT_FALSE(text.contains(QStringLiteral("object TDataSource"))) << text.toStdString();

    TForm back;
    ReadComponentText(text, &back);
    auto* pagesBack
        = qobject_cast<TPageControl*>(back.FindComponent(QStringLiteral("PageControl1")));
    ASSERT_NE(pagesBack, nullptr);
    ASSERT_EQ(pagesBack->PageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pagesBack->Pages(i)->Name(), QStringLiteral("P%1").arg(i + 1));
    EXPECT_EQ(pagesBack->ActivePage()->Name(), QStringLiteral("P2"));
    for (int i = 0; i < 3; ++i) {
        auto* box = qobject_cast<TWinControl*>(back.FindComponent(QStringLiteral("chk%1").arg(i)));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->TabOrder(), 2 - i);
        // A check box takes the colour of what it stands on.
        EXPECT_TRUE(box->ParentColor());
    }
    auto* sourceBack = qobject_cast<TComponent*>(back.FindComponent(QStringLiteral("DataSource1")));
    ASSERT_NE(sourceBack, nullptr);
    EXPECT_EQ(sourceBack->DesignInfo(), QPoint(144, 344));
    // The unnamed component is not made twice; the read form has only the named ones.
    EXPECT_EQ(back.ComponentCount(), form.ComponentCount() - 1);
}

TEST_F(ComponentTextFidelity, CharacterCodesAreUtf16AndRawBytesFollowTheCodePage)
{
    const QString caption = QStringLiteral("溫度 25°C × 3 ± 1 é");
    TQRLabel label;
    label.SetName(QStringLiteral("QRLabel1"));
    label.SetCaption(caption);
    const QByteArray bytes = ComponentToTextBytes(&label);
    // The cast matters: where char is signed, a byte of 0x80 or more would be negative and slip
    // through the comparison. Pure ASCII output is what makes the text independent of a code page.
    for (char b : bytes)
        ASSERT_LT(uchar(b), 0x80);
    // The parse runs once with the default code page and once with GBK. Both must give the same
    // caption, since the characters are written as numeric codes and not as bytes of either code
    // page.
    for (const char* codePage : { static_cast<const char*>(nullptr), "GBK" }) {
        std::unique_ptr<TComponent> back(TextToComponent(QString::fromLatin1(bytes)));
        EXPECT_EQ(qobject_cast<TQRLabel*>(back.get())->Caption(), caption);
        const TTextBlock block = TComponentTextParser::ParseBytes(bytes, codePage);
        EXPECT_EQ(block.FindProperty(u"Caption")->Value.Text, caption);
    }
    // #176 is the degree sign, never a byte of a Big5 pair.
    EXPECT_EQ(TComponentTextParser::Parse(QStringLiteral("object a: TA\r\n  S = #176'C'\r\nend"))
                  .FindProperty(u"S")
                  ->Value.Text,
        QStringLiteral("°C"));
    // Raw bytes between quotes are the file's code page: Big5 by default, GBK when asked.
    const QByteArray raw = "object a: TA\r\n  S = '\xB7\xC5'\r\nend\r\n";
    EXPECT_EQ(
        TComponentTextParser::ParseBytes(raw).FindProperty(u"S")->Value.Text, QStringLiteral("溫"));
    // The simplified character expected here is not the traditional one expected above, so a
    // parser that ignored the requested code page would fail.
    EXPECT_EQ(TComponentTextParser::ParseBytes("object a: TA\r\n  S = '\xCE\xC2'\r\nend\r\n", "GBK")
                  .FindProperty(u"S")
                  ->Value.Text,
        QStringLiteral("温"));
}
