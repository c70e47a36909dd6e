// The context menu's dialog commands run end to end: the modal dialog is answered as a user
// would, and the selection changes by the chosen codes, or not at all.
#include "tests/designer/DesignerTestSupport.h"

#include "designer/AlignF.h"
#include "designer/SizeF.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TEdit.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the answer on the dialog once it is up.
template <class TDialog> void Answer(std::function<void(TDialog*)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* w = QApplication::activeModalWidget();
        auto* dialog = w ? qobject_cast<TDialog*>(ControlOfWidget(w)) : nullptr;
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

}

TEST(DesignerCommands, AlignmentDialogOpensAtNoChangeAndAlignsTheGroupOfTheFirst)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    f.D()->AddToSelection(f.B);
    f.D()->AddToSelection(f.Report); // another group: left out by the command
    int horizontalAtOpening = -1, verticalAtOpening = -1;
    Answer<TAlignmentForm>([&](TAlignmentForm* d) {
        horizontalAtOpening = d->HorizontalAlignment()->ItemIndex();
        verticalAtOpening = d->VerticalAlignment()->ItemIndex();
        d->HorizontalAlignment()->SetItemIndex(3); // right edges
        d->btnOK()->Click();
    });
    f.D()->AlignmentCommand(nullptr);
    EXPECT_EQ(horizontalAtOpening, 0);
    EXPECT_EQ(verticalAtOpening, 0);
    EXPECT_EQ(f.D()->Selection(), QList<TControl*>({ f.A, f.B }));
    EXPECT_EQ(f.B->Left(), f.A->Left() + f.A->Width() - f.B->Width());
    EXPECT_EQ(f.Report->Left(), 40);
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 1);

    // Cancelled: nothing changes.
    f.B->SetLeft(90);
    Answer<TAlignmentForm>([](TAlignmentForm* d) {
        d->HorizontalAlignment()->SetItemIndex(1);
        d->btnCancel()->Click();
    });
    f.D()->AlignmentCommand(nullptr);
    EXPECT_EQ(f.B->Left(), 90);
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 1);
}

TEST(DesignerCommands, SizeDialogWithAWrongNumberShowsTheErrorAndChangesNothing)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    f.D()->AddToSelection(f.C);
    f.C->SetWidth(70);
    QStringList shown;
    Application()->SetMessageHook([&](const QString&, const QString& text, int, int defaultResult) {
        shown.append(text);
        return defaultResult;
    });
    Answer<TSizeForm>([](TSizeForm* d) {
        d->HorizontalSize()->SetItemIndex(3);
        d->SizeWidth()->SetText(QStringLiteral("12a"));
        d->btnOK()->Click();
    });
    f.D()->SizeCommand(nullptr);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(f.A->Width(), 40);
    EXPECT_EQ(f.C->Width(), 70);
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 0);

    // "放至最大" for the width: both get the largest.
    Answer<TSizeForm>([](TSizeForm* d) {
        d->HorizontalSize()->SetItemIndex(2);
        d->btnOK()->Click();
    });
    f.D()->SizeCommand(nullptr);
    Application()->SetMessageHook(nullptr);
    EXPECT_EQ(f.A->Width(), 70);
    EXPECT_EQ(f.C->Width(), 70);
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 1);
}
