// Design mode of the option form: which format goes under the designer, what the property editor
// gets, and what is stored when design ends, over a designer that only switches on and off.
#include "OptionFormFixture.h"

#include "platform/controls/dialogs/MessageDialogs.h"
#include "platform/controls/stdctrls/TButton.h"
#include "report/RPDesignPropF.h"
#include "report/RPLayoutDesigner.h"

namespace {

// The layout designer as far as the option form sees it: a form, on and off, the event and the
// editors listening.
class TSwitchDesigner : public IRPLayoutDesigner {
public:
    // The component belongs to owner, while the option form holds the designer itself through a
    // unique_ptr. The two therefore have separate lifetimes, and the destructor leaves FComponent
    // to its owner.
    explicit TSwitchDesigner(TComponent* owner)
        : FComponent(new TComponent(owner))
    {
        // The tests never receive the designer from the option form, so the newest instance
        // registers itself here for Designer() to find.
        Last = this;
    }
    ~TSwitchDesigner() override
    {
        // The check matters when a second designer was created before this one goes: Last then
        // names the newer one and must keep doing so.
        if (Last == this)
            Last = nullptr;
    }
    TComponent* Component() const override { return FComponent; }
    void SetDesignForm(TCustomForm* form) override { Form = form; }
    bool Active() const override { return FActive; }
    void SetActive(bool active) override
    {
        // A call that changes nothing, or comes before a form is set, neither counts nor notifies.
        // Form is a QPointer, so once the designed form has been deleted a late switch-off is
        // ignored as well.
        if (active == FActive || !Form)
            return;
        // The new state is stored before the handler runs, so a handler that reads Active() sees
        // it, and one that calls SetActive with the same value returns at once instead of
        // recursing.
        FActive = active;
        if (active)
            Form->Show();
        ++Switches;
        // The notification is a direct call made last. Whatever the option form does in answer,
        // such as asking whether to store, has happened by the time SetActive returns, and the
        // tests check right after it.
        Handler(static_cast<TObject*>(FComponent));
    }
    void SetOnActiveChanged(const TMethod& handler) override { Handler = handler; }
    void AddDesignListener(TfrmRPDesignProp* editor) override { Listeners.append(editor); }
    void RemoveDesignListener(TfrmRPDesignProp* editor) override { Listeners.removeAll(editor); }

    static std::unique_ptr<IRPLayoutDesigner> Create(TComponent* owner)
    {
        return std::make_unique<TSwitchDesigner>(owner);
    }
    static inline TSwitchDesigner* Last = nullptr;

    // The report form is freed at the end of design while the designer lives on, hence a guarded
    // pointer rather than a plain one.
    QPointer<TCustomForm> Form;
    TMethod Handler;
    QList<TfrmRPDesignProp*> Listeners;
    // Counts real changes of state, so one complete design session adds 2 and a session that never
    // started leaves 0.
    int Switches = 0;

private:
    TComponent* FComponent;
    bool FActive = false;
};

// The test report pair whose conditions can fail, as the batch fax's do with a blank subject.
class ToptDesignTest : public ToptReportTest {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ToptDesignTest(TComponent* owner = nullptr)
        : ToptReportTest(owner)
    {
    }
    // A refusal shows its own message and leaves conditions untouched. The caller only learns that
    // it has to stop.
    bool BuildConditions(QVariant& conditions) override
    {
        if (Refuse) {
            MessageDlg(QStringLiteral("主旨不可空白"), mtWarning, TMsgDlgButtons(mbOK));
            return false;
        }
        return ToptReportTest::BuildConditions(conditions);
    }
    bool Refuse = false;
};

// Fixture for design mode. It puts TSwitchDesigner in place of a real designer, so a test starts
// design through the option form, changes the report or the editor from code, and ends design with
// EndDesign().
class RPBaseOptDesignTest : public OptionFormTest {
protected:
    void SetUp() override
    {
        // The base call comes first because it creates Host, which the lines below fill and show.
        OptionFormTest::SetUp();
        // MakeForm creates forms through the class registry, and the suite's own set-up registers
        // only the plain ToptReportTest.
        TClassRegistry::Register<ToptDesignTest>();
        SetLayoutDesignerFactory(&TSwitchDesigner::Create);
        Host->Messages.insert(QStringLiteral("120001000"), QStringLiteral("是否儲存修改?"));
        // The field list and the base query come from the host's answer for the report's parts.
        Host->SqlAnswers.append({ QStringLiteral("from DEMO"),
            Rows({ QStringLiteral("NAME"), QStringLiteral("NAME901"), QStringLiteral("CODE") },
                {}) });
        // Windows that are not shown are left out when the others are disabled, so a hidden host
        // would stay enabled and the checks on it would fail.
        Host->Show();
    }
    void TearDown() override
    {
        // The factory is set by a free function and not per form, so it would otherwise outlast
        // this test.
        SetLayoutDesignerFactory(nullptr);
        OptionFormTest::TearDown();
    }
    ToptDesignTest* Make()
    {
        ToptDesignTest* form = MakeForm<ToptDesignTest>(Packet());
        form->Show();
        return form;
    }
    static TSwitchDesigner* Designer() { return TSwitchDesigner::Last; }
    // A change made while designing: the report's left edge, which the layout file keeps.
    static void ChangeLayout(TRPBaseOpt* form, int left)
    {
        form->Report()->QuickRep1()->SetLeft(left);
    }
    // The user ends design with the designer's close request.
    static void EndDesign() { Designer()->SetActive(false); }
};

// Walks through one whole session: the format B is put under the designer, the editor gets its
// query and fields, the other shown windows are disabled, and ending with No takes everything
// back.
TEST_F(RPBaseOptDesignTest, TheEditorGetsTheReportsQueryFieldsAndAdditionsAndTheFormIsDisabled)
{
    WriteFile(QStringLiteral("modify/TfmtReportTest_B.dat"));
    ToptDesignTest* form = Make();
    auto* other = TClassRegistry::Create<TForm>(Host);
    other->Show();
    form->chkDesign()->SetChecked(true);
    form->RefreshFormatLists();
    form->cboDesign()->SetText(QStringLiteral("B"));
    // The click handler is called directly with the button as sender, so no mouse events are
    // needed.
    form->btnDesignClick(form->btnDesign());

    ASSERT_NE(Designer(), nullptr);
    EXPECT_TRUE(Designer()->Active());
    TRPBaseFmt* report = form->Report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(Designer()->Form.data(), report);
    EXPECT_EQ(report->WindowState(), wsMaximized);
    EXPECT_EQ(report->PrintMode, 1);
    EXPECT_EQ(report->WhereCondText, form->Condition) << "the conditions reached it";

    auto* editor = qobject_cast<TfrmRPDesignProp*>(form->DesignEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Owner(), form);
    EXPECT_TRUE(editor->Visible());
    EXPECT_FALSE(editor->IsModal());
    EXPECT_EQ(Designer()->Listeners, QList<TfrmRPDesignProp*> { editor });
    // The text is SelectPart and FromPart joined, with a marker where the where clause belongs.
    // The leading space comes from SelectPart.
    EXPECT_EQ(editor->BaseQuery(), QStringLiteral(" select NAME from DEMO/*where*/"));
    // The host answers NAME, NAME901 and CODE. NAME901 is dropped as a bookkeeping field and the
    // other two are sorted, which leaves CODE, NAME.
    EXPECT_EQ(editor->cboFieldList()->Items()->ToStringList(),
        (QStringList { QStringLiteral("CODE"), QStringLiteral("NAME") }));
    // The field list was asked with a where clause that answers no rows.
    EXPECT_TRUE(Host->Statements().last().contains(QLatin1String("where 1 = 0")))
        << Host->Statements().last().toStdString();

    // Only the report form and the editor take input.
    EXPECT_FALSE(form->Enabled());
    EXPECT_FALSE(other->Enabled());
    EXPECT_FALSE(Host->Enabled());
    EXPECT_TRUE(report->Enabled());
    EXPECT_TRUE(editor->Enabled());

    // The answer has to be set before EndDesign(), because the question is asked inside that call.
    Messages.Answer = IDNO;
    EndDesign();
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("是否儲存修改?") });
    EXPECT_EQ(form->Report(), nullptr);
    EXPECT_EQ(form->DesignEditor(), nullptr);
    // The designer outlives the session, so an editor left in this list would be a dangling
    // pointer.
    EXPECT_TRUE(Designer()->Listeners.isEmpty());
    EXPECT_TRUE(form->Enabled());
    EXPECT_TRUE(other->Enabled());
    EXPECT_TRUE(Host->Enabled());
    delete other;
}

// Yes stores the layout of the designed format, the editor's custom query and added components
// in the format's files; No stores nothing.
TEST_F(RPBaseOptDesignTest, YesStoresTheCustomFormatAndNoLeavesItsFilesAlone)
{
    for (const int answer : { IDYES, IDNO }) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        const QString layout = QStringLiteral("modify/TfmtReportTest_B.dat");
        const QString additions = QStringLiteral("RPTFORMAT/TfmtReportTest_BAddtionInfo.xml");
        // The Yes pass leaves this file behind. Without the removal the No pass would find it and
        // fail for the wrong reason.
        QFile::remove(Root + additions);
        QDir().mkpath(Root + QStringLiteral("RPTFORMAT"));
        // A bare layout with no properties: "Left = 48" can appear in it only by being stored, and
        // in the No pass the bytes can be compared exactly.
        WriteFile(layout, "object RPBaseFmt: TfmtReportTest\r\nend\r\n");
        ToptDesignTest* form = Make();
        form->chkDesign()->SetChecked(true);
        form->RefreshFormatLists();
        form->cboDesign()->SetText(QStringLiteral("B"));
        form->btnDesignClick(form->btnDesign());
        ASSERT_NE(form->Report(), nullptr);

        ChangeLayout(form, 48);
        auto* editor = qobject_cast<TfrmRPDesignProp*>(form->DesignEditor());
        editor->SetCustomQuery(QStringLiteral("select NAME from DEMO /*where*/ order by NAME"));
        Messages.Answer = answer;
        EndDesign();

        const QByteArray stored = ReadFile(layout);
        if (answer == IDYES) {
            EXPECT_TRUE(stored.contains("Left = 48")) << stored.constData();
            EXPECT_TRUE(ReadFile(additions).contains("order by NAME"));
        } else {
            EXPECT_EQ(stored, QByteArray("object RPBaseFmt: TfmtReportTest\r\nend\r\n"));
            EXPECT_FALSE(QFile::exists(Root + additions));
        }
        // Each pass makes its own form and TearDown frees only the one Form still names, so this
        // pass cleans up after itself.
        Form->Free();
        Form = nullptr;
    }
}

TEST_F(RPBaseOptDesignTest, TheNextRunOfAKeptFormatPrintsWithItsLayoutAndRunsItsQuery)
{
    // The custom query contains both "order by NAME" and "from DEMO". This entry goes ahead of the
    // one from SetUp, which answers no rows and would end the preparation.
    Host->SqlAnswers.prepend({ QStringLiteral("order by NAME"), kDemoRows });
    WriteFile(QStringLiteral("modify/TfmtReportTest_B.dat"));
    ToptDesignTest* form = Make();
    form->chkDesign()->SetChecked(true);
    form->RefreshFormatLists();
    form->cboDesign()->SetText(QStringLiteral("B"));
    form->btnDesignClick(form->btnDesign());
    ChangeLayout(form, 48);
    qobject_cast<TfrmRPDesignProp*>(form->DesignEditor())
        ->SetCustomQuery(QStringLiteral("select NAME from DEMO /*where*/ order by NAME"));
    Messages.Answer = IDYES;
    EndDesign();

    form->StopPrint = true;
    ASSERT_TRUE(form->PrepareReport());
    EXPECT_EQ(form->Report()->QuickRep1()->Left(), 48);
    EXPECT_TRUE(
        form->Report()->FinalQuery.startsWith(QLatin1String("select NAME from DEMO  where 1 = 1")))
        << form->Report()->FinalQuery.toStdString();
    EXPECT_TRUE(form->Report()->FinalQuery.endsWith(QLatin1String("order by NAME")));
}

TEST_F(RPBaseOptDesignTest, TheStandardFormatIsStoredAndTheStyleListFilledAgain)
{
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest_A.dat"));
    ToptDesignTest* form = Make();
    form->cboStyleName()->SetText(QStringLiteral("A"));
    ASSERT_FALSE(form->chkDesign()->Checked());
    // A style that appeared after the form filled its list.
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest_Z.dat"));
    // Confirms that the list does not follow the folder by itself, so finding Z after design
    // proves that it was filled again.
    ASSERT_LT(form->cboStyleName()->Items()->IndexOf(QStringLiteral("Z")), 0);

    // The toolbar's design command designs whatever chkDesign says.
    form->ExecuteCommand(form, 19);
    ASSERT_NE(form->Report(), nullptr);
    ChangeLayout(form, 40);
    Messages.Answer = IDYES;
    EndDesign();

    EXPECT_TRUE(ReadFile(QStringLiteral("RPTFORMAT/TfmtReportTest_A.dat")).contains("Left = 40"));
    // The additions file takes the format's name with the suffix joined directly, and it is
    // written here although no custom query was set.
    EXPECT_TRUE(QFile::exists(Root + QStringLiteral("RPTFORMAT/TfmtReportTest_AAddtionInfo.xml")));
    EXPECT_GE(form->cboStyleName()->Items()->IndexOf(QStringLiteral("Z")), 0);
    // Filling the list again must not lose the style the user had chosen.
    EXPECT_EQ(form->cboStyleName()->Text(), QStringLiteral("A"));
}

TEST_F(RPBaseOptDesignTest, NoChosenCustomFormatShowsTheMessageAndDoesNotDesign)
{
    ToptDesignTest* form = Make();
    form->chkDesign()->SetChecked(true);
    form->cboDesign()->SetText(QString());
    form->btnDesignClick(form->btnDesign());
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("請選擇要設計的自訂格式") });
    ASSERT_NE(Designer(), nullptr);
    // The designer was created but never switched on, which tells this case from one where design
    // started and ended at once.
    EXPECT_EQ(Designer()->Switches, 0);
    EXPECT_EQ(form->Report(), nullptr);
    EXPECT_TRUE(Host->Enabled());
    EXPECT_TRUE(form->Enabled());
}

TEST_F(RPBaseOptDesignTest, FailingConditionsEndDesignBeforeItStartsAndAskNothing)
{
    ToptDesignTest* form = Make();
    form->Refuse = true;
    form->ExecuteCommand(form, 19);
    // Exactly one text: the refusal's own message, with no question about storing after it.
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("主旨不可空白") });
    ASSERT_NE(Designer(), nullptr);
    EXPECT_FALSE(Designer()->Active());
    EXPECT_EQ(form->Report(), nullptr);
    EXPECT_EQ(form->DesignEditor(), nullptr);
    EXPECT_TRUE(form->Enabled());
    EXPECT_TRUE(Host->Enabled());
    // With no style chosen the standard file has no suffix, so this is the name a wrong store
    // would have used.
    EXPECT_FALSE(QFile::exists(Root + QStringLiteral("RPTFORMAT/TfmtReportTest.dat")));
}

TEST_F(RPBaseOptDesignTest, AFormFreedWhileDesigningGivesTheOtherWindowsBackAndAsksNothing)
{
    ToptDesignTest* form = Make();
    form->ExecuteCommand(form, 19);
    ASSERT_TRUE(Designer()->Active());
    ASSERT_FALSE(Host->Enabled());
    // Deletes the form without EndDesign(), so the clean-up has to come from its destruction. Form
    // is a QPointer and becomes null, which keeps TearDown from freeing it again.
    delete form;
    EXPECT_TRUE(Host->Enabled());
    EXPECT_TRUE(ShownTexts().isEmpty());
    EXPECT_FALSE(QFile::exists(Root + QStringLiteral("RPTFORMAT/TfmtReportTest.dat")));
}

TEST_F(RPBaseOptDesignTest, WithoutADesignerTheCommandDoesNothing)
{
    // Takes back the factory from SetUp before the form is made, so no designer can be created for
    // it.
    SetLayoutDesignerFactory(nullptr);
    ToptDesignTest* form = Make();
    form->ExecuteCommand(form, 19);
    EXPECT_EQ(form->Report(), nullptr);
    EXPECT_EQ(form->LVDesign(), nullptr);
    EXPECT_TRUE(Host->Enabled());
}

}

#include "RPBaseOptDesignTest.moc"
