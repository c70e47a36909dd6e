// TurConditionStorage: the listed properties of a form's components saved to a Big5 XML file
// and set back from it.
#include "data/urConditionStorage.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A component with one property for each kind of value the tests store: text, boolean, integer,
// floating point, enumeration and, as a kind that is not stored, a pointer to another component.
// Text and checked go through setters that can log the write; the MEMBER properties are written
// straight into their fields. The Q_OBJECT macro in a .cpp file is why the .moc file is included
// at the end.
class TCondControl : public TComponent {
    Q_OBJECT
public:
    // Q_ENUM gives the meta-object the enumerator names, which is how Style can be saved as
    // csDropDownList instead of 2.
    enum TStyle { csSimple, csDropDown, csDropDownList };
    Q_ENUM(TStyle)

private:
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool checked READ Checked WRITE SetChecked)
    Q_PROPERTY(int ItemIndex MEMBER FItemIndex)
    Q_PROPERTY(double Ratio MEMBER FRatio)
    Q_PROPERTY(TStyle Style MEMBER FStyle)
    Q_PROPERTY(bool Enabled MEMBER FEnabled)
    Q_PROPERTY(TCondControl* Buddy MEMBER FBuddy)

public:
    // The name matters: the part of a listed item before the first dot is matched against it.
    explicit TCondControl(TComponent* owner, const QString& name)
        : TComponent(owner)
    {
        SetName(name);
    }
    QString Text() const { return FText; }
    void SetText(const QString& t)
    {
        // The value is stored before the entry is logged, so the log holds completed writes in the
        // order they happened.
        FText = t;
        if (FLog)
            *FLog << Name() + u'=' + t;
    }
    bool Checked() const { return FChecked; }
    // A check box that enables its partner, as the design check box does.
    void SetChecked(bool c)
    {
        // The partner's field is set directly, so enabling it leaves no log entry. A test that
        // assigns FChecked itself skips this side effect.
        FChecked = c;
        if (FBuddy)
            FBuddy->FEnabled = c;
        if (FLog)
            *FLog << Name() + (c ? QStringLiteral("=checked") : QStringLiteral("=unchecked"));
    }

    QString FText;
    bool FChecked = false;
    int FItemIndex = -1;
    double FRatio = 0;
    TStyle FStyle = csDropDown;
    bool FEnabled = false;
    TCondControl* FBuddy = nullptr;
    // Not owned; null means no logging. The list has to outlive the writes made through the
    // setters.
    QStringList* FLog = nullptr;
};

// A small form with three controls and the storage under test. Form has to stay the first member,
// because the initialisers after it pass its address as the owner and members are built in
// declaration order.
struct TForm {
    TComponent Form;
    TCondControl* Style = new TCondControl(&Form, QStringLiteral("cboStyleName"));
    TCondControl* Design = new TCondControl(&Form, QStringLiteral("chkDesign"));
    TCondControl* Choice = new TCondControl(&Form, QStringLiteral("cboDesign"));
    TurConditionStorage* Store = new TurConditionStorage(&Form);

    TForm()
    {
        Design->FBuddy = Choice;
        // The first six items lead to values that can be stored. The rest must be passed over
        // without an error: Buddy is a component pointer, edtMissing and mmoNote do not exist on
        // this form, nodot has no property part, and the last has a blank component name.
        Store->Items()->SetText(QStringLiteral(
            "cboStyleName.Text\r\nchkDesign.checked\r\ncboDesign.text\r\ncboDesign.ItemIndex\r\n"
            "cboDesign.Ratio\r\ncboDesign.Style\r\ncboDesign.Buddy\r\nedtMissing.Text\r\n"
            "mmoNote.Lines.Strings\r\nnodot\r\n .Text"));
    }
};

}

TEST(urConditionStorage, WritesTheListedValuesByPropertyKind)
{
    TForm f;
    // The fields are filled directly, so the setters and their side effects play no part in what
    // is written.
    f.Style->FText = QStringLiteral("客戶明細");
    f.Design->FChecked = true;
    f.Choice->FText = QStringLiteral("A<&>\"B");
    f.Choice->FItemIndex = 3;
    f.Choice->FRatio = 1.25;
    f.Choice->FStyle = TCondControl::csDropDownList;
    // The elements follow the item list, one for each usable item. Property repeats the spelling
    // of the item, so the Text property listed as cboDesign.text is written as "text". In the
    // value, &, < and the double quote are escaped while > stays as it is.
    EXPECT_EQ(f.Store->AsXML().toStdString(),
        QStringLiteral("<ZAM Version=\"1.00\"><Condition>"
                       "<cboStyleName Property=\"Text\" Value=\"客戶明細\"/>"
                       "<chkDesign Property=\"checked\" Value=\"True\"/>"
                       "<cboDesign Property=\"text\" Value=\"A&lt;&amp;>&quot;B\"/>"
                       "<cboDesign Property=\"ItemIndex\" Value=\"3\"/>"
                       "<cboDesign Property=\"Ratio\" Value=\"1.25\"/>"
                       "<cboDesign Property=\"Style\" Value=\"csDropDownList\"/>"
                       "</Condition></ZAM>")
            .toStdString());
}

TEST(urConditionStorage, FileIsBig5WithCrLfAndNoDeclaration)
{
    TForm f;
    f.Style->FText = QStringLiteral("客戶明細");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ToptBfax07.xml"));
    f.Store->SaveToFile(file);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    EXPECT_TRUE(bytes.startsWith("<ZAM Version=\"1.00\"><Condition>"));
    EXPECT_TRUE(bytes.endsWith("</ZAM>\r\n"));
    EXPECT_TRUE(bytes.contains(Big5::Encode(QStringLiteral("客戶明細"))));
    // With no declaration the file does not name its own encoding, so whatever reads it has to
    // know that it is Big5.
    EXPECT_FALSE(bytes.contains("<?xml"));
}

TEST(urConditionStorage, RestoresInItemOrderAndSkipsWhatItCannotFind)
{
    TForm source;
    // The values differ from the defaults of a new TCondControl (ItemIndex -1, Ratio 0,
    // csDropDown), so a value that was not restored shows up. -0.5 has an exact binary form, which
    // allows the plain equality check later.
    source.Style->FText = QStringLiteral("款式一");
    source.Design->FChecked = true;
    source.Choice->FText = QStringLiteral("自訂");
    source.Choice->FItemIndex = 2;
    source.Choice->FRatio = -0.5;
    source.Choice->FStyle = TCondControl::csSimple;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cond.xml"));
    source.Store->SaveToFile(file);

    TForm target;
    QStringList log;
    // The style box gets no log, so its text write is absent from the expected entries. The logs
    // are attached before loading, as the load itself is what they record.
    target.Design->FLog = &log;
    target.Choice->FLog = &log;
    target.Store->LoadFromFile(file);
    EXPECT_EQ(target.Style->FText, QStringLiteral("款式一"));
    EXPECT_TRUE(target.Design->FChecked);
    // The check box ran first and enabled its partner before the partner got its text.
    EXPECT_TRUE(target.Choice->FEnabled);
    // The order comes from the item list, where chkDesign.checked stands before cboDesign.text.
    // Swapping those items would write the text while the partner is still disabled.
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("chkDesign=checked"), QStringLiteral("cboDesign=自訂") }));
    EXPECT_EQ(target.Choice->FItemIndex, 2);
    EXPECT_EQ(target.Choice->FRatio, -0.5);
    EXPECT_EQ(target.Choice->FStyle, TCondControl::csSimple);

    // Unchecked is written as False and restored.
    source.Design->FChecked = false;
    source.Store->SaveToFile(file);
    // The target is still checked from the first load, so ending up unchecked proves that False is
    // written and not merely skipped.
    target.Store->LoadFromFile(file);
    EXPECT_FALSE(target.Design->FChecked);
}

TEST(urConditionStorage, RestoresNothingFromAnotherVersionOrAMalformedFile)
{
    // In order: another version, no version, a wrong section name, a wrong root name, tags left
    // open, and an empty text. The fifth holds a complete cboStyleName element before the break,
    // so nothing may be applied until the whole text has parsed.
    const char* const texts[] = {
        "<ZAM Version=\"1.01\"><Condition><cboStyleName Property=\"Text\" "
        "Value=\"x\"/></Condition></ZAM>",
        "<ZAM><Condition><cboStyleName Property=\"Text\" Value=\"x\"/></Condition></ZAM>",
        "<ZAM Version=\"1.00\"><Other><cboStyleName Property=\"Text\" Value=\"x\"/></Other></ZAM>",
        "<OTHER Version=\"1.00\"><Condition><cboStyleName Property=\"Text\" "
        "Value=\"x\"/></Condition></OTHER>",
        "<ZAM Version=\"1.00\"><Condition><cboStyleName Property=\"Text\" Value=\"x\"/>",
        "",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        // A new form for each text keeps one case from hiding the result of another.
        TForm f;
        f.Style->FText = QStringLiteral("kept");
        f.Store->ApplyXML(QString::fromUtf8(t));
        EXPECT_EQ(f.Style->FText, QStringLiteral("kept"));
    }
    TForm f;
    // Loading a file that does not exist returns quietly; the test would fail on an exception.
    // Saving to an impossible path does raise, as AFileThatCannotBeWrittenRaises shows.
    f.Store->LoadFromFile(QStringLiteral("/nonexistent/cond.xml"));
}

TEST(urConditionStorage, OldElementsAreIgnoredAndMissingOnesLeaveValuesAlone)
{
    TForm f;
    f.Style->FText = QStringLiteral("kept");
    f.Choice->FItemIndex = 5;
    // The listed items decide what is looked up, so edtGone, which no item names, is never asked
    // for. cboStyleName.Text has no element here and keeps its value.
    f.Store->ApplyXML(QStringLiteral("<ZAM Version=\"1.00\"><Condition>"
                                     "<edtGone Property=\"Text\" Value=\"old\"/>"
                                     "<cboDesign Property=\"itemindex\" Value=\"9\"/>"
                                     "<cboDesign Property=\"ItemIndex\"/>"
                                     "<chkDesign Property=\"checked\" Value=\"True\"/>"
                                     "<cboDesign Property=\"Style\" Value=\"csNoSuchStyle\"/>"
                                     "</Condition></ZAM>"));
    EXPECT_EQ(f.Style->FText, QStringLiteral("kept"));
    // Property names are matched exactly; the first matching element without a value changes nothing.
    EXPECT_EQ(f.Choice->FItemIndex, 5);
    EXPECT_TRUE(f.Design->FChecked);
    // An unknown enumerator name leaves the old value and raises nothing, unlike the integer "abc"
    // in the next test.
    EXPECT_EQ(f.Choice->FStyle, TCondControl::csDropDown);
}

TEST(urConditionStorage, AValueThatDoesNotConvertRaisesAfterTheItemsBeforeIt)
{
    TForm f;
    // The items are applied in list order with no undo: Text is set, ItemIndex fails on "abc", and
    // Ratio, which comes later, is not reached. A caller that catches the exception is left with a
    // partly restored form.
    EXPECT_THROW(
        f.Store->ApplyXML(QStringLiteral("<ZAM Version=\"1.00\"><Condition>"
                                         "<cboStyleName Property=\"Text\" Value=\"set\"/>"
                                         "<cboDesign Property=\"ItemIndex\" Value=\"abc\"/>"
                                         "<cboDesign Property=\"Ratio\" Value=\"2\"/>"
                                         "</Condition></ZAM>")),
        EConvertError);
    EXPECT_EQ(f.Style->FText, QStringLiteral("set"));
    EXPECT_EQ(f.Choice->FRatio, 0);
}

TEST(urConditionStorage, AFileThatCannotBeWrittenRaises)
{
    TForm f;
    EXPECT_THROW(f.Store->SaveToFile(QStringLiteral("/nonexistent-folder/cond.xml")), Exception);
}

namespace {

// A memo's stand-in: its published Lines is a string list.
class TNoteMemo : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TStrings* Lines READ Lines)
    Q_PROPERTY(QString Text MEMBER FText)

public:
    // The name set here is the one that the items of TNoteForm refer to.
    explicit TNoteMemo(TComponent* owner)
        : TComponent(owner)
        , FLines(new TStringList(this))
    {
        SetName(QStringLiteral("mmoNote"));
    }
    // The property has no WRITE part, so a restore has to change the lines of this list in place;
    // it cannot hand over another list.
    TStrings* Lines() const { return FLines; }
    TStringList* FLines;
    QString FText;
};

// A form with one memo and five items, of which mmoNote.Lines.Strings alone is usable. The others
// try a Strings tail on a plain text property, other tails on the list, and a property that does
// not exist.
struct TNoteForm {
    TComponent Form;
    TNoteMemo* Note = new TNoteMemo(&Form);
    TurConditionStorage* Store = new TurConditionStorage(&Form);

    TNoteForm()
    {
        Store->Items()->SetText(
            QStringLiteral("mmoNote.Lines.Strings\r\nmmoNote.Text.Strings\r\nmmoNote.Lines.Text\r\n"
                           "mmoNote.Lines.Count\r\nmmoNote.Missing.Strings"));
    }
};

// Reads the lines one at a time, so a list without lines gives {} and a list of one empty line
// gives { "" }, and the two compare as different.
QStringList LinesOf(const TStrings* lines)
{
    QStringList out;
    for (int i = 0; i < lines->Count(); ++i)
        out << lines->Get(i);
    return out;
}

}

TEST(urConditionStorage, KeepsTheNoteLinesAsOneValueWithCrLfAfterEachLine)
{
    TNoteForm f;
    f.Note->FText = QStringLiteral("not a path that is kept");
    // Three lines, the second empty and the last without a line end. The stored value ends each of
    // them with CR LF, so it holds three pairs. They are written as character references because
    // an XML parser turns raw line breaks in an attribute into spaces.
    f.Note->FLines->SetText(QStringLiteral("第一行\r\n\r\nA<&>\"B"));
    EXPECT_EQ(f.Store->AsXML().toStdString(),
        QStringLiteral("<ZAM Version=\"1.00\"><Condition>"
                       "<mmoNote Property=\"Lines.Strings\" "
                       "Value=\"第一行&#13;&#10;&#13;&#10;A&lt;&amp;>&quot;B&#13;&#10;\"/>"
                       "</Condition></ZAM>")
            .toStdString());

    // The file stays one line of Big5 ended by CR LF: the note's line breaks travel as references.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cond.xml"));
    f.Store->SaveToFile(file);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    EXPECT_TRUE(bytes.contains(Big5::Encode(QStringLiteral("Value=\"第一行&#13;&#10;"))));
    EXPECT_EQ(bytes.count('\n'), 1);
    EXPECT_TRUE(bytes.endsWith("</ZAM>\r\n"));
}

TEST(urConditionStorage, RestoresTheNoteLinesExactly)
{
    // These are the notes most easily changed on the way: no lines at all, a single empty line, an
    // empty last line, and outer blanks, a tab and marks that need escaping. The ending after each
    // line keeps the first two apart: {} is stored as an empty value, { "" } as one CR LF.
    const QStringList notes[] = {
        {},
        { QString() },
        { QStringLiteral("一行") },
        { QStringLiteral("尾端空行"), QString() },
        { QStringLiteral("第一行"), QString(), QStringLiteral("  前後空白  "),
            QStringLiteral("A<&>\"B'\t") },
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cond.xml"));
    for (const QStringList& note : notes) {
        SCOPED_TRACE(note.join(u'/').toStdString());
        TNoteForm source;
        for (const QString& line : note)
            source.Note->FLines->Add(line);
        source.Store->SaveToFile(file);
        TNoteForm target;
        // The old lines must be replaced, not added to. For the empty note this means that an
        // element with an empty value clears the list, whereas a missing element leaves it alone.
        target.Note->FLines->SetText(QStringLiteral("舊的備註\r\n第二行"));
        target.Store->LoadFromFile(file);
        EXPECT_EQ(LinesOf(target.Note->Lines()), note);
    }
}

TEST(urConditionStorage, AFileWithoutTheNoteLeavesItAlone)
{
    TNoteForm f;
    f.Note->FLines->SetText(QStringLiteral("kept"));
    // Neither element takes effect: lines.strings differs in case from the listed item, and
    // Text.Strings is listed but Text is no string list.
    f.Store->ApplyXML(QStringLiteral(
        "<ZAM Version=\"1.00\"><Condition><mmoNote Property=\"lines.strings\" Value=\"x\"/>"
        "<mmoNote Property=\"Text.Strings\" Value=\"y\"/></Condition></ZAM>"));
    EXPECT_EQ(LinesOf(f.Note->Lines()), QStringList { QStringLiteral("kept") });
    EXPECT_EQ(f.Note->FText, QString());
}

#include "urConditionStorageTest.moc"
