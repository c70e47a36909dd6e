// What a script does to the plug-in window in the host's headless mode: --do actions run in order
// once the window is shown, on its controls found by name. Layer: peers/zamhost.
//   set:NAME=TEXT    the control's text (Text, else Lines.Text, else Caption, else ItemIndex)
//   check:NAME=1|0   the control's Checked
//   click:NAME       the control's Click (its OnClick without one)
// A NAME may be a path through owned components ("tobReport.btnPrint"); a plain name is also
// looked for among the components of the window's components. A NAME whose first step is the
// class or the name of a modal window that an earlier action opened ("TRPDataView.btnPrint")
// acts on that window, inside its own loop, before the host closes it.
#pragma once

#include "platform/classes/TComponent.h"

#include <QList>
#include <QString>
#include <QStringList>

struct THostAction {
    enum TKind { Set, Check, Click };
    TKind Kind = Click;
    QString Name;
    QString Value;
};

class THeadlessActions {
public:
    // Raises EConvertError for an action that is not one of the three forms.
    static THostAction Parse(const QString& action);
    static QList<THostAction> Parse(const QStringList& actions);
    // The window's component of that name or path; none when absent.
    static TComponent* FindControl(TComponent* window, const QString& name);
    // Runs the action; raises EComponentError when the control is missing or lacks the property.
    static void Run(TComponent* window, const THostAction& action);
    // Whether the action is for the window: its NAME has a further step after one that is the
    // window's class name or its own name.
    static bool IsForWindow(const THostAction& action, const TComponent* window);
    // The action as it runs on that window: the window's step taken off its NAME.
    static THostAction InWindow(const THostAction& action);
};
