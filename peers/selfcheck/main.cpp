// Platform self-check: builds a small component tree, reads it back by name and prints it.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"

#include <QCoreApplication>
#include <cstdio>

// Exercises the component classes without a window. The classes must be registered before one is
// created by name; the child then gets its name and tag through TypInfo instead of its own
// setters. The exit code is 0 when the lookup finds the child, otherwise 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegisterClassesModule();
    TComponent* form = TClassRegistry::Create(TClassRegistry::GetClass(QStringLiteral("TComponent")), nullptr);
    form->SetName(QStringLiteral("optBfax07"));
    auto* child = new TComponent(form);
    TypInfo::SetStrProp(child, QStringLiteral("Name"), QStringLiteral("btnFax"));
    TypInfo::SetOrdProp(child, QStringLiteral("Tag"), 2);
    for (TComponent* c : form->ComponentList())
        std::printf("%s.%s: %s Tag=%lld\n", qPrintable(form->Name()), qPrintable(c->Name()),
                    qPrintable(c->ClassName()), TypInfo::GetOrdProp(c, QStringLiteral("Tag")));
    // Asks in capitals for "btnFax", so the check passes only if names are compared without regard
    // to case.
    const bool ok = form->FindComponent(QStringLiteral("BTNFAX")) == child;
    delete form;
    std::printf("self-check %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
