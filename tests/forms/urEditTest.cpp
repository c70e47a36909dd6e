// The labelled edits: where label and button stand, how they follow the edit, the hot key and
// the dialog event, glyphs by index, the remembered text.
#include "forms/urEdit.h"

#include "forms/edit/GlyphLibrary.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/graphics/TBitmap.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps the senders instead of a bare count, so a test can check how often the event came and
// which object it names.
class TDialogCounter : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    Q_INVOKABLE void EditDialog(TObject* sender) { Senders << sender; }
    QList<TObject*> Senders;
};

// The form owns the edit and frees it, so callers must not delete it; as parent it also gives the
// edit a place to stand.
template <class T> T* OnForm(TForm& form)
{
    auto* edit = new T(&form);
    edit->SetParent(&form);
    return edit;
}

}

TEST(urEdit, ButtonStandsRightOfTheEditAndFollowsIt)
{
    TForm form;
    auto* edit = OnForm<TurButtonEdit>(form);
    edit->SetBounds(100, 20, 120, 21);
    TurSpeedButton* button = edit->Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), QStringLiteral("SubButton"));
    // The button is owned by the edit but is its sibling on the form, so moves, hiding and
    // disabling have to be passed on to it.
    EXPECT_EQ(button->Owner(), edit);
    EXPECT_EQ(button->Parent(), &form);
    // The left edge is 100 + 120 plus a spacing of 0, the width stays 23, and top and height are
    // the edit's.
    EXPECT_EQ(button->BoundsRect(), QRect(220, 20, 23, 21));
    EXPECT_TRUE(button->Flat());

    edit->SetButtonSpacing(4);
    EXPECT_EQ(button->Left(), 224);
    edit->SetBounds(10, 50, 80, 25);
    // The spacing of 4 is kept through the move: 10 + 80 + 4 = 94.
    EXPECT_EQ(button->BoundsRect(), QRect(94, 50, 23, 25));

    edit->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    EXPECT_FALSE(edit->EditLabel()->Visible());
    edit->SetVisible(true);
    edit->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(button->Enabled());
}

TEST(urEdit, LabelStandsLeftOfTheEdit)
{
    // The platform's labelled edit places TurEdit's label; the masked edit places its own.
    TForm form;
    auto* plain = OnForm<TurEdit>(form);
    auto* masked = OnForm<TurMaskEdit>(form);
    for (TControl* label : { static_cast<TControl*>(plain->EditLabel()),
             static_cast<TControl*>(masked->EditLabel()) }) {
        ASSERT_NE(label, nullptr);
        // A fixed 24 x 12 label makes the expected places independent of the font.
        static_cast<TCustomLabel*>(label)->SetAutoSize(false);
        label->SetBounds(0, 0, 24, 12);
    }
    // The bounds are set after the label has its size, since the label's place is worked out from
    // it.
    plain->SetBounds(100, 20, 120, 21);
    masked->SetBounds(100, 20, 120, 21);
    // Left is 100 - 24 - 3 = 73; the top centres the label, 20 + (21 - 12) / 2 = 24 with the half
    // dropped.
    EXPECT_EQ(plain->EditLabel()->BoundsRect().topLeft(), QPoint(73, 24));
    EXPECT_EQ(masked->EditLabel()->BoundsRect().topLeft(), QPoint(73, 24));
    EXPECT_EQ(plain->LabelPosition(), lpLeft);
    EXPECT_EQ(plain->LabelSpacing(), 3);

    // With the spacing of 3, above is 20 - 12 - 3 = 5, below is 20 + 21 + 3 = 44 and right is 100
    // + 120 + 3 = 223. Above and below line up with the edit's left edge.
    const struct {
        TLabelPosition Position;
        QPoint Place;
    } cases[] = {
        { lpAbove, QPoint(100, 5) },
        { lpBelow, QPoint(100, 44) },
        { lpLeft, QPoint(73, 24) },
        { lpRight, QPoint(223, 24) },
    };
    for (const auto& c : cases) {
        masked->SetLabelPosition(c.Position);
        EXPECT_EQ(masked->EditLabel()->BoundsRect().topLeft(), c.Place) << int(c.Position);
    }
    masked->SetLabelSpacing(10);
    // The loop ended on lpRight, so the new spacing gives 220 + 10 = 230.
    EXPECT_EQ(masked->EditLabel()->Left(), 230);
    // The label follows the edit's enabled state and font, keeping its own colour.
    masked->EditLabel()->Font()->SetColor(clRed);
    masked->Font()->SetSize(14);
    EXPECT_EQ(masked->EditLabel()->Font()->Size(), 14);
    EXPECT_EQ(masked->EditLabel()->Font()->Color(), clRed);
    masked->SetEnabled(false);
    EXPECT_FALSE(masked->EditLabel()->Enabled());
    EXPECT_FALSE(masked->EditButton()->Enabled());
}

TEST(urEdit, HotKeyRaisesOnDialogOnceAndNeverWithAShiftPart)
{
    TDialogCounter counter;
    TForm form;
    auto* edit = OnForm<TurButtonEdit>(form);
    form.Show();
    // 113 is the key code of F2 without any shift part.
    EXPECT_EQ(edit->HotKey(), 113);
    // Without a handler F2 does nothing special.
    QTest::keyClick(edit->Handle(), Qt::Key_F2);
    edit->FOnDialog = TMethod(&counter, "EditDialog");
    QTest::keyClick(edit->Handle(), Qt::Key_F2);
    EXPECT_EQ(counter.Senders, QList<TObject*>({ edit }));

    // A hot key with a shift part does not fire: Ctrl+F2 is turned down although it equals the hot
    // key, and plain F2 no longer equals it.
    edit->SetHotKey(ShortCut(VK::F2, TShiftState(ssCtrl)));
    QTest::keyClick(edit->Handle(), Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClick(edit->Handle(), Qt::Key_F2);
    EXPECT_EQ(counter.Senders.size(), 1);

    // A click on the button raises it too.
    edit->Button()->Click();
    // The event names the edit as sender, also when the button was clicked.
    EXPECT_EQ(counter.Senders, QList<TObject*>({ edit, edit }));
}

TEST(urEdit, PlainEditHasNoButton)
{
    TForm form;
    auto* edit = OnForm<TurEdit>(form);
    EXPECT_EQ(edit->Button(), nullptr);
    EXPECT_EQ(edit->ButtonGlyphIndex(), 0);
    edit->SetCaption(QStringLiteral("主旨："));
    EXPECT_EQ(edit->EditLabel()->Caption(), QStringLiteral("主旨："));
    edit->SetLabelColor(clWindowText);
    EXPECT_EQ(edit->LabelColor(), clWindowText);
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_NE(form.Components(i)->Name(), QStringLiteral("SubButton"));
    // Once its label is gone the label properties do nothing.
    edit->EditLabel()->Free();
    // The edit has to notice that its label is gone: reading gives an empty caption and clNone
    // instead of reaching into the freed object.
    EXPECT_EQ(edit->Caption(), QString());
    EXPECT_EQ(edit->LabelColor(), clNone);
    edit->SetCaption(QStringLiteral("x"));
}

TEST(urEdit, GlyphIndexLoadsFromTheLibraryAndKeepsTheOldOneWhenMissing)
{
    ASSERT_TRUE(GlyphLibrary::Load());
    TurButtonEdit edit;
    edit.SetButtonGlyphIndex(27);
    EXPECT_EQ(edit.ButtonGlyphIndex(), 27);
    EXPECT_EQ(edit.Button()->Glyph()->Width(), 16);
    const QImage lookup = edit.Button()->Glyph()->Image();
    // The missing index is remembered, yet the picture of 27 stays on the button; index 0 below,
    // in contrast, clears it.
    edit.SetButtonGlyphIndex(999);
    EXPECT_EQ(edit.ButtonGlyphIndex(), 999);
    EXPECT_EQ(edit.Button()->Glyph()->Image(), lookup);
    edit.SetButtonGlyphIndex(0);
    EXPECT_TRUE(edit.Button()->Glyph()->Empty());
}

TEST(urEdit, TextChangedComparesWithTheRememberedText)
{
    TForm form;
    auto* edit = OnForm<TurButtonEdit>(form);
    auto* other = OnForm<TurEdit>(form);
    other->SetTop(40);
    form.Show();
    // Keyboard focus needs an active window, and the edit takes its remembered text on being
    // entered.
    form.Handle()->activateWindow();
    edit->SetText(QStringLiteral("S01"));
    // Text set by code before the edit is entered does not count as a change.
    EXPECT_FALSE(edit->TextChanged());
    edit->SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(edit->TextChanged());
    // End puts the caret behind S01, so that x is added to the text even if entering the edit
    // selected it.
    QTest::keyClick(edit->Handle(), Qt::Key_End);
    QTest::keyClick(edit->Handle(), 'x');
    EXPECT_EQ(edit->Text(), QStringLiteral("S01x"));
    EXPECT_TRUE(edit->TextChanged());
    // Entering the edit again takes the text as it is then.
    other->SetFocus();
    // Leaving and coming back makes S01x the remembered text, so the same text no longer counts as
    // changed.
    edit->SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(edit->TextChanged());
}

TEST(urEdit, DescriptionsKeepTheEditButNotItsParts)
{
    TClassRegistry::Register<TurButtonEdit>();
    TForm form;
    form.SetName(QStringLiteral("frmTest"));
    auto* edit = OnForm<TurButtonEdit>(form);
    edit->SetName(QStringLiteral("edtSigninID"));
    edit->SetCaption(QStringLiteral("簽核"));
    edit->SetButtonGlyphIndex(27);
    const QString text = ComponentToText(&form);
    EXPECT_TRUE(text.contains(QStringLiteral("object edtSigninID: TurButtonEdit")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ButtonGlyphIndex = 27")));
    // The button comes with the edit, so the description leaves it out; the index in the text is
    // enough to name the picture.
    EXPECT_FALSE(text.contains(QStringLiteral("SubButton")));
    EXPECT_FALSE(text.contains(QStringLiteral("Glyph.Data")));

    // The button on its own does not keep its picture either: its index names it.
    TurSpeedButton button;
    button.SetName(QStringLiteral("btnLookup"));
    button.SetGlyphIndex(27);
    const QString buttonText = ComponentToText(&button);
    EXPECT_TRUE(buttonText.contains(QStringLiteral("GlyphIndex = 27"))) << buttonText.toStdString();
    EXPECT_FALSE(buttonText.contains(QStringLiteral("Glyph.Data")));
}

#include "urEditTest.moc"

TEST(urEdit, LabelsTakeTheEditsFontButKeepTheirColour)
{
    TForm form;
    // These three share the platform's labelled edit as base. The masked edit, which places its
    // own label, has its font checked in LabelStandsLeftOfTheEdit.
    const QList<TCustomLabeledEdit*> edits
        = { OnForm<TurEdit>(form), OnForm<TurButtonEdit>(form), OnForm<TurCustomEdit>(form) };
    for (TCustomLabeledEdit* edit : edits) {
        SCOPED_TRACE(edit->ClassName().toStdString());
        // Set before the edit's font changes, so that copying the whole font, colour included,
        // would be noticed.
        edit->EditLabel()->Font()->SetColor(clRed);
        edit->Font()->SetName(QStringLiteral("Arial"));
        edit->Font()->SetSize(14);
        edit->Font()->SetStyle(TFontStyles(fsBold));
        EXPECT_EQ(edit->EditLabel()->Font()->Name(), QStringLiteral("Arial"));
        EXPECT_EQ(edit->EditLabel()->Font()->Size(), 14);
        EXPECT_EQ(edit->EditLabel()->Font()->Style(), TFontStyles(fsBold));
        EXPECT_EQ(edit->EditLabel()->Font()->Color(), clRed);
    }
}

TEST(urEdit, PublishedEventsAndTheMaskedEditsLeftOutProperties)
{
    struct TCase {
        const QMetaObject* Class;
        bool PlatformEditProperties; // HideSelection, OEMConvert, OnContextPopup
    };
    const QList<TCase> cases = {
        { &TurEdit::staticMetaObject, true },
        { &TurButtonEdit::staticMetaObject, true },
        { &TurCustomEdit::staticMetaObject, true },
        { &TurMaskEdit::staticMetaObject, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Class->className());
        const auto published = [&](const char* name) {
            for (const QMetaProperty& p : TypInfo::PublishedProperties(c.Class))
                if (qstrcmp(p.name(), name) == 0)
                    return true;
            return false;
        };
        EXPECT_TRUE(published("OnStartDock"));
        EXPECT_TRUE(published("OnEndDock"));
        for (const char* name : { "HideSelection", "OEMConvert", "OnContextPopup" }) {
            EXPECT_EQ(published(name), c.PlatformEditProperties) << name;
            // Looking a property up by name has to agree with the published list: one left out
            // cannot be found either.
            EXPECT_EQ(TypInfo::FindProperty(c.Class, QLatin1String(name)).isValid(),
                c.PlatformEditProperties)
                << name;
        }
    }
    // A masked edit's description leaves them out.
    TForm form;
    auto* masked = OnForm<TurMaskEdit>(form);
    masked->SetName(QStringLiteral("edtDate"));
    // Values that differ from the defaults, set through the platform edit's own properties.
    const QMetaObject& edit = TCustomEdit::staticMetaObject;
    // Written through TCustomEdit's own meta-object, as the lookup on the masked edit's class does
    // not find these names. The writes have to succeed, or their absence from the description
    // would prove nothing.
    ASSERT_TRUE(edit.property(edit.indexOfProperty("HideSelection")).write(masked, false));
    ASSERT_TRUE(edit.property(edit.indexOfProperty("OEMConvert")).write(masked, true));
    const QString text = ComponentToText(masked);
    EXPECT_FALSE(text.contains(QStringLiteral("HideSelection"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("OEMConvert")));
}
