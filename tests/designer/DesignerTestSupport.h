// A report form in design for the designer tests: a form holding a report with a title band and
// three labels on it, the designer active on it, mouse and key events sent as a user's would be.
#pragma once

#include "designer/DesignerModule.h"
#include "designer/LVDesigner.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

// Keeps each message code and, at the same index, the size of the selection that came with it, so
// a test that compares both lists must clear both first.
struct TMessageLog : IDesignListener {
    QList<int> Messages;
    QList<int> SelectionSizes;
    void DesignMessage(TDesignMessage& m) override
    {
        Messages.append(m.Msg);
        // WParam is read as a pointer to a list of controls, so a broadcaster must pass that type
        // or null. Null is logged as -1, which keeps "no list" apart from an empty selection,
        // logged as 0.
        SelectionSizes.append(
            m.WParam ? int(static_cast<const QList<TControl*>*>(m.WParam)->size()) : -1);
    }
    int Count(int msg) const { return int(Messages.count(msg)); }
};

// Form owns the report, the labels and the designer, so deleting it frees them all. Tests may
// delete a label earlier, but must not use its field afterwards.
struct TDesignFixture {
    TForm* Form;
    TQuickRep* Report;
    TQRBand* Band;
    TQRLabel* A;
    TQRLabel* B;
    TQRLabel* C;
    TLVDesigner* Designer;
    TMessageLog Log;

    TQRLabel* Label(int left, int top, int width, int height, const QString& caption)
    {
        auto* l = new TQRLabel(Form);
        l->SetParent(Band);
        // Automatic sizing goes off before the caption is set, so the text cannot alter the width
        // and height the tests calculate with.
        l->SetAutoSize(false);
        l->SetCaption(caption);
        l->SetBounds(left, top, width, height);
        return l;
    }

    TDesignFixture()
    {
        RegisterControlsModule();
        RegisterReportModule();
        RegisterDesignerModule();
        Form = new TForm(nullptr);
        Form->SetName(QStringLiteral("DesignedForm"));
        Form->SetClientWidth(900);
        Form->SetClientHeight(700);
        Report = new TQuickRep(Form);
        Report->SetParent(Form);
        Report->SetBounds(40, 40, 800, 600);
        Band = Report->CreateBand(QuickRpt::rbTitle);
        Band->Size()->SetHeightValue(300);
        // Left and top count from the band. A starts at 17, one past a multiple of the 8 grid,
        // which shows whether a drag snaps the distance or the position. A and B share a row; C
        // lies lower, out of reach of a band drawn along that row.
        A = Label(17, 8, 40, 16, QStringLiteral("甲"));
        B = Label(80, 8, 40, 16, QStringLiteral("乙"));
        C = Label(160, 40, 40, 16, QStringLiteral("丙"));
        Designer = new TLVDesigner(Form);
        Form->Show();
        AddDesignListener(&Log);
        Designer->SetActive(true);
        QApplication::processEvents();
    }
    ~TDesignFixture()
    {
        // The log leaves the listeners before the form goes, so nothing broadcast during the
        // teardown reaches it and no pointer to it outlives the fixture.
        RemoveDesignListener(&Log);
        delete Form;
    }
    TLVFormDesigner* D() const { return Designer->FormDesigner(); }

    static void Mouse(QWidget* w, QEvent::Type type, QPoint pos,
        Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const Qt::MouseButtons buttons
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        // A move names no button of its own but reports the left one as held, which is how Qt
        // describes a drag. sendEvent delivers at once, so a test can check the result on the next
        // line.
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)),
            type == QEvent::MouseMove ? Qt::NoButton : button, buttons, mods);
        QApplication::sendEvent(w, &e);
    }
    static void Press(TControl* c, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Mouse(c->Widget(), QEvent::MouseButtonPress, pos, Qt::LeftButton, mods);
    }
    static void Move(TControl* c, QPoint pos) { Mouse(c->Widget(), QEvent::MouseMove, pos); }
    static void Release(TControl* c, QPoint pos)
    {
        Mouse(c->Widget(), QEvent::MouseButtonRelease, pos);
    }
    static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &e);
    }
};
