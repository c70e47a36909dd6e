// The library's export StartPlug: it makes the window class the library names, owned by the
// host's component, and never lets an exception out.
#include "host/bfax07.h"
#include "tests/fixtures/hostlink/StandInPlugForm.h"

#include "platform/controls/TApplication.h"

#include <gtest/gtest.h>

namespace {

class StartPlugTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application()->SetMainForm(nullptr);
        TClassRegistry::Register<TStandInPlugForm>();
        SetPlugFormClass(&TStandInPlugForm::staticMetaObject);
    }
    void TearDown() override
    {
        TStandInPlugForm::FailCreation = false;
        SetPlugFormClass(nullptr);
        TClassRegistry::Unregister<TStandInPlugForm>();
    }
    TForm HostWindow;
};

const unsigned char Param[] = { 6, 'B', 'F', 'A', 'X', '0', '7' };

}

TEST_F(StartPlugTest, CreatesTheWindowWholeWithTheHostsOwner)
{
    TComponent* window = StartPlug(&HostWindow, Param);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ClassName(), QStringLiteral("TStandInPlugForm"));
    EXPECT_EQ(window->Owner(), &HostWindow);
    // Its creation ran: the decoder exists and starts with the blank packet.
    auto* form = static_cast<TStandInPlugForm*>(window);
    ASSERT_NE(form->Decoder(), nullptr);
    EXPECT_EQ(form->Decoder()->PacketText(),
        QStringLiteral("<ZAM><ConnectInfo/><UsrInfo/><CompanyInfo/><PathInfo/></ZAM>"));
    EXPECT_NE(window->FindComponent(QStringLiteral("btnOk")), nullptr);
    delete window;
    EXPECT_EQ(HostWindow.ComponentCount(), 0);
}

TEST_F(StartPlugTest, AnswersNullWithoutAWindowClassOrWhenCreationRaises)
{
    TStandInPlugForm::FailCreation = true;
    EXPECT_EQ(StartPlug(&HostWindow, Param), nullptr);
    EXPECT_EQ(HostWindow.ComponentCount(), 0);
    TStandInPlugForm::FailCreation = false;
    // A class that is not in the registry.
    TClassRegistry::Unregister<TStandInPlugForm>();
    EXPECT_EQ(StartPlug(&HostWindow, nullptr), nullptr);
    SetPlugFormClass(nullptr);
    EXPECT_EQ(StartPlug(&HostWindow, Param), nullptr);
}
