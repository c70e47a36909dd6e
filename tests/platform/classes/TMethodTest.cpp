// Calling event handlers: by-reference results, return values, mismatched signatures.
#include "platform/classes/TMethod.h"
#include "tests/platform/classes/TestComponents.h"

#include <gtest/gtest.h>

// Calls the handlers of TTestForm by name through TMethod. Results come back through a reference
// argument or as a return value, an empty reference is passed over quietly, and arguments that do
// not fit raise an exception before the handler runs.
TEST(TMethod, ReferenceArgumentsCarryTheHandlersAnswer)
{
    TTestForm form;
    TMethod handler(&form, "Answer");
    ASSERT_FALSE(handler.IsEmpty());
    QString answer;
    // Declared as TComponent* because argument types must match the handler's parameters, and
    // Answer takes that type.
    TComponent* sender = &form;
    EXPECT_TRUE(handler(sender, 9, QStringLiteral("120001001"), answer));
    // Answer appends the kind to the packet: 120001001 followed by 9.
    EXPECT_EQ(answer, QStringLiteral("1200010019"));
}

TEST(TMethod, ResultsAndEmptyReferences)
{
    TTestForm form;
    EXPECT_EQ(TMethod(&form, "Describe").Call<QString>(static_cast<TObject*>(&form)),
        QStringLiteral("sender"));
    TMethod none;
    // Calling an empty reference returns false and raises nothing.
    EXPECT_FALSE(none(1));
    EXPECT_TRUE(TMethod(&form, "NoSuchMethod").IsEmpty());
}

TEST(TMethod, MismatchedArgumentsRaiseInsteadOfCalling)
{
    TTestForm form;
    TMethod handler(&form, "Answer");
    QString answer;
    TComponent* sender = &form;
    // No number is converted on the way: a qint64 is refused where the handler takes an int.
    EXPECT_THROW(handler(sender, qint64(9), QStringLiteral("x"), answer), EInvalidCast);
    EXPECT_THROW(handler(sender), EInvalidCast);
    EXPECT_TRUE(answer.isEmpty());
}
