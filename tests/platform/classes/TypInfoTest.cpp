// Published properties by name: every kind, paths into sub-objects, events.
#include "platform/classes/TypInfo.h"
#include "tests/platform/classes/TestComponents.h"

#include <gtest/gtest.h>

using namespace TypInfo;

// Reads and writes the properties of a test control by name and compares the results with its
// fields. The first tests cover the kind of each property and the conversions between values and
// text. Later ones follow a dotted path into the font, fire an event bound to a form, and list a
// property that a subclass declares again. Names match without regard to case throughout.
TEST(TypInfo, KindsOfPublishedProperties)
{
    TTestControl c;
    // Two rows are less obvious: the bool Checked counts as an enumeration, and Name is not
    // declared by TTestControl but inherited.
    struct Case {
        const char* Name;
        TTypeKind Kind;
    } cases[] = {
        { "Caption", TTypeKind::tkString },
        { "Left", TTypeKind::tkInteger },
        { "Alignment", TTypeKind::tkEnumeration },
        { "Checked", TTypeKind::tkEnumeration },
        { "Style", TTypeKind::tkSet },
        { "Ratio", TTypeKind::tkFloat },
        { "OnClick", TTypeKind::tkMethod },
        { "Font", TTypeKind::tkClass },
        { "Accel", TTypeKind::tkWChar },
        { "Name", TTypeKind::tkString },
    };
    for (const Case& k : cases)
        EXPECT_EQ(GetPropInfo(&c, QString::fromLatin1(k.Name)).Kind, k.Kind) << k.Name;
    // objectName comes from QObject itself and must not show up among the published properties.
    EXPECT_FALSE(IsPublishedProp(&c, QStringLiteral("objectName")));
    EXPECT_FALSE(IsPublishedProp(&c, QString()));
}

TEST(TypInfo, ReadsAndWritesEachKindByName)
{
    TTestControl c;
    SetStrProp(&c, QStringLiteral("caption"), QStringLiteral("整批傳真"));
    EXPECT_EQ(c.FCaption, QStringLiteral("整批傳真"));
    EXPECT_EQ(GetStrProp(&c, QStringLiteral("Caption")), QStringLiteral("整批傳真"));

    SetOrdProp(&c, QStringLiteral("Left"), 73);
    EXPECT_EQ(GetOrdProp(&c, QStringLiteral("LEFT")), 73);

    SetEnumProp(&c, QStringLiteral("Alignment"), QStringLiteral("taCenter"));
    EXPECT_EQ(c.FAlignment, TTestControl::taCenter);
    // The enumeration starts at 0, so taCenter reads as 2, and writing 1 below selects
    // taRightJustify.
    EXPECT_EQ(GetOrdProp(&c, QStringLiteral("Alignment")), 2);
    SetOrdProp(&c, QStringLiteral("Alignment"), 1);
    EXPECT_EQ(GetEnumProp(&c, QStringLiteral("Alignment")), QStringLiteral("taRightJustify"));
    // An unknown value name raises an error and does not fall back to some default.
    EXPECT_THROW(
        SetEnumProp(&c, QStringLiteral("Alignment"), QStringLiteral("taNowhere")), EPropertyError);

    // As an enumeration, a bool takes and gives the texts True and False, with the ordinals 1 and
    // 0.
    SetEnumProp(&c, QStringLiteral("Checked"), QStringLiteral("True"));
    EXPECT_TRUE(c.FChecked);
    EXPECT_EQ(GetOrdProp(&c, QStringLiteral("Checked")), 1);
    SetOrdProp(&c, QStringLiteral("Checked"), 0);
    EXPECT_EQ(GetEnumProp(&c, QStringLiteral("Checked")), QStringLiteral("False"));

    SetSetProp(&c, QStringLiteral("Style"), QStringLiteral("[fsBold, fsUnderline]"));
    // fsBold is 1 and fsUnderline is 4, together 5. The space after the comma is accepted on input
    // but not written on output.
    EXPECT_EQ(GetOrdProp(&c, QStringLiteral("Style")), 5);
    EXPECT_EQ(
        GetSetProp(&c, QStringLiteral("Style"), true), QStringLiteral("[fsBold,fsUnderline]"));
    // The ordinal of a set is its bit mask, so 2 stands for fsItalic.
    SetOrdProp(&c, QStringLiteral("Style"), 2);
    EXPECT_TRUE(c.FStyle.testFlag(TTestControl::fsItalic));

    SetFloatProp(&c, QStringLiteral("Ratio"), 105.833333333333);
    EXPECT_DOUBLE_EQ(GetFloatProp(&c, QStringLiteral("Ratio")), 105.833333333333);

    // The ordinal of a character property is its character code.
    SetOrdProp(&c, QStringLiteral("Accel"), 'F');
    EXPECT_EQ(c.FAccel, QChar(u'F'));
}

TEST(TypInfo, FollowsPathsIntoSubObjects)
{
    TTestControl c;
    SetStrProp(&c, QStringLiteral("Font.Name"), QStringLiteral("細明體"));
    EXPECT_EQ(c.Font()->FName, QStringLiteral("細明體"));
    // Each part of the path ignores case. The value -12 is the height a new TTestFont starts with.
    EXPECT_EQ(GetOrdProp(&c, QStringLiteral("font.height")), -12);
    EXPECT_EQ(GetObjectProp(&c, QStringLiteral("Font")), c.Font());
    EXPECT_FALSE(IsPublishedProp(&c, QStringLiteral("Font.Missing")));
    // A path can go on only through an object, and Caption is a string.
    EXPECT_FALSE(IsPublishedProp(&c, QStringLiteral("Caption.Length")));
    // Asking whether a missing property exists gives false, but reading it raises an error.
    EXPECT_THROW(GetStrProp(&c, QStringLiteral("Font.Missing")), EPropertyError);
}

TEST(TypInfo, EventPropertiesHoldMethodReferences)
{
    TTestControl c;
    // Made on the heap so that the form can be deleted while the control bound to it lives on.
    auto* form = new TTestForm;
    EXPECT_TRUE(GetMethodProp(&c, QStringLiteral("OnClick")).IsEmpty());
    SetMethodProp(&c, QStringLiteral("OnClick"), TMethod(form, "ButtonClick"));
    EXPECT_EQ(GetMethodProp(&c, QStringLiteral("OnClick")).MethodName(), QByteArray("ButtonClick"));
    c.Click();
    EXPECT_EQ(form->Clicks, 1);
    // The handler receives the control that fired the event, not the form it belongs to.
    EXPECT_EQ(form->LastSender, &c);
    // A string property is not an event.
    EXPECT_TRUE(GetMethodProp(&c, QStringLiteral("Caption")).IsEmpty());
    // The handler's object went away: the event reads as empty and firing it does nothing.
    delete form;
    EXPECT_TRUE(GetMethodProp(&c, QStringLiteral("OnClick")).IsEmpty());
    // Click goes through the same reference, which must notice that its object is gone and not
    // call into freed memory.
    EXPECT_NO_THROW(c.Click());
}

namespace {

// A subclass that declares an ancestor's property again, to keep it out of component texts.
class TRedeclaringControl : public TTestControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER FCaption STORED false)
public:
    using TTestControl::TTestControl;
};

}

TEST(TypInfo, ARedeclaredPropertyIsListedOnceAsTheSubclassDeclaresIt)
{
    TRedeclaringControl c;
    int captions = 0;
    // Qt's meta-object lists the ancestor's Caption and the subclass's one separately, so
    // PublishedProperties has to merge the two. isStored tells which declaration it kept, as only
    // the subclass says STORED false.
    for (const QMetaProperty& p : PublishedProperties(&c)) {
        if (qstrcmp(p.name(), "Caption") == 0) {
            ++captions;
            EXPECT_FALSE(p.isStored());
        }
    }
    // Catches a duplicate, and also a list without any Caption, where the check inside the loop
    // would never have run.
    EXPECT_EQ(captions, 1);
}

#include "TypInfoTest.moc"
