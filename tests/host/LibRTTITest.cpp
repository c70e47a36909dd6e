// LibRTTI: properties by name, of the right kind only, never raising.
#include "host/LibRTTI.h"

#include "tests/host/RttiTestComponent.h"

#include <gtest/gtest.h>

// Reads, writes and looks up a test component's published properties by name. There is one reader
// and one writer for each of three kinds: text, ordinal and event. Names match in any case; an
// unknown name, a property of another kind or a null component gives an empty result or leaves
// things as they were, without raising. The tests set the component's fields and read through the
// helpers, then write through the helpers and check the fields.
TEST(LibRTTI, ReadsOnlyPropertiesOfTheAskedKind)
{
    TRttiTestComponent c;
    c.FCaption = QStringLiteral("客戶");
    c.FTag = 42;
    c.FAlignment = TRttiTestComponent::taCenter;
    c.FReadOnly = true;
    c.FBorderIcons = TRttiTestComponent::TBorderIcons(TRttiTestComponent::biSystemMenu)
        | TRttiTestComponent::biMaximize;
    c.FColor = VclGraphics::TColor(0x00D6DFCC);
    c.FAccel = QChar(u'F');
    // The handler is not called here; the test looks at the binding alone.
    c.FOnClick = TMethod(&c, "Handler");
    struct Case {
        const char* Name;
        QString Text;
        qint64 Ordinal;
        bool IsEvent;
    } cases[] = {
        { "Caption", QStringLiteral("客戶"), 0, false },
        { "caption", QStringLiteral("客戶"), 0, false },
        { "Tag", QString(), 42, false },
        { "TAG", QString(), 42, false },
        { "Alignment", QString(), 2, false },
        { "ReadOnly", QString(), 1, false },
        // A set, a colour (any value, not only the named ones) and a character are ordinals.
        { "BorderIcons", QString(), 5, false },
        { "Color", QString(), 0x00D6DFCC, false },
        { "Accel", QString(), 'F', false },
        { "Ratio", QString(), 0, false },
        { "OnClick", QString(), 0, true },
        { "onclick", QString(), 0, true },
        { "Missing", QString(), 0, false },
        { "", QString(), 0, false },
    };
    // Every row goes through all three readers, so it also checks that the other kinds stay empty:
    // Tag reads as 42, as an empty text and as no event. Ratio is empty in all three although the
    // property exists.
    for (const Case& k : cases) {
        const QString name = QString::fromLatin1(k.Name);
        EXPECT_EQ(GetStringProperty(&c, name), k.Text) << k.Name;
        EXPECT_EQ(GetOrdinalProperty(&c, name), k.Ordinal) << k.Name;
        EXPECT_EQ(!GetMethodProperty(&c, name).IsEmpty(), k.IsEvent) << k.Name;
    }
    EXPECT_EQ(GetMethodProperty(&c, QStringLiteral("OnClick")), c.FOnClick);
    // A null component is accepted and gives the same empty results as a missing property.
    EXPECT_EQ(GetStringProperty(nullptr, QStringLiteral("Caption")), QString());
    EXPECT_EQ(GetOrdinalProperty(nullptr, QStringLiteral("Tag")), 0);
    EXPECT_TRUE(GetMethodProperty(nullptr, QStringLiteral("OnClick")).IsEmpty());
}

TEST(LibRTTI, WritesOnlyExistingPropertiesOfTheRightKind)
{
    TRttiTestComponent c;
    SetStringProperty(&c, QStringLiteral("CAPTION"), QStringLiteral("傳真"));
    SetOrdinalProperty(&c, QStringLiteral("tag"), 7);
    // Enumerations are written by their ordinal: 1 is taRightJustify, as 2 was taCenter in the
    // reading test.
    SetOrdinalProperty(&c, QStringLiteral("Alignment"), 1);
    SetOrdinalProperty(&c, QStringLiteral("ReadOnly"), 1);
    // A set is written as its bit mask: 6 is biMinimize and biMaximize together, compared below.
    SetOrdinalProperty(&c, QStringLiteral("BorderIcons"), 6);
    SetOrdinalProperty(&c, QStringLiteral("Color"), 0x00292F22);
    SetOrdinalProperty(&c, QStringLiteral("Accel"), 'X');
    SetMethodProperty(&c, QStringLiteral("OnClick"), TMethod(&c, "Handler"));
    EXPECT_EQ(c.FCaption, QStringLiteral("傳真"));
    EXPECT_EQ(c.FTag, 7);
    EXPECT_EQ(c.FAlignment, TRttiTestComponent::taRightJustify);
    EXPECT_TRUE(c.FReadOnly);
    EXPECT_EQ(
        c.FBorderIcons.toInt(), TRttiTestComponent::biMinimize | TRttiTestComponent::biMaximize);
    EXPECT_EQ(int(c.FColor), 0x00292F22);
    EXPECT_EQ(c.FAccel, QChar(u'X'));
    EXPECT_FALSE(c.FOnClick.IsEmpty());

    // Wrong kinds, missing names, read-only properties and no component: nothing happens.
    EXPECT_NO_THROW(SetStringProperty(&c, QStringLiteral("Tag"), QStringLiteral("9")));
    EXPECT_NO_THROW(SetOrdinalProperty(&c, QStringLiteral("Caption"), 9));
    EXPECT_NO_THROW(SetStringProperty(&c, QStringLiteral("Hint"), QStringLiteral("x")));
    EXPECT_NO_THROW(SetStringProperty(&c, QStringLiteral("Nothing"), QStringLiteral("x")));
    EXPECT_NO_THROW(SetStringProperty(&c, QString(), QStringLiteral("x")));
    EXPECT_NO_THROW(SetMethodProperty(&c, QStringLiteral("Caption"), TMethod(&c, "Handler")));
    EXPECT_NO_THROW(SetOrdinalProperty(nullptr, QStringLiteral("Tag"), 1));
    // Values from the first half must still be there: the text "9" was not converted into the
    // integer Tag, nor the number 9 into Caption.
    EXPECT_EQ(c.FTag, 7);
    EXPECT_EQ(c.FCaption, QStringLiteral("傳真"));
    // Writing an empty TMethod is a valid write and unbinds the event.
    SetMethodProperty(&c, QStringLiteral("OnClick"), TMethod());
    EXPECT_TRUE(c.FOnClick.IsEmpty());
}

TEST(LibRTTI, HasPropertyOfAnyKind)
{
    TRttiTestComponent c;
    // Kind does not matter here, so Ratio is found although none of the three readers returns its
    // value.
    for (const char* name :
        { "Caption", "hint", "Tag", "Alignment", "ReadOnly", "Ratio", "OnClick", "Name" })
        EXPECT_TRUE(HasProperty(&c, QString::fromLatin1(name))) << name;
    EXPECT_FALSE(HasProperty(&c, QString()));
    // Qt's own objectName is not reported, although every QObject has it; the component's Name is.
    EXPECT_FALSE(HasProperty(&c, QStringLiteral("objectName")));
    EXPECT_FALSE(HasProperty(&c, QStringLiteral("Missing")));
    EXPECT_FALSE(HasProperty(nullptr, QStringLiteral("Caption")));
}
