// The property editor of design mode: which fields a selection enables, values shown and written
// back, the number check, adding controls with the tools and their names, deleting only added
// controls, and editing the custom query through its dialog.
#include "report/RPDesignPropF.h"

#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/comctrls/TPageControl.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/dialogs/TFontDialog.h"
#include "platform/controls/extctrls/TColorBox.h"
#include "platform/controls/graphics/TFont.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/TQRFrame.h"
#include "platform/report/engine/TQRPageSetup.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRImage.h"
#include "platform/report/printables/TQRLabel.h"
#include "report/RPsetaddSQL.h"
#include "report/ReportModule.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A report form as the designer holds it: a report with a detail band, a built-in label and a
// data text, and a report font of its own.
class TDesignedForm : public TForm {
public:
    // The form owns each component, so FindComponent on the form finds them and they are freed
    // with it. Parents are set separately: the band lies on the report and the printed controls
    // lie on the band, which is what decides where a tool may add something.
    TDesignedForm()
    {
        SetName(QStringLiteral("frmDesigned"));
        SetBounds(0, 0, 800, 600);
        Report = new TQuickRep(this);
        Report->SetName(QStringLiteral("QuickRep1"));
        Report->SetParent(this);
        // A font name and size set on purpose, so that a label added by a tool can be seen to take
        // the report's font.
        Report->Font()->SetName(QStringLiteral("標楷體"));
        Report->Font()->SetSize(15);
        Band = new TQRBand(this);
        Band->SetName(QStringLiteral("DetailBand1"));
        Band->SetParent(Report);
        // The band is 700 by 120, large enough for the point (40, 30) at which the tool tests
        // click.
        Band->SetBounds(38, 100, 700, 120);
        Label = new TQRLabel(this);
        Label->SetName(QStringLiteral("QRLabel1"));
        Label->SetParentReport(Report);
        Label->SetParent(Band);
        Label->SetBounds(10, 10, 80, 16);
        Label->SetCaption(QStringLiteral("客戶"));
        Text = new TQRDBText(this);
        Text->SetName(QStringLiteral("QRDBText1"));
        Text->SetParentReport(Report);
        Text->SetParent(Band);
        Text->SetBounds(100, 10, 80, 16);
        Image = new TQRImage(this);
        Image->SetName(QStringLiteral("QRImage1"));
        Image->SetParentReport(Report);
        Image->SetParent(Band);
        Image->SetBounds(200, 10, 40, 40);
    }
    // Plain pointers for the tests' convenience; the form's ownership frees the objects.
    TQuickRep* Report;
    TQRBand* Band;
    TQRLabel* Label;
    TQRDBText* Text;
    TQRImage* Image;
};

// The designer as the editor sees it: its form, its selection, the last mouse press.
class TTestDesigner : public IRPDesignPropDesigner {
public:
    // The root is borrowed, so the form must outlive the designer.
    explicit TTestDesigner(TComponent* root)
        : Root(root)
    {
    }
    TComponent* DesignRoot() const override { return Root; }
    const QList<TControl*>& DesignSelection() const override { return Selection; }
    // This replaces the list and sends no message back. A test that needs the editor to react has
    // to send DM_SELECTIONCHANGED itself.
    void SelectSingle(TControl* control) override { Selection = { control }; }
    // Counting the calls lets a test tell a selection the editor cleared from one that was already
    // empty.
    void ClearSelection() override
    {
        Selection.clear();
        ++Clears;
    }
    // The position is in screen coordinates, which is why tests set it through ClientToScreen.
    QPoint LastMousePos() const override { return Mouse; }
    TComponent* Root;
    QList<TControl*> Selection;
    QPoint Mouse;
    int Clears = 0;
};

// The fixture plays the designer's part: it changes the selection and sends the editor the message
// that a real designer would. The editor answers through the designer interface, the form's
// controls and message boxes, and tests read the result from all three.
class RPDesignPropFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override
    {
        // A message is kept as "caption|text" and takes the next prepared answer. When none is
        // left it gets the default result, so a test prepares answers just for the questions it
        // cares about.
        Application()->SetMessageHook(
            [this](const QString& caption, const QString& text, int, int defaultResult) {
                Messages << caption + QLatin1Char('|') + text;
                return Answers.isEmpty() ? defaultResult : Answers.takeFirst();
            });
        Form = std::make_unique<TDesignedForm>();
        Editor.reset(TClassRegistry::Create<TfrmRPDesignProp>(nullptr));
        // The designer is given the form as its root, so the form has to be built first.
        Designer = std::make_unique<TTestDesigner>(Form.get());
        // The form's focus on activation: an empty selection, which fills the component list.
        Send(TfrmRPDesignProp::DM_SELECTIONCHANGED);
    }
    // The hook captures the fixture and its lists, so it is removed before they are destroyed.
    void TearDown() override { Application()->SetMessageHook(nullptr); }

    // The editor receives the address of the designer's own list, not a copy.
    void Send(int msg) { Editor->DesignMessage(msg, &Designer->Selection, Designer.get()); }
    // Does what a click in the designer does: the selection changes first, then the editor is
    // told. With a tool pressed, this is also the step that makes the tool add its control.
    void Select(QList<TControl*> controls)
    {
        Designer->Selection = std::move(controls);
        Send(TfrmRPDesignProp::DM_SELECTIONCHANGED);
    }
    // A wrong name or type is reported by a non-fatal check and null still comes back, so callers
    // that use the result directly must name an existing field of type T.
    template <class T> T* Field(const char* name) const
    {
        auto* field = qobject_cast<T*>(Editor->FindComponent(QLatin1String(name)));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    // The texts of a field's value as the editor shows it, empty for boxes without a choice.
    QString Shown(const char* name) const
    {
        auto* control = qobject_cast<TControl*>(Editor->FindComponent(QLatin1String(name)));
        // The kinds are tried in turn, and a cast of null gives null, so an unknown name falls
        // through to the end.
        if (auto* edit = qobject_cast<TCustomEdit*>(control))
            return edit->Text();
        if (auto* box = qobject_cast<TCustomComboBox*>(control))
            return box->ItemIndex() < 0 ? QString() : box->Items()->Get(box->ItemIndex());
        // An unticked box gives the same empty text as a cleared field.
        if (auto* check = qobject_cast<TCheckBox*>(control))
            return check->Checked() ? QStringLiteral("checked") : QString();
        // Labels and buttons have no value and give an empty text, so one check can run over mixed
        // lists of fields.
        return QString();
    }
    // A missing control counts as disabled, but it also fails the test, so a misspelt name cannot
    // pass as a disabled field.
    bool Enabled(const char* name) const
    {
        auto* control = qobject_cast<TControl*>(Editor->FindComponent(QLatin1String(name)));
        EXPECT_NE(control, nullptr) << name;
        return control && control->Enabled();
    }
    // The page is opened before the tool is pressed, since entering the page can put the normal
    // tool down. Nothing is added yet; that happens at the next Select.
    void StartTool(const char* tool)
    {
        Editor->PageControl1()->SetActivePage(Editor->tsCreateComp());
        Field<TSpeedButton>(tool)->SetDown(true);
    }
    // Copies the texts out in list order, so tests can compare the order too.
    QStringList ListTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Editor->cboClassName()->Items()->Count(); ++i)
            texts << Editor->cboClassName()->Items()->Get(i);
        return texts;
    }

    // Members are destroyed in reverse order, so the form goes last, after the designer and the
    // editor that refer to it.
    std::unique_ptr<TDesignedForm> Form;
    std::unique_ptr<TfrmRPDesignProp> Editor;
    std::unique_ptr<TTestDesigner> Designer;
    QStringList Messages;
    QList<int> Answers;
};

TEST_F(RPDesignPropFTest, TheSelectionEnablesTheFieldsOfItsPaths)
{
    // On names fields that must be enabled. Those in Off must be disabled and also show no value.
    struct Case {
        const char* What;
        // A function instead of a list, because the controls belong to the form that the fixture
        // builds for this test.
        std::function<QList<TControl*>(TDesignedForm&)> Selection;
        QList<const char*> On;
        QList<const char*> Off;
    };
    const QList<Case> cases = {
        { "a band has no data field", [](TDesignedForm& f) { return QList<TControl*> { f.Band }; },
            { "edtSizeWidth", "lblSizeWidth", "edtSizeHeight" },
            { "cboFieldList", "lblFieldList", "edtCaption", "lblCaption", "edtLeftMargin",
                "btnPicture" } },
        { "the report has the page fields",
            [](TDesignedForm& f) { return QList<TControl*> { f.Report }; },
            { "edtLeftMargin", "lblLeftMargin", "edtTopMargin", "edtRightMargin", "edtBottomMargin",
                "edtPaperWidth", "edtPaperLength", "cboPaperSize", "lblPaperSize", "cboUnits",
                "edtPaperName", "cboPageStyle", "cboORIENTATION", "lblORIENTATION" },
            { "cboFieldList", "edtCaption", "edtSizeLeft" } },
        { "a data text has a data field and no caption",
            [](TDesignedForm& f) { return QList<TControl*> { f.Text }; },
            { "cboFieldList", "lblFieldList", "edtSizeLeft", "chkFrameTop", "edtFrameWidth",
                "btnFont" },
            { "edtCaption", "edtLeftMargin", "btnPicture" } },
        { "an image has a picture and no caption",
            [](TDesignedForm& f) { return QList<TControl*> { f.Image }; },
            { "btnPicture", "chkStretch", "edtSizeLeft" },
            { "edtCaption", "cboFieldList", "chkAutoStretch" } },
        { "two controls disable everything",
            [](TDesignedForm& f) {
                return QList<TControl*> { f.Label, f.Text };
            },
            {},
            { "edtSizeLeft", "lblSizeLeft", "chkEnabled", "cboColor", "cboAlignment", "edtCaption",
                "cboFieldList", "chkFrameTop", "edtFrameWidth", "btnFont", "edtLeftMargin",
                "cboUnits" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Selecting the label first fills its fields, so an empty value after the second selection
        // proves that the editor cleared it and not that it was never set.
        Select({ Form->Label });
        Select(c.Selection(*Form));
        for (const char* name : c.On)
            EXPECT_TRUE(Enabled(name)) << name;
        for (const char* name : c.Off) {
            EXPECT_FALSE(Enabled(name)) << name;
            EXPECT_EQ(Shown(name), QString()) << name;
        }
    }
}

TEST_F(RPDesignPropFTest, ShowsTheSelectedControlsValuesAndSelectsItsListEntry)
{
    // The values are set before the selection, because the editor reads them when it is told of
    // the selection.
    Form->Label->Frame()->SetDrawTop(true);
    Form->Label->Frame()->SetWidth(3);
    Form->Label->SetAlignment(taCenter);
    Select({ Form->Label });
    EXPECT_EQ(Shown("edtCaption"), QStringLiteral("客戶"));
    EXPECT_EQ(Shown("chkFrameTop"), QStringLiteral("checked"));
    // DrawLeft was not set, so its box must stay empty while the top one is ticked.
    EXPECT_EQ(Shown("chkFrameLeft"), QString());
    EXPECT_EQ(Shown("edtFrameWidth"), QStringLiteral("3"));
    EXPECT_EQ(Shown("cboAlignment"), QStringLiteral("置中"));
    EXPECT_EQ(Shown("cboClassName"), QStringLiteral("TQRLabel:QRLabel1"));
    // The list holds the form and its controls, filled once.
    EXPECT_EQ(ListTexts(),
        (QStringList { QStringLiteral("TForm:frmDesigned"), QStringLiteral("TQRBand:DetailBand1"),
            QStringLiteral("TQRDBText:QRDBText1"), QStringLiteral("TQRImage:QRImage1"),
            QStringLiteral("TQRLabel:QRLabel1"), QStringLiteral("TQuickRep:QuickRep1") }));

    // Choosing an entry makes the designer select that control alone.
    TComboBox* list = Editor->cboClassName();
    // Setting the index stands for the user's choice; the handler is then called directly and has
    // to find the control from the entry's text.
    list->SetItemIndex(list->Items()->IndexOf(QStringLiteral("TQRDBText:QRDBText1")));
    Editor->cboClassNameChange(list);
    EXPECT_EQ(Designer->Selection, QList<TControl*> { Form->Text });
}

TEST_F(RPDesignPropFTest, AMeasurementShowsTwoDecimalsAndLeavingWritesTheSameValue)
{
    // A value above a thousand with one decimal: it must appear as "1234.50", with the second
    // decimal filled and no grouping separator.
    Form->Report->Page()->SetLeftMargin(1234.5);
    Select({ Form->Report });
    EXPECT_EQ(Shown("edtLeftMargin"), QStringLiteral("1234.50"));
    // Leaving the field without typing writes the shown text back, so that text must read as
    // exactly the same number.
    Editor->FieldExit(Field<TEdit>("edtLeftMargin"));
    EXPECT_DOUBLE_EQ(Form->Report->Page()->LeftMargin(), 1234.5);
    // 20.25 fits into two decimals, so nothing is lost on the way into the page setup.
    Field<TEdit>("edtLeftMargin")->SetText(QStringLiteral("20.25"));
    Editor->FieldExit(Field<TEdit>("edtLeftMargin"));
    EXPECT_DOUBLE_EQ(Form->Report->Page()->LeftMargin(), 20.25);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(RPDesignPropFTest, ATextThatIsNotANumberIsRefusedWithAMessage)
{
    // Value reads the property behind the field, so the test can show that a refused text left it
    // alone.
    struct Case {
        const char* Field;
        const char* Text;
        std::function<double(TDesignedForm&)> Value;
    };
    // The frame width takes whole numbers, so "1.5" is refused there as well as "12a". An empty
    // text is no number either.
    const QList<Case> cases = {
        { "edtFrameWidth", "12a",
            [](TDesignedForm& f) { return double(f.Label->Frame()->Width()); } },
        { "edtFrameWidth", "1.5",
            [](TDesignedForm& f) { return double(f.Label->Frame()->Width()); } },
        { "edtSizeWidth", "abc", [](TDesignedForm& f) { return f.Label->Size()->Width(); } },
        { "edtSizeWidth", "", [](TDesignedForm& f) { return f.Label->Size()->Width(); } },
    };
    Form->Label->Frame()->SetWidth(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // Selecting again refills the fields, which removes the refused text of the case before.
        Select({ Form->Label });
        const double before = c.Value(*Form);
        Messages.clear();
        Field<TEdit>(c.Field)->SetText(QLatin1String(c.Text));
        Editor->FieldExit(Field<TEdit>(c.Field));
        // Comparing the whole list also checks that the message comes once.
        EXPECT_EQ(Messages, QStringList { QStringLiteral("物件屬性|輸入數值錯誤") });
        EXPECT_DOUBLE_EQ(c.Value(*Form), before);
    }
    // After the refusals a proper number is still accepted for the same selection.
    Field<TEdit>("edtFrameWidth")->SetText(QStringLiteral("4"));
    Editor->FieldExit(Field<TEdit>("edtFrameWidth"));
    EXPECT_EQ(Form->Label->Frame()->Width(), 4);
}

TEST_F(RPDesignPropFTest, EveryKeystrokeOfTheCaptionIsApplied)
{
    // The editor is shown because the key events below are sent to the caption field's own widget.
    Editor->Show();
    Select({ Form->Label });
    TEdit* caption = Field<TEdit>("edtCaption");
    // Emptying the text already reaches the label, without leaving the field.
    caption->SetText(QString());
    EXPECT_EQ(Form->Label->Caption(), QString());
    QStringList seen;
    for (const QChar c : QStringLiteral("總計")) {
        // The event carries the character as text with key code 0. Each of the two characters is a
        // single QChar, so the loop sends one event per character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(caption->Handle(), &press);
        seen << Form->Label->Caption();
    }
    // The label's caption is read after each key: first 總, then 總計. Writing it back on leaving the
    // field would leave both entries empty.
    EXPECT_EQ(seen, (QStringList { QStringLiteral("總"), QStringLiteral("總計") }));
}

TEST_F(RPDesignPropFTest, FlagsChoicesAndDataFieldsAreWrittenBack)
{
    // The list of fields must hold CUSTNAME before the control is selected, or the box would have
    // no entry to show for it.
    Editor->cboFieldList()->Items()->SetText(QStringLiteral("CUSTNO\r\nCUSTNAME"));
    Form->Text->SetDataField(QStringLiteral("CUSTNAME"));
    Select({ Form->Text });
    EXPECT_EQ(Shown("cboFieldList"), QStringLiteral("CUSTNAME"));
    TComboBox* fields = Editor->cboFieldList();
    // Entry 0 is CUSTNO, so the handler has to change the data field away from CUSTNAME.
    fields->SetItemIndex(0);
    Editor->FieldChange(fields);
    EXPECT_EQ(Form->Text->DataField(), QStringLiteral("CUSTNO"));

    TCheckBox* left = Field<TCheckBox>("chkFrameLeft");
    left->SetChecked(true);
    Editor->FieldClick(left);
    EXPECT_TRUE(Form->Text->Frame()->DrawLeft());

    TComboBox* style = Field<TComboBox>("cboFrameStyle");
    // The box's entries follow the order of the pen styles, where solid is 0, dash is 1 and dot is
    // 2.
    style->SetItemIndex(2);
    Editor->FieldChange(style);
    EXPECT_EQ(Form->Text->Frame()->Style(), psDot);

    // The report's orientation changes the shown paper width and length.
    Select({ Form->Report });
    // The width is read before the change. Turning the page to landscape swaps the two measures,
    // so this text must then appear as the length, without a new selection.
    const QString width = Shown("edtPaperWidth");
    TComboBox* orientation = Field<TComboBox>("cboORIENTATION");
    orientation->SetItemIndex(1);
    Editor->FieldChange(orientation);
    EXPECT_EQ(Form->Report->Page()->Orientation(), QuickRpt::poLandscape);
    EXPECT_EQ(Shown("edtPaperLength"), width);
}

TEST_F(RPDesignPropFTest, ColourFontAndModificationsReachTheControl)
{
    Select({ Form->Label });
    auto* colour = Field<TColorBox>("cboColor");
    colour->SetSelected(clYellow);
    Editor->FieldChange(colour);
    EXPECT_EQ(Form->Label->Color(), clYellow);

    // The font dialog starts with the label's font; on OK the label takes the chosen one.
    QString startedWith;
    // The hook takes the place of the font dialog: it sees the font the dialog starts with,
    // changes it, and returns true for OK.
    Application()->SetDialogHook([&](TCommonDialog* dialog) {
        auto* fonts = qobject_cast<TFontDialog*>(dialog);
        startedWith = fonts->Font()->Name();
        fonts->Font()->SetName(QStringLiteral("標楷體"));
        fonts->Font()->SetSize(20);
        return true;
    });
    const QString before = Form->Label->Font()->Name();
    Editor->btnFontClick(Field<TButton>("btnFont"));
    // The hook refers to a local variable of this test, so it is removed as soon as the click is
    // done.
    Application()->SetDialogHook(nullptr);
    EXPECT_EQ(startedWith, before);
    EXPECT_EQ(Form->Label->Font()->Name(), QStringLiteral("標楷體"));
    EXPECT_EQ(Form->Label->Font()->Size(), 20);

    // A move in the designer: the modification message shows the new place.
    const QString left = Shown("edtSizeLeft");
    // Moving the label in code tells the editor nothing; the shown place changes when DM_MODIFIED
    // arrives.
    Form->Label->SetLeft(Form->Label->Left() + 40);
    Send(TfrmRPDesignProp::DM_MODIFIED);
    EXPECT_NE(Shown("edtSizeLeft"), left);
    // The field shows the label's Size value with two decimals, not its pixel position, so the
    // expected text is built from Size and not from Left.
    EXPECT_EQ(Shown("edtSizeLeft"), QString::number(Form->Label->Size()->Left(), 'f', 2));
}

TEST_F(RPDesignPropFTest, LeavingTheEditorWritesTheFieldBeingEdited)
{
    Select({ Form->Label });
    TEdit* width = Field<TEdit>("edtFrameWidth");
    // The field is made the active one because FormDeactivate writes back the field being edited,
    // and no exit event is raised here.
    Editor->SetActiveControl(width);
    width->SetText(QStringLiteral("5"));
    Editor->FormDeactivate(Editor.get());
    EXPECT_EQ(Form->Label->Frame()->Width(), 5);
}

TEST_F(RPDesignPropFTest, ClosingOnlyHidesTheEditor)
{
    // The guarded pointer turns null if closing frees the editor. It is checked with a fatal
    // assertion before Editor is used again, since that pointer would then be dangling.
    QPointer<TfrmRPDesignProp> editor = Editor.get();
    Editor->Show();
    Editor->Close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(editor.isNull());
    EXPECT_FALSE(Editor->Visible());
}

TEST_F(RPDesignPropFTest, TheLabelToolAddsNumberedLabelsAndReusesAFreedName)
{
    // The point is (40, 30) inside the band, turned into screen coordinates. The editor has to
    // convert it back to the band's coordinates to place the label there.
    Designer->Mouse = Form->Band->ClientToScreen(QPoint(40, 30));
    StartTool("sbCreateLabel");
    // The built-in label lies on the band, so clicking it with the tool down makes the band the
    // parent of the new label.
    Select({ Form->Label });
    auto* first = qobject_cast<TQRLabel*>(Form->FindComponent(QStringLiteral("addtion_QRLabe1")));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), Form->Band);
    EXPECT_EQ(first->ParentReport(), Form->Report);
    EXPECT_EQ(QPoint(first->Left(), first->Top()), QPoint(40, 30));
    EXPECT_EQ(first->Font()->Name(), QStringLiteral("標楷體"));
    EXPECT_EQ(first->Font()->Size(), 15);
    // A tool works for one click: afterwards the normal tool is down again, the selection is empty
    // and the component list has the new entry.
    EXPECT_TRUE(Editor->spNormal()->Down());
    EXPECT_TRUE(Designer->Selection.isEmpty());
    EXPECT_TRUE(ListTexts().contains(QStringLiteral("TQRLabel:addtion_QRLabe1")));

    // With the normal tool down a click only selects.
    Select({ Form->Label });
    EXPECT_EQ(Form->FindComponent(QStringLiteral("addtion_QRLabe2")), nullptr);

    StartTool("sbCreateLabel");
    Select({ Form->Text });
    ASSERT_NE(Form->FindComponent(QStringLiteral("addtion_QRLabe2")), nullptr);
    // Two labels were added so far, and the click with the normal tool did not count.
    EXPECT_EQ(Editor->AddedComponents()->Count(), 2);

    // The selection is set without a message, so the editor's first news of it is the request to
    // delete.
    Designer->Selection = { first };
    Send(TfrmRPDesignProp::DM_DELETESELECTION);
    EXPECT_EQ(Form->FindComponent(QStringLiteral("addtion_QRLabe1")), nullptr);
    // Number 1 is free again while 2 is still in use. The new label takes the lowest free number,
    // 1, and not 3.
    StartTool("sbCreateLabel");
    Select({ Form->Label });
    EXPECT_NE(Form->FindComponent(QStringLiteral("addtion_QRLabe1")), nullptr);
    EXPECT_EQ(Form->FindComponent(QStringLiteral("addtion_QRLabe3")), nullptr);
}

TEST_F(RPDesignPropFTest, TheToolsAddEachClassAndNothingOutsideABand)
{
    struct Case {
        const char* Tool;
        const char* Name;
        const char* Class;
    };
    // The name is "addtion_", the class name without its T and its last letter, and a number:
    // TQRShape gives addtion_QRShap1. Each class starts its own count at 1.
    const QList<Case> cases = {
        { "spCreateText", "addtion_QRDBTex1", "TQRDBText" },
        { "spCreateShap", "addtion_QRShap1", "TQRShape" },
        { "spCreateMemo", "addtion_QRMem1", "TQRMemo" },
    };
    for (const Case& c : cases) {
        // The tool has to be pressed again for each case, because it is released after adding one
        // control.
        StartTool(c.Tool);
        Select({ Form->Label });
        TComponent* made = Form->FindComponent(QLatin1String(c.Name));
        ASSERT_NE(made, nullptr) << c.Name;
        EXPECT_EQ(made->ClassName(), QLatin1String(c.Class));
    }
    auto* text = qobject_cast<TQRDBText*>(Form->FindComponent(QStringLiteral("addtion_QRDBTex1")));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->DataSet(), Form->Report->DataSet());

    // The report itself is not inside a band: the tool stays down and the selection is handled.
    const int count = Form->ComponentCount();
    StartTool("sbCreateLabel");
    Select({ Form->Report });
    EXPECT_EQ(Form->ComponentCount(), count);
    // The page's margin field being enabled shows that the click was still treated as an ordinary
    // selection.
    EXPECT_TRUE(Enabled("edtLeftMargin"));
}

TEST_F(RPDesignPropFTest, EnteringTheToolPageStartsWithTheNormalTool)
{
    // Leaving the tool page with a tool down and coming back, as tab clicks do.
    StartTool("spCreateMemo");
    // Changing pages through SelectNextPage, and not by setting the active page as StartTool does,
    // runs the page change that a user's tab click would cause.
    Editor->PageControl1()->SelectNextPage(false);
    // Leaving the page does not reset the tool; the reset belongs to coming back.
    EXPECT_FALSE(Editor->spNormal()->Down());
    Editor->PageControl1()->SelectNextPage(true);
    EXPECT_EQ(Editor->PageControl1()->ActivePage(), Editor->tsCreateComp());
    EXPECT_TRUE(Editor->spNormal()->Down());
}

TEST_F(RPDesignPropFTest, DeleteFreesOnlyAddedControls)
{
    StartTool("sbCreateLabel");
    Select({ Form->Label });
    // A guarded pointer turns null when the label is freed, so it can be tested safely after the
    // deletion.
    QPointer<TComponent> added = Form->FindComponent(QStringLiteral("addtion_QRLabe1"));
    ASSERT_FALSE(added.isNull());
    // The selection mixes a built-in label with an added one. Just the added one may be freed, and
    // the selection is cleared all the same.
    Designer->Selection = { Form->Label, qobject_cast<TControl*>(added.data()) };
    Send(TfrmRPDesignProp::DM_DELETESELECTION);
    EXPECT_TRUE(added.isNull());
    EXPECT_EQ(Form->FindComponent(QStringLiteral("QRLabel1")), Form->Label);
    EXPECT_FALSE(ListTexts().contains(QStringLiteral("TQRLabel:addtion_QRLabe1")));
    EXPECT_TRUE(ListTexts().contains(QStringLiteral("TQRLabel:QRLabel1")));
    // The editor's own record of added controls must drop the freed one, or it would keep a
    // dangling entry.
    EXPECT_EQ(Editor->AddedComponents()->Count(), 0);
    EXPECT_TRUE(Designer->Selection.isEmpty());

    // An empty selection deletes nothing and leaves the selection alone.
    const int clears = Designer->Clears;
    Designer->Selection.clear();
    Send(TfrmRPDesignProp::DM_DELETESELECTION);
    EXPECT_EQ(Designer->Clears, clears);
}

// Answers the query editor once it shows: the text to put into the custom query, OK or cancel.
void AnswerQueryEditor(const QString& text, bool ok)
{
    // The timer is started before the dialog opens and fires inside its modal loop. The values are
    // captured by copy because the function has returned by then.
    QTimer::singleShot(0, [=] {
        // The dialog belongs to the editor and is not handed out, so it is looked up among the
        // open forms. If none is open yet, nothing is answered.
        for (int i = 0; i < Screen()->FormCount(); ++i)
            if (auto* dialog = qobject_cast<TfrmSetSQL*>(Screen()->Forms(i))) {
                dialog->memAddSQL()->SetText(text);
                // Setting the modal result ends the dialog as its button would.
                dialog->SetModalResult(ok ? mrOk : mrCancel);
                return;
            }
    });
}

// Adds a base query, a custom query and a provider that stands in for the database. The provider's
// answer differs by query, so the listed fields tell which query was asked.
class RPDesignPropQueryTest : public RPDesignPropFTest {
protected:
    void SetUp() override
    {
        // The base SetUp creates the editor that the lines below use.
        RPDesignPropFTest::SetUp();
        Editor->SetBaseQuery(QStringLiteral("SELECT A, B FROM T /*where*/"));
        Editor->SetCustomQuery(QStringLiteral("SELECT C FROM T /*where*/"));
        // The list starts with the custom query's field C, a name the provider never returns, so a
        // refreshed list can be told from an untouched one.
        Editor->cboFieldList()->Items()->SetText(QStringLiteral("C"));
        Editor->SetFieldListProvider([this](TComponent*, const QString& query, QString& fields) {
            Asked << query;
            // Returning false stands for a query that the database rejects.
            if (query.contains(QLatin1String("BROKEN")))
                return false;
            // The fields come back as one text with a line for each name. The base query gives A
            // and B, and any other accepted query gives D.
            fields = query.contains(QLatin1String("A, B")) ? QStringLiteral("A\r\nB")
                                                           : QStringLiteral("D");
            return true;
        });
    }
    QStringList FieldItems() const
    {
        QStringList items;
        for (int i = 0; i < Editor->cboFieldList()->Items()->Count(); ++i)
            items << Editor->cboFieldList()->Items()->Get(i);
        return items;
    }
    QStringList Asked;
};

TEST_F(RPDesignPropQueryTest, EmptyingTheQueryFallsBackToTheBaseQuerysFields)
{
    AnswerQueryEditor(QString(), true);
    // This goes through the designer's message; the tests below call EditCustomQuery directly.
    Send(TfrmRPDesignProp::DM_EDITQUERY);
    EXPECT_EQ(Editor->CustomQuery(), QString());
    // The provider is asked once, for the base query and not for the empty text.
    EXPECT_EQ(Asked, QStringList { Editor->BaseQuery() });
    EXPECT_EQ(FieldItems(), (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
}

TEST_F(RPDesignPropQueryTest, CancellingChangesNothing)
{
    AnswerQueryEditor(QStringLiteral("SELECT X FROM T"), false);
    Editor->EditCustomQuery();
    EXPECT_EQ(Editor->CustomQuery(), QStringLiteral("SELECT C FROM T /*where*/"));
    EXPECT_EQ(FieldItems(), QStringList { QStringLiteral("C") });
    // After Cancel the provider is not even asked, so the text X in the dialog has no effect at
    // all.
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(RPDesignPropQueryTest, AQueryIsKeptWithItsFieldsOrAfterTheQuestions)
{
    // With the marker: kept, its fields listed, no question.
    AnswerQueryEditor(QStringLiteral("SELECT D FROM T /*where*/"), true);
    // The query holds the marker and the provider accepts it, so both the query and its field D
    // are taken over without a message.
    Editor->EditCustomQuery();
    EXPECT_EQ(Editor->CustomQuery(), QStringLiteral("SELECT D FROM T /*where*/"));
    EXPECT_EQ(FieldItems(), QStringList { QStringLiteral("D") });
    EXPECT_TRUE(Messages.isEmpty());

    // Without the marker, answered No: kept as it is after the question.
    Answers = { IDNO };
    AnswerQueryEditor(QStringLiteral("SELECT D FROM U"), true);
    Editor->EditCustomQuery();
    EXPECT_EQ(Editor->CustomQuery(), QStringLiteral("SELECT D FROM U"));
    // The size is checked fatally because first() on an empty list is not allowed.
    ASSERT_EQ(Messages.size(), 1);
    // The hook puts the caption before the text, so the comparison looks at the end of the
    // message.
    EXPECT_TRUE(Messages.first().endsWith(
        QStringLiteral("SQL中沒有設定/*where*/字串可能會有查詢條件設定的問題,\r是否重新設定？")));

    // A query the provider rejects, not edited again: the previous query stays.
    Messages.clear();
    Answers = { IDNO };
    // This text has the marker, so the one question that comes is about the failed query.
    AnswerQueryEditor(QStringLiteral("SELECT BROKEN /*where*/"), true);
    Editor->EditCustomQuery();
    // The query that stays is the one accepted in the step above, so these steps depend on their
    // order.
    EXPECT_EQ(Editor->CustomQuery(), QStringLiteral("SELECT D FROM U"));
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().endsWith(QStringLiteral("SQL發生錯誤,是否重新編輯?")));
}

TEST_F(RPDesignPropQueryTest, EditingAgainReopensTheEditorWithTheText)
{
    // "Yes" to editing again; the editor's second showing gets a sound query.
    Application()->SetMessageHook([](const QString&, const QString&, int, int) {
        // The next answer is queued before returning Yes, so it is waiting when the editor opens
        // again.
        AnswerQueryEditor(QStringLiteral("SELECT D FROM T /*where*/"), true);
        return IDYES;
    });
    AnswerQueryEditor(QStringLiteral("SELECT BROKEN /*where*/"), true);
    Editor->EditCustomQuery();
    EXPECT_EQ(Editor->CustomQuery(), QStringLiteral("SELECT D FROM T /*where*/"));
    // The provider saw the broken query first and the sound one second. The final query could not
    // have been kept without the second round.
    EXPECT_EQ(Asked.size(), 2);
}

}
