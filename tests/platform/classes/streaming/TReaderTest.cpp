// Reading component texts onto live components: blocks, every property kind, references, events,
// Loaded, form description chains, and the errors a broken or foreign text gives.
#include "tests/platform/classes/streaming/StreamingTestClasses.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each test the same start. gtest makes a new fixture object for every test, but the class
// registry and the Loaded log outlive it, so SetUp has to bring them into a known state.
class Reader : public testing::Test {
protected:
    void SetUp() override
    {
        // Runs before every test, so registering the same classes again in one process has to
        // work.
        RegisterStreamTestClasses();
        // The log is shared by all tests and collects the names of components as they are loaded.
        // Without this, names left by an earlier test would spoil the exact comparisons below.
        LoadedLog().clear();
    }
};

// The order of the blocks matters. The label names cdsMaster before that block has been read, so
// its DataSet can't be set at once. The handler's name is in capitals to test the lookup without
// case. The three parameters differ on purpose: one has a size, one a Null value, and one a text
// value with no name. An edit here must be matched in the checks of the first test.
const QString FormText = QStringLiteral("object frmFax: TStreamForm\r\n"
                                        "  Left = 73\r\n"
                                        "  Caption = #25972#25209#20659#30495\r\n"
                                        "  Color = clBtnFace\r\n"
                                        "  Font.Charset = CHINESEBIG5_CHARSET\r\n"
                                        "  Font.Color = clWindowText\r\n"
                                        "  Font.Height = -12\r\n"
                                        "  Font.Name = #26032#32048#26126#39636\r\n"
                                        "  Font.Style = [fsBold, fsUnderline]\r\n"
                                        "  object lblName: TStreamDBLabel\r\n"
                                        "    Left = 8\r\n"
                                        "    Caption = 'Name'\r\n"
                                        "    Alignment = taCenter\r\n"
                                        "    Color = 15987699\r\n"
                                        "    Enabled = False\r\n"
                                        "    Ratio = 2.5\r\n"
                                        "    DataSet = cdsMaster\r\n"
                                        "    DataField = 'DFA02'\r\n"
                                        "  end\r\n"
                                        "  object pnlTop: TStreamControl\r\n"
                                        "    Caption = 'panel'\r\n"
                                        "    object btnFax: TStreamControl\r\n"
                                        "      Caption = #20659#30495\r\n"
                                        "      OnClick = BTNFAXCLICK\r\n"
                                        "    end\r\n"
                                        "    object mmoNote: TStreamMemo\r\n"
                                        "      Lines.Strings = (\r\n"
                                        "        'first'\r\n"
                                        "        #20108)\r\n"
                                        "    end\r\n"
                                        "  end\r\n"
                                        "  object cdsMaster: TStreamDataSet\r\n"
                                        "    CommandText = 'select * from ZAMDFA'\r\n"
                                        "    Blob = {\r\n"
                                        "      00FF}\r\n"
                                        "    Params = <\r\n"
                                        "      item\r\n"
                                        "        Name = 'DFA01'\r\n"
                                        "        Size = 10\r\n"
                                        "      end\r\n"
                                        "      item\r\n"
                                        "        Name = 'DFA02'\r\n"
                                        "        Value = Null\r\n"
                                        "      end\r\n"
                                        "      item\r\n"
                                        "        Value = 'text'\r\n"
                                        "      end>\r\n"
                                        "  end\r\n"
                                        "end\r\n");

// The cast gives null both when the name isn't found and when the component is of another class,
// so one check by the caller covers both. T can't be deduced from the arguments and has to be
// written out.
template <class T> T* Find(TComponent* root, const char* name)
{
    return qobject_cast<T*>(root->FindComponent(QString::fromLatin1(name)));
}

}

TEST_F(Reader, ObjectBlocksBuildTheFormThroughTheRegistry)
{
    // The class comes from the text's header, so the result is a plain TComponent and is cast
    // before use. No owner is passed, which leaves the root to this pointer.
    std::unique_ptr<TComponent> made(TextToComponent(FormText));
    auto* form = qobject_cast<TStreamForm*>(made.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Name(), QStringLiteral("frmFax"));
    EXPECT_EQ(form->Owner(), nullptr);
    EXPECT_EQ(form->FLeft, 73);
    // The four #nnnn codes of the text are the UTF-16 codes of these four characters.
    EXPECT_EQ(form->Caption(), QStringLiteral("整批傳真"));
    EXPECT_EQ(form->FColor, StreamTest::clBtnFace);
    // Dotted names lead through the form's font object to a property of that object. The
    // constant's name in the text becomes its number on the way.
    EXPECT_EQ(form->Font()->FCharset, StreamTest::CHINESEBIG5_CHARSET);
    EXPECT_EQ(form->Font()->FColor, StreamTest::clWindowText);
    EXPECT_EQ(form->Font()->FHeight, -12);
    EXPECT_EQ(form->Font()->FName, QStringLiteral("新細明體"));
    // A set is stored as bits: each name in the brackets adds its own, and names that aren't
    // listed stay off.
    EXPECT_EQ(form->Font()->Style(), StreamTest::fsBold | StreamTest::fsUnderline);

    // Every component belongs to the form; each block read inside another is its child.
    ASSERT_EQ(form->ComponentCount(), 5);
    // The five are the label, the panel, the button, the memo and the data set. The button and the
    // memo count here as well: they are children of the panel but are owned by the form, so they
    // can be found by name from it.
    auto* label = Find<TStreamDBLabel>(form, "lblName");
    auto* panel = Find<TStreamControl>(form, "pnlTop");
    auto* button = Find<TStreamControl>(form, "btnFax");
    auto* memo = Find<TStreamMemo>(form, "mmoNote");
    auto* data = Find<TStreamDataSet>(form, "cdsMaster");
    ASSERT_TRUE(label && panel && button && memo && data);
    EXPECT_EQ(label->ParentControl(), form);
    EXPECT_EQ(button->ParentControl(), panel);
    EXPECT_EQ(memo->ParentControl(), panel);
    // Children are kept in reading order, the button before the memo.
    EXPECT_EQ(panel->Controls(), (QList<TStreamControl*> { button, memo }));

    EXPECT_EQ(label->FAlignment, StreamTest::taCenter);
    // A colour may be written as a plain number as well as by name.
    EXPECT_EQ(int(label->FColor), 15987699);
    EXPECT_FALSE(label->FEnabled);
    EXPECT_DOUBLE_EQ(label->FRatio, 2.5);
    // The data set's block comes after the label's: the reference is resolved at the end.
    EXPECT_EQ(label->FDataSet, data);
    EXPECT_EQ(label->FDataField, QStringLiteral("DFA02"));
    EXPECT_EQ(memo->Lines()->ToStringList(),
        (QStringList { QStringLiteral("first"), QStringLiteral("二") }));
    // The length is needed because the first byte is zero: without it, the array would end there
    // and be empty.
    EXPECT_EQ(data->FBlob, QByteArray("\x00\xFF", 2));
    ASSERT_EQ(data->Params()->Count(), 3);
    EXPECT_EQ(
        qobject_cast<TStreamParam*>(data->Params()->Items(0))->FName, QStringLiteral("DFA01"));
    EXPECT_EQ(qobject_cast<TStreamParam*>(data->Params()->Items(0))->FSize, 10);
    EXPECT_EQ(
        qobject_cast<TStreamParam*>(data->Params()->Items(1))->FName, QStringLiteral("DFA02"));
    // Variants: Null, a string.
    const QVariant null = qobject_cast<TStreamParam*>(data->Params()->Items(1))->FValue;
    // A Null value is a valid QVariant that holds nothing, while a value that was never set is an
    // invalid one. Both halves are checked to tell these apart.
    EXPECT_TRUE(null.isValid() && null.isNull());
    EXPECT_EQ(qobject_cast<TStreamParam*>(data->Params()->Items(2))->FValue,
        QVariant(QStringLiteral("text")));

    // The event is bound by name (without regard to case) to the form's method.
    button->Click();
    // The text has BTNFAXCLICK, so a count of 1 shows that the method was found in spite of the
    // capitals and was bound a single time.
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(form->LastSender, button);

    // Marked loading while read; Loaded once each, in reading order, and the marks are gone.
    EXPECT_TRUE(form->SawLoadingWhileRead);
    EXPECT_TRUE(button->SawLoadingWhileRead);
    EXPECT_EQ(LoadedLog(),
        (QStringList { QStringLiteral("frmFax"), QStringLiteral("lblName"),
            QStringLiteral("pnlTop"), QStringLiteral("btnFax"), QStringLiteral("mmoNote"),
            QStringLiteral("cdsMaster") }));
    // Both flags are tested in one mask, so either one left behind fails the test.
    for (TComponent* c : form->ComponentList())
        EXPECT_FALSE(c->ComponentState() & (TComponent::csLoading | TComponent::csReading))
            << c->Name().toStdString();
    // The form needs a check of its own, as the list above holds what it owns and not the form
    // itself.
    EXPECT_FALSE(form->IsLoading());
}

// Reads over a form that has been built in code. The inherited block must find the label that is
// there and change what the text mentions, while the object block adds a new component. A second
// read of the same form then shows what designing changes.
TEST_F(Reader, InheritedBlocksChangeTheComponentsThatExist)
{
    TStreamForm form;
    form.SetName(QStringLiteral("frmReport"));
    // Made with the form as owner, which is what lets the reader find it by name.
    auto* label = new TStreamControl(&form);
    label->SetName(QStringLiteral("QRLabel1"));
    label->SetParentControl(&form);
    label->FLeft = 5;
    label->FTop = 6;
    // The header's name differs from the form's, and the label's differs in case. The form is
    // passed in and needs no lookup, while QRLabel1 is found as qrlabel1.
    ReadComponentText(QStringLiteral("inherited frmOther: TStreamForm\r\n"
                                     "  inherited qrlabel1: TStreamControl\r\n"
                                     "    Left = 60\r\n"
                                     "    Font.Name = 'Arial'\r\n"
                                     "  end\r\n"
                                     "  object QRLabel2: TStreamControl\r\n"
                                     "    Top = 9\r\n"
                                     "  end\r\n"
                                     "end\r\n"),
        &form);
    // The label was changed in place, so QRLabel2 is the one addition. Had the inherited block
    // made a new label, there would be three.
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(label->FLeft, 60);
    // Top isn't in the text, so the 6 set above stays, while Left goes from 5 to 60.
    EXPECT_EQ(label->FTop, 6);
    EXPECT_EQ(label->Font()->FName, QStringLiteral("Arial"));
    auto* added = Find<TStreamControl>(&form, "QRLabel2");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->FTop, 9);
    EXPECT_EQ(added->ParentControl(), &form);
    // Not designing: the form takes the header's name.
    EXPECT_EQ(form.Name(), QStringLiteral("frmOther"));

    // Designing: the form keeps its own name, and what is read is designing too.
    form.SetDesigning(true);
    ReadComponentText(QStringLiteral("inherited frmThird: TStreamForm\r\n"
                                     "  object QRLabel3: TStreamControl\r\n"
                                     "  end\r\n"
                                     "end\r\n"),
        &form);
    // The header says frmThird, yet the name is still the one taken in the first read.
    EXPECT_EQ(form.Name(), QStringLiteral("frmOther"));
    ASSERT_TRUE(form.FindComponent(QStringLiteral("QRLabel3")));
    EXPECT_TRUE(form.FindComponent(QStringLiteral("QRLabel3"))->IsDesigning());
}

// Names must be unique within one owner. The first form holds frmFax and the second has no name
// yet, so when the second is read the header's name is taken and gets _1 added. Contrast this with
// a duplicate inside a form, which raises in the error test below.
TEST_F(Reader, ARootNamedLikeASiblingGetsAUniqueName)
{
    TComponent owner;
    auto* first = new TStreamForm(&owner);
    first->SetName(QStringLiteral("frmFax"));
    auto* second = new TStreamForm(&owner);
    ReadComponentText(QStringLiteral("object frmFax: TStreamForm\r\nend\r\n"), second);
    EXPECT_EQ(second->Name(), QStringLiteral("frmFax_1"));
}

TEST_F(Reader, AFormReadsItsDescriptionsRootMostFirst)
{
    // Creating the form through the registry is enough: no text is passed here, as the
    // descriptions belong to the classes.
    std::unique_ptr<TStreamChildForm> form(TClassRegistry::Create<TStreamChildForm>(nullptr));
    ASSERT_TRUE(form);
    // The base's values, then the child's over them.
    EXPECT_EQ(form->Name(), QStringLiteral("frmChild"));
    // The base alone has the caption 基本表單, as the end of this test shows, so this value comes from
    // the child's description being read second. In the other order the base's caption would win.
    EXPECT_EQ(form->Caption(), QStringLiteral("整批傳真"));
    EXPECT_EQ(form->FLeft, 10);
    EXPECT_EQ(form->FWidth, 400);
    auto* fax = Find<TStreamControl>(form.get(), "btnFax");
    auto* ok = Find<TStreamControl>(form.get(), "btnOk");
    auto* label = Find<TStreamDBLabel>(form.get(), "lblName");
    ASSERT_TRUE(fax && ok && label);
    EXPECT_EQ(fax->FLeft, 120);
    EXPECT_EQ(fax->Caption(), QStringLiteral("傳真"));
    EXPECT_EQ(ok->Caption(), QStringLiteral("確定"));
    EXPECT_EQ(label->Caption(), QStringLiteral("客戶"));
    EXPECT_EQ(label->ParentControl(), form.get());
    // The reference points to the very component the form holds under that name, so reading two
    // descriptions hasn't left a second cdsMaster.
    EXPECT_EQ(label->FDataSet, Find<TStreamDataSet>(form.get(), "cdsMaster"));
    fax->Click();
    ok->Click();
    // Two counters show that each button is bound to its own handler, and that the second
    // description didn't bind either one twice.
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(form->OkClicks, 1);
    // One Loaded per component, after both descriptions, root first.
    EXPECT_EQ(LoadedLog(),
        (QStringList { QStringLiteral("frmChild"), QStringLiteral("cdsMaster"),
            QStringLiteral("btnOk"), QStringLiteral("btnFax"), QStringLiteral("lblName") }));

    // The base class alone reads only its own description.
    LoadedLog().clear();
    std::unique_ptr<TStreamBaseForm> base(TClassRegistry::Create<TStreamBaseForm>(nullptr));
    EXPECT_EQ(base->Name(), QStringLiteral("frmBase"));
    EXPECT_EQ(base->Caption(), QStringLiteral("基本表單"));
    // One fewer than the four the child form has.
    EXPECT_EQ(base->ComponentCount(), 3);
}

// Each text has one error, and the whole message is compared. For a property the message starts
// with the component's own name and the full dotted path, as in b.Font.Nme for a control inside f,
// which leads straight to the place in the text.
TEST_F(Reader, UnknownClassesPropertiesAndValuesRaiseNamingThem)
{
    // Some rows need a closer look. Caption.Size fails on Caption, which is a string and has no
    // properties of its own. Alignment = 7 fails although it is a number, because it lies outside
    // the enumeration. The inherited a inside a finds the control itself and would make it its own
    // parent. The blocks a and A clash because names ignore case. A list of strings refuses the
    // number 1 instead of turning it into text.
    struct Case {
        const char* Text;
        const char* Message;
    } cases[] = {
        { "object f: TStreamForm\r\n  object x: TNoSuchClass\r\n  end\r\nend",
            "Class TNoSuchClass not found" },
        { "object f: TStreamForm\r\n  Colour = clRed\r\nend",
            "Error reading f.Colour: Property Colour does not exist" },
        { "object f: TStreamForm\r\n  object b: TStreamControl\r\n    Font.Nme = 'x'\r\n  "
          "end\r\nend",
            "Error reading b.Font.Nme: Property Font.Nme does not exist" },
        { "object f: TStreamForm\r\n  Caption.Size = 1\r\nend",
            "Error reading f.Caption.Size: Property Caption is not an object" },
        { "object f: TStreamForm\r\n  Alignment = taMiddle\r\nend",
            "Error reading f.Alignment: Invalid property value taMiddle" },
        { "object f: TStreamForm\r\n  Font.Style = [fsHeavy]\r\nend",
            "Error reading f.Font.Style: Invalid property value fsHeavy" },
        { "object f: TStreamForm\r\n  Left = 'ten'\r\nend",
            "Error reading f.Left: Invalid property value" },
        { "object f: TStreamForm\r\n  Alignment = 7\r\nend",
            "Error reading f.Alignment: Invalid property value 7" },
        { "object f: TStreamForm\r\n  object a: TStreamControl\r\n    inherited a: "
          "TStreamControl\r\n    end\r\n  end\r\nend",
            "A component cannot have itself or one of its children as its parent (a)" },
        { "object f: TStreamForm\r\n  Caption = clRed\r\nend",
            "Error reading f.Caption: Invalid property value clRed" },
        { "object f: TStreamForm\r\n  OnClick = NoSuchHandler\r\nend",
            "Error reading f.OnClick: Method NoSuchHandler not found" },
        { "object f: TStreamForm\r\n  inherited gone: TStreamControl\r\n  end\r\nend",
            "Ancestor for 'gone' not found" },
        { "object f: TStreamForm\r\n  object m: TStreamMemo\r\n    Lines.Strings = (\r\n      "
          "1)\r\n  end\r\nend",
            "Error reading m.Lines.Strings: Invalid property value" },
        { "object f: TStreamForm\r\n  object a: TStreamControl\r\n  end\r\n  object A: "
          "TStreamControl\r\n  end\r\nend",
            "A component named A already exists" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            // Held by a pointer so that a component returned against expectation is still freed
            // when the missing error is reported.
            std::unique_ptr<TComponent> made(TextToComponent(QString::fromLatin1(c.Text)));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // Errors of several classes are caught by their common base here, so the loop checks
            // the wording alone. The two checks after it cover the class of the exception.
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
        }
    }
    EXPECT_THROW(TextToComponent(QStringLiteral("object x: TNoSuchClass\r\nend")), EClassNotFound);
    EXPECT_THROW(TextToComponent(QStringLiteral("object f: TStreamForm\r\n  Colour = 1\r\nend")),
        EReadError);
}

// Covers three moments of failure: while the text is parsed, while a new root is read, and while
// an existing form is read. They differ in what remains afterwards, and callers depend on that
// difference.
TEST_F(Reader, ABrokenTextChangesNothingAndAFailedReadLeavesNothingBehind)
{
    TStreamForm form;
    form.SetName(QStringLiteral("frm"));
    form.FLeft = 1;
    // The error is on the last line: nothing before it is assigned.
    EXPECT_THROW(
        ReadComponentText(
            QStringLiteral("inherited frm: TStreamForm\r\n  Left = 2\r\n  Top = 'x\r\nend"), &form),
        EParserError);
    // Left = 2 stands before the error, yet the old value remains, because the text is parsed to
    // its end before the reader assigns anything.
    EXPECT_EQ(form.FLeft, 1);

    // The owner is there to count what remains. In the first text below, Bad follows a nested
    // block, where a property isn't allowed, so the parser refuses it and nothing is built.
    TComponent owner;
    EXPECT_THROW(
        TextToComponent(
            QStringLiteral("object f: TStreamForm\r\n  object b: TStreamControl\r\n  end\r\n"
                           "  Bad = 1\r\nend"),
            &owner),
        EParserError);
    // Here the text parses well and the error comes from the reader, after f and b have been
    // started. What it made has to be taken away again, the root included.
    EXPECT_THROW(
        TextToComponent(
            QStringLiteral("object f: TStreamForm\r\n  object b: TStreamControl\r\n    Bad = 1\r\n"
                           "  end\r\nend"),
            &owner),
        EReadError);
    // Zero after both attempts: neither leaves a half-read component with the owner.
    EXPECT_EQ(owner.ComponentCount(), 0);

    // A read that fails half way keeps what came before, and nothing stays marked as loading.
    EXPECT_THROW(
        ReadComponentText(
            QStringLiteral(
                "inherited frm: TStreamForm\r\n  Left = 2\r\n  object b: TStreamControl\r\n"
                "  end\r\n  object c: TStreamControl\r\n    Nope = 1\r\n  end\r\nend"),
            &form),
        EReadError);
    // The form belongs to the caller, so it isn't removed, and the value read before the error
    // stays. The finished b is kept as well, while c, whose block failed, is gone.
    EXPECT_EQ(form.FLeft, 2);
    ASSERT_TRUE(form.FindComponent(QStringLiteral("b")));
    EXPECT_FALSE(form.FindComponent(QStringLiteral("c")));
    // The marks have to be cleared on the way out of a failed read too. A form that still counted
    // as loading could not be told from one whose read is going on.
    EXPECT_FALSE(form.IsLoading());
    EXPECT_FALSE(form.FindComponent(QStringLiteral("b"))->IsLoading());
}

// The names in a text are searched from a lookup root, which need not be the owner or the parent
// of what is read. This is what lets a single component be read by itself and still be tied to a
// form.
TEST_F(Reader, ReferencesAndEventsAreLookedUpOnTheLookupRoot)
{
    TStreamForm form;
    form.SetName(QStringLiteral("fmtReport"));
    auto* data = new TStreamDataSet(&form);
    data->SetName(QStringLiteral("ADOQuery1"));
    // An added component read on its own, without owner, named against the form.
    std::unique_ptr<TComponent> made(
        TextToComponent(QStringLiteral("object QRDBText1: TStreamDBLabel\r\n"
                                       "  DataSet = ADOQuery1\r\n"
                                       "  OnClick = btnFaxClick\r\n"
                                       "end\r\n"),
            nullptr, &form));
    auto* label = qobject_cast<TStreamDBLabel*>(made.get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Owner(), nullptr);
    // The label has no owner, so the data set and the handler below can have been found only
    // through the form passed as the third argument.
    EXPECT_EQ(label->FDataSet, data);
    label->Click();
    EXPECT_EQ(form.Clicks, 1);

    // A qualified name reaches the form by its name; a name nobody has is left unassigned.
    TReader reader;
    // Set before the read, since the names are looked up while it runs. The default owner of null
    // is kept, as above.
    reader.SetLookupRoot(&form);
    std::unique_ptr<TComponent> other(reader.ReadComponent(
        TComponentTextParser::Parse(QStringLiteral("object QRDBText2: TStreamDBLabel\r\n"
                                                   "  DataSet = fmtReport.ADOQuery1\r\n"
                                                   "end\r\n")),
        nullptr));
    EXPECT_EQ(qobject_cast<TStreamDBLabel*>(other.get())->FDataSet, data);
    // A second reader with no lookup root, so cdsNowhere can't be found anywhere.
    TReader lonely;
    std::unique_ptr<TComponent> third(lonely.ReadComponent(
        TComponentTextParser::Parse(QStringLiteral("object QRDBText3: TStreamDBLabel\r\n"
                                                   "  DataSet = cdsNowhere\r\n"
                                                   "end\r\n")),
        nullptr));
    EXPECT_EQ(qobject_cast<TStreamDBLabel*>(third.get())->FDataSet, nullptr);
    // A missing reference doesn't raise, unlike a missing event handler. It is listed as
    // component, property and the name looked for, so a caller can report it or try later.
    EXPECT_EQ(lonely.UnresolvedReferences(),
        QStringList { QStringLiteral("QRDBText3.DataSet=cdsNowhere") });
}

// Here the values go to properties that take a list or raw bytes as a whole, instead of a single
// number or string.
TEST_F(Reader, DefinedListAndBinaryProperties)
{
    std::unique_ptr<TComponent> made(TextToComponent(QStringLiteral("object s: TStreamShape\r\n"
                                                                    "  Values = (\r\n"
                                                                    "    87.3125\r\n"
                                                                    "    21\r\n"
                                                                    "    317.5)\r\n"
                                                                    "  Data = {\r\n"
                                                                    "    07544269746D6170}\r\n"
                                                                    "end\r\n")));
    auto* shape = qobject_cast<TStreamShape*>(made.get());
    ASSERT_TRUE(shape);
    // The 21 is written without a decimal point and is parsed as an integer, so the list has to
    // take integers among the floats.
    EXPECT_EQ(shape->Values, (QList<double> { 87.3125, 21, 317.5 }));
    // The digits 07 54 42 69 74 6D 61 70 are the length 7 and the letters of TBitmap, eight bytes
    // in all.
    EXPECT_EQ(shape->Picture, QByteArray("\x07TBitmap"));
    // The value must be of the right kind: a quoted string isn't taken as bytes, not even a short
    // one.
    EXPECT_THROW(
        TextToComponent(QStringLiteral("object s: TStreamShape\r\n  Data = 'x'\r\nend\r\n")),
        EReadError);
}

// Reads the children of a block under another parent, as when a menu is filled with copies of
// items that exist elsewhere. The block m serves as a container, and no component is made for it.
TEST_F(Reader, ACopyingReaderCanRenameWhatItReads)
{
    TStreamForm owner;
    // Declared after its owner, so it is destroyed first, while the owner still exists.
    TStreamControl menu(&owner);
    const TTextBlock block
        = TComponentTextParser::Parse(QStringLiteral("object m: TStreamControl\r\n"
                                                     "  object item1: TStreamControl\r\n"
                                                     "    Caption = 'Open'\r\n"
                                                     "    OnClick = btnFaxClick\r\n"
                                                     "  end\r\n"
                                                     "  inherited item2: TStreamControl\r\n"
                                                     "  end\r\n"
                                                     "end\r\n"));
    TReader reader;
    // The name comes by reference, so what the handler leaves in it is what the component gets.
    // Clearing it gives copies without names, which can't clash with the originals under the same
    // owner.
    reader.OnSetName = [](TReader*, TComponent*, QString& name) { name.clear(); };
    const QList<TComponent*> copies = reader.ReadComponents(block, &owner, &menu);
    // The inherited item2 counts too. No such component exists under this owner, yet it is made
    // new, where the reads above raise that the ancestor isn't found.
    ASSERT_EQ(copies.size(), 2);
    for (TComponent* c : copies) {
        EXPECT_TRUE(c->Name().isEmpty());
        EXPECT_EQ(c->Owner(), &owner);
        // The parent is the control passed in, while the owner is the form, so the copies appear
        // in the menu but belong to the form.
        EXPECT_EQ(qobject_cast<TStreamControl*>(c)->ParentControl(), &menu);
    }
    EXPECT_EQ(qobject_cast<TStreamControl*>(copies.first())->Caption(), QStringLiteral("Open"));
    // No lookup root was set on this reader, and btnFaxClick was still found on the owner. The
    // copy therefore works like the item it was read from, even without a name.
    qobject_cast<TStreamControl*>(copies.first())->Click();
    EXPECT_EQ(owner.Clicks, 1);
}
