// Forms open where their Position puts them; a form maximised before it shows opens modal; a
// window shown while a modal form runs takes the user's clicks.
#include "platform/controls/TCustomForm.h"

#include "platform/controls/TApplication.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The position that centres the form's outer size in the area, in whole pixels: an area from x = 0
// with width 800 and a form 160 wide give (800 - 160) / 2 = 320. It does not clamp, so a form
// larger than the area gets a point outside it.
QPoint CentreOf(const QRect& area, const TCustomForm& form)
{
    return QPoint(area.left() + (area.width() - form.Width()) / 2,
        area.top() + (area.height() - form.Height()) / 2);
}

}

TEST(TCustomForm, ShowingPutsTheWindowWhereItsPositionSays)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TForm main;
    main.SetBounds(20, 30, 300, 200);
    main.Show();
    // Taken after Show, when the window exists; the expected centres are measured against the
    // frame, not against the bounds set above.
    const QRect mainFrame = main.Widget()->frameGeometry();
    Application()->SetMainForm(&main);

    TForm owner;
    owner.SetBounds(200, 150, 400, 300);
    owner.Show();
    const QRect ownerFrame = owner.Widget()->frameGeometry();

    struct TCase {
        const char* Name;
        TPosition Position;
        // Used as it stands for poDesigned only; the other cases leave it empty and are worked out
        // after Show from the form's actual size.
        QPoint Expected;
    };
    const QList<TCase> cases = {
        { "designed", poDesigned, QPoint(5, 7) },
        { "screen centre", poScreenCenter, {} },
        { "desktop centre", poDesktopCenter, {} },
        { "main form centre", poMainFormCenter, {} },
        { "owner form centre", poOwnerFormCenter, {} },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The owner passed here is the form that poOwnerFormCenter centres on. Each case gets a
        // fresh form, so no position carries over from the one before.
        TForm form(&owner);
        form.SetBounds(5, 7, 160, 100);
        form.SetPosition(c.Position);
        form.Show();
        QPoint expected = c.Expected;
        switch (c.Position) {
        case poScreenCenter:
            expected = CentreOf(screen, form);
            break;
        case poDesktopCenter:
            // Spans all screens of the desktop, while the screen centre uses the primary one
            // alone.
            expected = CentreOf(QGuiApplication::primaryScreen()->availableVirtualGeometry(), form);
            break;
        case poMainFormCenter:
            expected = CentreOf(mainFrame, form);
            break;
        case poOwnerFormCenter:
            expected = CentreOf(ownerFrame, form);
            break;
        default:
            break;
        }
        EXPECT_EQ(QPoint(form.Left(), form.Top()), expected);
        EXPECT_EQ(form.Width(), 160);
        form.Close();
    }
    // main is a local, so the application must let go of it before the test ends.
    Application()->SetMainForm(nullptr);
}

TEST(TCustomForm, CentredWindowLargerThanTheScreenKeepsItsCaptionOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TForm form;
    form.SetBounds(0, 0, screen.width() + 400, screen.height() + 300);
    form.SetPosition(poScreenCenter);
    form.Show();
    // Plain centring would put the corner 400 / 2 = 200 to the left of the screen and 300 / 2 =
    // 150 above it, with the caption out of reach. The position is held at the screen's top left
    // corner instead.
    EXPECT_EQ(QPoint(form.Left(), form.Top()), screen.topLeft());
    form.Close();
}

TEST(TCustomForm, FormMaximisedBeforeItShowsOpensModalOverAModalForm)
{
    // A preview window maximises itself when created, then its owner shows it modally over a
    // modal option form: it must be the modal window then, or the option form takes its input.
    TForm optionForm;
    TForm preview;
    preview.Handle();
    preview.SetWindowState(wsMaximized);
    EXPECT_FALSE(preview.Widget()->isVisible());
    EXPECT_EQ(preview.WindowState(), wsMaximized);

    QWidget* modalInside = nullptr;
    bool maximisedInside = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            modalInside = QApplication::activeModalWidget();
            maximisedInside = preview.Widget()->window()->isMaximized();
            preview.Close();
        });
        preview.ShowModal();
        optionForm.Close();
    });
    optionForm.ShowModal();
    EXPECT_EQ(modalInside, preview.Widget()->window());
    EXPECT_TRUE(maximisedInside);
}

TEST(TCustomForm, WindowShownWhileAModalFormRunsTakesTheUsersClicks)
{
    // Design mode shows the report form and the property editor while the option form is modal:
    // as with the class library, where a modal form disables only the windows that were there
    // before it, the windows shown after it take the mouse (the clicks go through the window
    // system's path, where Qt blocks the windows a modal one covers).
    TForm optionForm;
    TForm designed;
    designed.SetBounds(0, 0, 200, 100);
    int presses = 0;
    bool blocked = true;
    struct TPressCounter : QObject {
        int* Count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++*Count;
            return false;
        }
    } counter;
    counter.Count = &presses;
    QTimer::singleShot(0, [&] {
        designed.Show();
        designed.Widget()->installEventFilter(&counter);
        QWindow* window = designed.Widget()->windowHandle();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QApplication::processEvents();
        blocked = presses == 0;
        designed.Close();
        optionForm.Close();
    });
    optionForm.ShowModal();
    EXPECT_FALSE(blocked);
    EXPECT_EQ(presses, 1);
}
