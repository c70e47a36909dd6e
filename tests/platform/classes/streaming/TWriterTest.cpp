// Writing live components: whole components, descendants of a reference instance, the text's
// lexical forms, and the round trip through the reader.
#include "tests/platform/classes/streaming/StreamingTestClasses.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shared by the TEST_F cases that create components and read them back; WriterMultiLine below
// stands apart from it because it works on parsed text without creating any component.
class Writer : public testing::Test {
protected:
    // GoogleTest runs SetUp before every test of the fixture, so within one process the
    // registration is repeated and has to tolerate that.
    void SetUp() override { RegisterStreamTestClasses(); }
};

// The owner and the visual parent are separate: the button in BuildForm is owned by the form but
// sits on the panel, and FindComponent on the form finds it through the owner. The result belongs
// to the owner, so callers keep a plain pointer and do not delete it while it is still owned.
template <class T> T* Make(TComponent* owner, const char* name, TStreamControl* parent = nullptr)
{
    auto* c = new T(owner);
    c->SetName(QString::fromLatin1(name));
    // The branch is discarded at compile time for classes that are not controls, such as
    // TStreamDataSet, which lets one helper build both kinds. A parent passed for such a class
    // would be ignored without notice.
    if constexpr (std::is_base_of_v<TStreamControl, T>)
        c->SetParentControl(parent);
    return c;
}

// A form built in code: a panel with a button and a memo, a label bound to a data set.
std::unique_ptr<TStreamForm> BuildForm()
{
    // Each call builds a separate but equal tree. The tests rely on this: one call serves as the
    // form, another as the reference or as the instance that a descendant text is read onto.
    auto form = std::make_unique<TStreamForm>();
    form->SetName(QStringLiteral("frmFax"));
    form->FLeft = 73;
    form->SetCaption(QStringLiteral("整批傳真 'quoted'"));
    form->Font()->FName = QStringLiteral("新細明體");
    form->Font()->FCharset = StreamTest::CHINESEBIG5_CHARSET;
    form->Font()->SetStyle(StreamTest::fsBold | StreamTest::fsItalic);
    auto* data = Make<TStreamDataSet>(form.get(), "cdsMaster");
    data->FCommandText = QStringLiteral("select * from ZAMDFA where DFA01 = 'x'");
    // The size is chosen to need a short last line: at 32 bytes a line, 70 bytes give two full
    // lines of 64 hex digits and a rest of 6 bytes, or 12 digits.
    data->FBlob = QByteArray(70, '\x5A');
    auto* param = qobject_cast<TStreamParam*>(data->Params()->Add());
    param->FName = QStringLiteral("DFA01");
    param->FSize = 8;
    param->FValue = 5;
    auto* panel = Make<TStreamControl>(form.get(), "pnlTop", form.get());
    // Written in decimal, since no colour name is expected for it: 0xDF * 65536 + 0xD8 * 256 +
    // 0xD2 = 14670034.
    panel->FColor = StreamTest::TColor(0x00DFD8D2);
    auto* button = Make<TStreamControl>(form.get(), "btnFax", panel);
    // The handler is held as an object and a method name. The text carries only the name, so the
    // object has to be found again when the text is read.
    button->FOnClick = TMethod(form.get(), "btnFaxClick");
    button->FRatio = 105.833333333333;
    auto* memo = Make<TStreamMemo>(form.get(), "mmoNote", panel);
    // The empty middle string shows that a blank line survives as '' and the apostrophe shows that
    // quotes are doubled inside a list as well.
    memo->Lines()->SetStringList({ QStringLiteral("第一行"), QString(), QStringLiteral("it's") });
    auto* label = Make<TStreamDBLabel>(form.get(), "lblName", form.get());
    label->FDataSet = data;
    label->FAlignment = StreamTest::taRightJustify;
    auto* shape = Make<TStreamShape>(form.get(), "shpLine", form.get());
    shape->Values = { 87.3125, 21.1666666666667, 0 };
    // The explicit length covers 1 + 7 + 2 bytes, so the array does not depend on a terminator.
    // The first escape ends before the T because T is not a hex digit.
    shape->Picture = QByteArray("\x07TBitmap\x01\x02", 10);
    return form;
}

// Only the full CR LF pair splits, so a bare line feed would stay inside a line and break the
// whole-line comparisons. Text that ends with a line break yields one empty last element.
QStringList Lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

}

TEST_F(Writer, AWholeComponentHoldsWhatDiffersFromAFreshInstance)
{
    TStreamControl button;
    button.SetName(QStringLiteral("btnOk"));
    button.FLeft = 5;
    button.Font()->FName = QStringLiteral("Arial");
    // The name shows up in the header only, and the changed part of the font as a dotted path. The
    // other properties equal those of a fresh instance and are left out.
    const QString text = ComponentToText(&button);
    EXPECT_EQ(text,
        QStringLiteral("object btnOk: TStreamControl\r\n"
                       "  Left = 5\r\n"
                       "  Font.Name = 'Arial'\r\n"
                       "end\r\n"));
}

TEST_F(Writer, TheWrittenFormReadsBackTheSame)
{
    std::unique_ptr<TStreamForm> form = BuildForm();
    const QString text = ComponentToText(form.get());
    const QStringList lines = Lines(text);
    EXPECT_EQ(lines.first(), QStringLiteral("object frmFax: TStreamForm"));
    // The four characters outside ASCII go as decimal code units, and then one quoted run holds
    // the space and the word with each of its apostrophes doubled. Checking list elements instead
    // of the text also fixes the indentation and the end of the line.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("  Caption = #25972#25209#20659#30495' ''quoted'''")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Font.Charset = CHINESEBIG5_CHARSET")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Font.Style = [fsBold, fsItalic]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Color = 14670034")));
    EXPECT_TRUE(lines.contains(QStringLiteral("      OnClick = btnFaxClick")));
    EXPECT_TRUE(lines.contains(QStringLiteral("      Ratio = 105.833333333333")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    DataSet = cdsMaster")));
    EXPECT_TRUE(lines.contains(QStringLiteral("      Lines.Strings = (")));
    EXPECT_TRUE(lines.contains(QStringLiteral("        'it''s')")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Blob = {")));
    // The replacement runs over pairs without overlap, so 64 fives become 32 times 5A, one full
    // line of the blob.
    EXPECT_TRUE(lines.contains(QStringLiteral("      ")
        + QString(64, u'5').replace(QStringLiteral("55"), QStringLiteral("5A"))));
    // The 6 bytes left after two full lines share their line with the closing brace.
    EXPECT_TRUE(lines.contains(QStringLiteral("      5A5A5A5A5A5A}")));
    EXPECT_TRUE(text.isSimpleText());
    EXPECT_FALSE(text.contains(QStringLiteral("Name = 'frmFax'")));
    EXPECT_FALSE(text.contains(QStringLiteral("Enabled")));
    // Non-visual components first, then the child controls, each block inside its parent's.
    const qsizetype data = text.indexOf(QStringLiteral("  object cdsMaster: TStreamDataSet"));
    const qsizetype panel = text.indexOf(QStringLiteral("  object pnlTop: TStreamControl"));
    const qsizetype button = text.indexOf(QStringLiteral("    object btnFax: TStreamControl"));
    // indexOf gives -1 for a block that is absent, so the chain fails for a missing block as well
    // as for a wrong order.
    EXPECT_TRUE(data > 0 && panel > data && button > panel);

    std::unique_ptr<TComponent> read(TextToComponent(text));
    auto* copy = qobject_cast<TStreamForm*>(read.get());
    ASSERT_TRUE(copy);
    // Equal texts alone would not reveal a value that the writer leaves out both times, so the
    // checks below look at the objects themselves.
    EXPECT_EQ(ComponentToText(copy), text);
    EXPECT_EQ(copy->Caption(), form->Caption());
    EXPECT_EQ(copy->Font()->Style(), form->Font()->Style());
    auto* memo = qobject_cast<TStreamMemo*>(copy->FindComponent(QStringLiteral("mmoNote")));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->Lines()->ToStringList(),
        (QStringList { QStringLiteral("第一行"), QString(), QStringLiteral("it's") }));
    EXPECT_EQ(memo->ParentControl(), copy->FindComponent(QStringLiteral("pnlTop")));
    auto* shape = qobject_cast<TStreamShape*>(copy->FindComponent(QStringLiteral("shpLine")));
    EXPECT_EQ(shape->Values, (QList<double> { 87.3125, 21.1666666666667, 0 }));
    EXPECT_EQ(shape->Picture, QByteArray("\x07TBitmap\x01\x02", 10));
    auto* label = qobject_cast<TStreamDBLabel*>(copy->FindComponent(QStringLiteral("lblName")));
    // The reference must lead to the copy's own data set. A pointer to the one in the original
    // form would fail here although both have the same name.
    EXPECT_EQ(label->FDataSet, copy->FindComponent(QStringLiteral("cdsMaster")));
    auto* data2 = qobject_cast<TStreamDataSet*>(copy->FindComponent(QStringLiteral("cdsMaster")));
    ASSERT_EQ(data2->Params()->Count(), 1);
    EXPECT_EQ(qobject_cast<TStreamParam*>(data2->Params()->Items(0))->FSize, 8);
    EXPECT_EQ(qobject_cast<TStreamParam*>(data2->Params()->Items(0))->FValue, QVariant(5));
    EXPECT_TRUE(lines.contains(QStringLiteral("        Value = 5")));
    EXPECT_EQ(data2->FBlob, QByteArray(70, '\x5A'));
    // The click proves that the handler name was bound to the copy: had the method still pointed
    // at the original form, the copy's count would not become 1.
    qobject_cast<TStreamControl*>(copy->FindComponent(QStringLiteral("btnFax")))->Click();
    EXPECT_EQ(copy->Clicks, 1);
}

TEST_F(Writer, ADescendantHoldsOnlyWhatDiffersFromTheReference)
{
    // The two trees share no objects, so the label's data set and the button's handler have
    // different addresses in each. The short text below therefore requires references to be
    // compared by what they stand for and not by pointer.
    std::unique_ptr<TStreamForm> reference = BuildForm();
    std::unique_ptr<TStreamForm> form = BuildForm();
    // Nothing changed: only the root's header and end.
    EXPECT_EQ(ComponentToText(form.get(), reference.get()),
        QStringLiteral("inherited frmFax: TStreamForm\r\nend\r\n"));

    auto* button = qobject_cast<TStreamControl*>(form->FindComponent(QStringLiteral("btnFax")));
    button->FLeft = 60;
    button->Font()->FHeight = -21;
    // A string list is written whole once it differs, so one added line brings back all four in
    // the expected text.
    qobject_cast<TStreamMemo*>(form->FindComponent(QStringLiteral("mmoNote")))
        ->Lines()
        ->Add(QStringLiteral("more"));
    // This control has no counterpart in the reference and so is written as "object". The panel is
    // unchanged and appears as "inherited" only because it encloses changed children.
    auto* added = Make<TStreamControl>(form.get(), "QRLabel9", form.get());
    added->SetCaption(QStringLiteral("新"));
    const QString text = ComponentToText(form.get(), reference.get());
    EXPECT_EQ(text,
        QStringLiteral("inherited frmFax: TStreamForm\r\n"
                       "  inherited pnlTop: TStreamControl\r\n"
                       "    inherited btnFax: TStreamControl\r\n"
                       "      Left = 60\r\n"
                       "      Font.Height = -21\r\n"
                       "    end\r\n"
                       "    inherited mmoNote: TStreamMemo\r\n"
                       "      Lines.Strings = (\r\n"
                       "        #31532#19968#34892\r\n"
                       "        ''\r\n"
                       "        'it''s'\r\n"
                       "        'more')\r\n"
                       "    end\r\n"
                       "  end\r\n"
                       "  object QRLabel9: TStreamControl\r\n"
                       "    Caption = #26032\r\n"
                       "  end\r\n"
                       "end\r\n"));

    // Read onto a fresh instance, the descendant text gives the changed form again.
    std::unique_ptr<TStreamForm> fresh = BuildForm();
    // Reading changes the instance passed in. The memo already holds three lines, so the list in
    // the text has to replace them: appending would give seven lines and fail both comparisons
    // below.
    ReadComponentText(text, fresh.get());
    EXPECT_EQ(ComponentToText(fresh.get(), reference.get()), text);
    // The comparison against the reference shows only differences; this one compares the complete
    // forms, including what the descendant text left unsaid.
    EXPECT_EQ(ComponentToText(fresh.get()), ComponentToText(form.get()));

    // A reference that lost its handler and data set: the descendant names them again.
    auto* refButton
        = qobject_cast<TStreamControl*>(reference->FindComponent(QStringLiteral("btnFax")));
    // The reference is altered only now, since the comparisons above need it intact. The form
    // keeps its values, and what the reference lacks becomes a difference.
    refButton->FOnClick = TMethod();
    qobject_cast<TStreamDBLabel*>(reference->FindComponent(QStringLiteral("lblName")))->FDataSet
        = nullptr;
    const QString again = ComponentToText(form.get(), reference.get());
    EXPECT_TRUE(again.contains(QStringLiteral("      OnClick = btnFaxClick\r\n")));
    EXPECT_TRUE(again.contains(QStringLiteral(
        "  inherited lblName: TStreamDBLabel\r\n    DataSet = cdsMaster\r\n  end\r\n")));
}

TEST_F(Writer, AComponentWrittenOnItsOwnNamesFromItsLookupRoot)
{
    std::unique_ptr<TStreamForm> form = BuildForm();
    auto* label = qobject_cast<TStreamDBLabel*>(form->FindComponent(QStringLiteral("lblName")));
    label->FOnClick = TMethod(form.get(), "btnFaxClick");
    // On its own: the form's handler cannot be named, the data set is named with its form.
    const QString alone = ComponentToText(label);
    EXPECT_EQ(alone,
        QStringLiteral("object lblName: TStreamDBLabel\r\n"
                       "  Alignment = taRightJustify\r\n"
                       "  DataSet = frmFax.cdsMaster\r\n"
                       "end\r\n"));
    // With the form as lookup root, the handler can be named and the data set needs no form name
    // in front, unlike in the text written on its own.
    const QString text = ComponentToText(label, nullptr, form.get());
    EXPECT_EQ(text,
        QStringLiteral("object lblName: TStreamDBLabel\r\n"
                       "  Alignment = taRightJustify\r\n"
                       "  OnClick = btnFaxClick\r\n"
                       "  DataSet = cdsMaster\r\n"
                       "end\r\n"));
    // Both texts were taken beforehand, since the label is gone after this. It is taken out of its
    // owner first and then deleted by hand.
    form->RemoveComponent(label);
    delete label;
    std::unique_ptr<TComponent> copy(TextToComponent(text, nullptr, form.get()));
    EXPECT_EQ(qobject_cast<TStreamDBLabel*>(copy.get())->FDataSet,
        form->FindComponent(QStringLiteral("cdsMaster")));
    // The qualified name frmFax.cdsMaster must resolve too when the lookup root is itself the form
    // called frmFax.
    std::unique_ptr<TComponent> qualified(TextToComponent(alone, nullptr, form.get()));
    EXPECT_EQ(qobject_cast<TStreamDBLabel*>(qualified.get())->FDataSet,
        form->FindComponent(QStringLiteral("cdsMaster")));
}

TEST_F(Writer, StringsFloatsAndMultiLineValuesKeepTheirLexicalForms)
{
    // The pairs cover the switch between quoted runs and character codes. In the last one the
    // digit has to be quoted: #23383'2' written without quotes would read as the single code
    // #233832.
    struct Quoted {
        QString Text;
        const char* Written;
    } quoted[] = {
        { QString(), "''" },
        { QStringLiteral("abc"), "'abc'" },
        { QStringLiteral("it's"), "'it''s'" },
        { QStringLiteral("整批"), "#25972#25209" },
        { QStringLiteral("a\r\nb"), "'a'#13#10'b'" },
        { QStringLiteral("文字2"), "#25991#23383'2'" },
    };
    for (const Quoted& q : quoted)
        EXPECT_EQ(TComponentTextWriter::QuoteString(q.Text), QString::fromLatin1(q.Written));
    // Every character outside printable ASCII goes as its UTF-16 code units, those Big5 lacks and
    // those beyond the basic plane included: all read back the same.
    const QString tricky[]
        = { QStringLiteral("°§×"), QStringLiteral("é"), QString::fromUcs4(U"\U00020000"),
              QString(QChar(0xFFFD)), QString(QChar(0)) + QStringLiteral("\t'") };
    for (const QString& s : tricky) {
        const QString text = QStringLiteral("object a: TA\r\n  S = ")
            + TComponentTextWriter::QuoteString(s) + QStringLiteral("\r\nend\r\n");
        // Only the parser is involved here, so the class name TA in the text serves as a mere
        // word.
        const QString back = TComponentTextParser::Parse(text).Properties.first().Value.Text;
        EXPECT_EQ(back, s);
        EXPECT_TRUE(text.isSimpleText());
    }

    // One third needs more than 15 significant digits to come back exactly, and 1e-5 and 1e20
    // cover very small and very large magnitudes.
    const double floats[] = { 2970, 105.833333333333, 1.0 / 3, -0.5, 1e-5, 1e20, 2759.60416666667 };
    for (double f : floats) {
        const QString written = TComponentTextWriter::FormatFloat(f);
        const QString text
            = QStringLiteral("object a: TA\r\n  F = ") + written + QStringLiteral("\r\nend");
        const TTextValue v = TComponentTextParser::Parse(text).Properties.first().Value;
        // The kind matters as well as the number: a whole value such as 2970 must still be
        // recognised as a float, which its written form 2970.0 makes visible.
        EXPECT_EQ(v.Kind, TTextValueKind::Float) << written.toStdString();
        EXPECT_EQ(v.Float, f) << written.toStdString();
    }
    EXPECT_EQ(TComponentTextWriter::FormatFloat(2970), QStringLiteral("2970.0"));
}

// A multi-line value opens with exactly "(", "{" or "<" on its property line, and only its last
// line ends with the closing character: what the layout filter relies on.
struct TMultiLineCase {
    TestPaths::TFixtures From;
    const char* File;
};

// Parameterised over fixture files and not derived from Writer, because parsing and writing text
// needs no registered stream classes.
class WriterMultiLine : public testing::TestWithParam<TMultiLineCase> { };

TEST_P(WriterMultiLine, ValuesCloseOnTheirLastLine)
{
    REQUIRE_FIXTURES(GetParam().From);
    const char* file = GetParam().File;
    QFile f(
        TestPaths::FixtureIn(GetParam().From, QStringLiteral("dfm/") + QString::fromLatin1(file)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The lines come from the writer's output after parsing, not from the fixture, so the layout
    // under test is the writer's own however the file was laid out.
    const QStringList lines
        = Lines(TComponentTextWriter::Write(TComponentTextParser::ParseBytes(f.readAll())));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Takes everything after the first " = ", so "  Lines.Strings = (" gives "(". A line
        // without the separator gives an empty string and is passed over.
        const QString value = lines.at(i).section(QStringLiteral(" = "), 1);
        // Collections opened by "<" are not followed to their end, but the loop goes on into their
        // items and checks the values found there.
        if (value != u'(' && value != u'{')
            continue;
        const QChar close = value == u'(' ? u')' : u'}';
        // The search starts below the opening line. A list entry such as 'x)' ends with its quote
        // and therefore does not stop it.
        qsizetype j = i + 1;
        while (j < lines.size() && !lines.at(j).endsWith(close))
            ++j;
        // Without a closing line j would equal the line count, and the accesses below would run
        // past the list.
        ASSERT_LT(j, lines.size());
        // The next line after the value is a property line, a block or an end.
        const QString next = lines.at(j + 1).trimmed();
        // This catches a value that seems to close too early, as the next line would then be
        // another list entry or a row of hex digits. The message adds 2 to j because the line
        // after the value has index j + 1 and is counted from one.
        EXPECT_TRUE(next.contains(QStringLiteral(" = "))
            || next.startsWith(QStringLiteral("object "))
            || next.startsWith(QStringLiteral("inherited ")) || next == QStringLiteral("end")
            || next == QStringLiteral("end>") || next == QStringLiteral("item"))
            << file << " line " << j + 2 << ": " << next.toStdString();
        // Binary lines before the last must be full, 32 bytes as 64 digits. The closing line may
        // be shorter and carries the brace, so it is excluded.
        if (close == u'}') {
            for (qsizetype k = i + 1; k < j; ++k)
                EXPECT_EQ(lines.at(k).trimmed().size(), 64);
        }
        // The loop's own increment moves on to the line after the value, so the value's content is
        // never mistaken for a property line.
        i = j;
    }
}

// The two sets are instantiated under separate prefixes, so a test filter can pick Own or
// ThirdParty alone.
INSTANTIATE_TEST_SUITE_P(Own, WriterMultiLine,
    testing::Values(
        TMultiLineCase { TestPaths::TFixtures::Own, "report_childband_memo_picture_big5.dfm" },
        TMultiLineCase { TestPaths::TFixtures::Own, "report_inherited_derived.dfm" },
        TMultiLineCase { TestPaths::TFixtures::Own, "report_group_subdetail_codes.dfm" }),
    TestPaths::CaseName<TMultiLineCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, WriterMultiLine,
    testing::Values(TMultiLineCase { TestPaths::TFixtures::ThirdParty,
                        "zh-training_UnitPrintPersonInfo_qrimage-picture-memo.dfm" },
        TMultiLineCase {
            TestPaths::TFixtures::ThirdParty, "hris_AttendanceReport_inherited-adds-qrgroup.dfm" },
        TMultiLineCase {
            TestPaths::TFixtures::ThirdParty, "zh-hotel_C_YskPrint_group-subdetail-expr.dfm" }),
    TestPaths::CaseName<TMultiLineCase>);

TEST_F(Writer, AFormWithDescriptionsIsWrittenAgainstAFreshInstanceOfItsClass)
{
    // The registry returns the form with btnFax already in place, which is why the next line can
    // look it up without building it.
    std::unique_ptr<TStreamChildForm> form(TClassRegistry::Create<TStreamChildForm>(nullptr));
    qobject_cast<TStreamControl*>(form->FindComponent(QStringLiteral("btnFax")))->FTop = 33;
    Make<TStreamControl>(form.get(), "lblMore", form.get())->SetCaption(QStringLiteral("x"));
    // No reference is passed, yet btnFax is written as "inherited" with only its Top, since a
    // fresh instance of the class has the button too. The root remains "object", so the text can
    // create the form by itself.
    const QString text = ComponentToText(form.get());
    EXPECT_EQ(text,
        QStringLiteral("object frmChild: TStreamChildForm\r\n"
                       "  inherited btnFax: TStreamControl\r\n"
                       "    Top = 33\r\n"
                       "  end\r\n"
                       "  object lblMore: TStreamControl\r\n"
                       "    Caption = 'x'\r\n"
                       "  end\r\n"
                       "end\r\n"));
    // The reader starts from a fresh instance too, which has read its descriptions.
    std::unique_ptr<TComponent> copy(TextToComponent(text));
    ASSERT_TRUE(qobject_cast<TStreamChildForm*>(copy.get()));
    EXPECT_EQ(ComponentToText(copy.get()), text);
    auto* fax = qobject_cast<TStreamControl*>(copy->FindComponent(QStringLiteral("btnFax")));
    // The text says nothing about Left, so 120 can only come from the fresh instance the reader
    // started with, while Top comes from the text.
    EXPECT_EQ(fax->FLeft, 120);
    EXPECT_EQ(fax->FTop, 33);
}

TEST_F(Writer, PartsOfAComponentAreWrittenByPathAndUnnamedReferencesNotAtAll)
{
    TStreamForm form;
    form.SetName(QStringLiteral("frm"));
    auto* edit = Make<TStreamLabeledEdit>(&form, "edtName", &form);
    // The label is a part of the edit and not a block of its own, so its changes appear among the
    // edit's properties under the path EditLabel.
    edit->EditLabel()->SetCaption(QStringLiteral("Name"));
    edit->EditLabel()->FLeft = 73;
    // It has neither a name nor an owner, so no text could lead back to it.
    TStreamDataSet stray;
    auto* label = Make<TStreamDBLabel>(&form, "lblName", &form);
    label->FDataSet = &stray;
    const QString text = ComponentToText(&form);
    EXPECT_TRUE(text.contains(QStringLiteral("  object edtName: TStreamLabeledEdit\r\n"
                                             "    EditLabel.Left = 73\r\n"
                                             "    EditLabel.Caption = 'Name'\r\n"
                                             "  end\r\n")))
        << text.toStdString();
    // The search would also match a TStreamDataSet header, so this shows both that the property is
    // left out and that the stray data set gets no block.
    EXPECT_FALSE(text.contains(QStringLiteral("DataSet")));
    std::unique_ptr<TComponent> copy(TextToComponent(text));
    auto* read = qobject_cast<TStreamLabeledEdit*>(copy->FindComponent(QStringLiteral("edtName")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->EditLabel()->FLeft, 73);
    EXPECT_EQ(read->EditLabel()->Caption(), QStringLiteral("Name"));
}

TEST_F(Writer, AReferenceToTheRootMatchesTheReferenceInstancesRoot)
{
    // The reference instance beside the form has another name; each label names its own form.
    TComponent owner;
    // Both forms belong to the local owner, which frees them, so plain pointers are enough here.
    auto* form = Make<TStreamForm>(&owner, "frmFax");
    auto* reference = Make<TStreamForm>(&owner, "frmFax_1");
    auto* label = Make<TStreamDBLabel>(form, "lblName", form);
    auto* refLabel = Make<TStreamDBLabel>(reference, "lblName", reference);
    label->FBuddy = form;
    refLabel->FBuddy = reference;
    // Comparing the buddies by name would find frmFax and frmFax_1 different and write the
    // property. Each points to the root of its own tree, which counts as equal.
    EXPECT_EQ(ComponentToText(form, reference),
        QStringLiteral("inherited frmFax: TStreamForm\r\nend\r\n"));
    // With no buddy in the reference the property does differ, and the root is then written by its
    // own name.
    refLabel->FBuddy = nullptr;
    EXPECT_TRUE(
        ComponentToText(form, reference).contains(QStringLiteral("    Buddy = frmFax\r\n")));
}
