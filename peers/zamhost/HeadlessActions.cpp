// The host's headless actions on the plug-in window's controls. Layer: peers/zamhost.
#include "peers/zamhost/HeadlessActions.h"

#include "platform/classes/TypInfo.h"
#include "platform/controls/TControl.h"

namespace {

// Searches depth first, but looks among the owner's own components before descending, so a name
// held directly by the window wins over the same name deeper down. Among nested matches the first
// branch in ComponentList order wins.
TComponent* FindDeep(TComponent* owner, const QString& name)
{
    if (TComponent* direct = owner->FindComponent(name))
        return direct;
    for (TComponent* child : owner->ComponentList())
        if (TComponent* found = FindDeep(child, name))
            return found;
    return nullptr;
}

// The path must be published before its type is asked for. It may be dotted, as with Lines.Text,
// to reach a property of a sub-object.
bool HasKind(QObject* control, const QString& path, TTypeKind kind)
{
    return TypInfo::IsPublishedProp(control, path) && TypInfo::PropIsType(control, path, kind);
}

}

THostAction THeadlessActions::Parse(const QString& action)
{
    THostAction result;
    const QString kind = action.section(u':', 0, 0);
    // Everything after the first colon is kept, so "set:edtTime=08:30" leaves "edtTime=08:30".
    const QString rest = action.section(u':', 1);
    if (kind == QLatin1String("click")) {
        result.Kind = THostAction::Click;
        result.Name = rest;
    } else if (kind == QLatin1String("set") || kind == QLatin1String("check")) {
        result.Kind = kind == QLatin1String("set") ? THostAction::Set : THostAction::Check;
        if (!rest.contains(u'='))
            throw EConvertError(QStringLiteral("Action %1 needs NAME=VALUE").arg(action));
        result.Name = rest.section(u'=', 0, 0);
        // Only the first equals sign separates: "set:edtA=x=y" gives the name edtA and the value
        // "x=y", and "set:edtA=" gives an empty value.
        result.Value = rest.section(u'=', 1);
        // Checked here because Run takes every value other than "1" as unchecked.
        if (result.Kind == THostAction::Check && result.Value != QLatin1String("1")
            && result.Value != QLatin1String("0"))
            throw EConvertError(QStringLiteral("Action %1 needs 1 or 0").arg(action));
    } else {
        throw EConvertError(QStringLiteral("Unknown action %1").arg(action));
    }
    if (result.Name.isEmpty())
        throw EConvertError(QStringLiteral("Action %1 names no control").arg(action));
    return result;
}

// One malformed action raises out of the loop, so the caller gets either the whole list in its
// order or nothing.
QList<THostAction> THeadlessActions::Parse(const QStringList& actions)
{
    QList<THostAction> result;
    for (const QString& a : actions)
        result.append(Parse(a));
    return result;
}

TComponent* THeadlessActions::FindControl(TComponent* window, const QString& name)
{
    if (!window)
        return nullptr;
    // Each step is looked up only among the direct components of the one before, without the deep
    // search plain names get. A missing step leaves current null for the rest of the path.
    if (name.contains(u'.')) {
        TComponent* current = window;
        for (const QString& step : name.split(u'.')) {
            current = current ? current->FindComponent(step) : nullptr;
        }
        return current;
    }
    return FindDeep(window, name);
}

void THeadlessActions::Run(TComponent* window, const THostAction& action)
{
    TComponent* control = FindControl(window, action.Name);
    if (!control)
        throw EComponentError(QStringLiteral("The window has no control %1").arg(action.Name));
    switch (action.Kind) {
    case THostAction::Set:
        // The order decides when a control publishes several of these: one with both Text and
        // ItemIndex gets its Text set.
        if (HasKind(control, QStringLiteral("Text"), TTypeKind::tkString))
            TypInfo::SetStrProp(control, QStringLiteral("Text"), action.Value);
        else if (HasKind(control, QStringLiteral("Lines.Text"), TTypeKind::tkString))
            TypInfo::SetStrProp(control, QStringLiteral("Lines.Text"), action.Value);
        else if (HasKind(control, QStringLiteral("Caption"), TTypeKind::tkString))
            TypInfo::SetStrProp(control, QStringLiteral("Caption"), action.Value);
        else if (HasKind(control, QStringLiteral("ItemIndex"), TTypeKind::tkInteger))
            TypInfo::SetOrdProp(control, QStringLiteral("ItemIndex"), action.Value.toInt());
        else
            throw EComponentError(QStringLiteral("%1 has no text to set").arg(action.Name));
        return;
    case THostAction::Check:
        if (!TypInfo::IsPublishedProp(control, QStringLiteral("Checked")))
            throw EComponentError(QStringLiteral("%1 has no Checked").arg(action.Name));
        TypInfo::SetOrdProp(
            control, QStringLiteral("Checked"), action.Value == QLatin1String("1") ? 1 : 0);
        return;
    case THostAction::Click:
        // Controls are clicked through their own method. Other components need an invokable Click
        // without parameters, and failing that their OnClick handler is called directly with the
        // component as sender.
        if (auto* c = qobject_cast<TControl*>(control)) {
            c->Click();
            return;
        }
        if (control->metaObject()->indexOfMethod("Click()") >= 0) {
            QMetaObject::invokeMethod(control, "Click");
            return;
        }
        if (HasKind(control, QStringLiteral("OnClick"), TTypeKind::tkMethod)) {
            TypInfo::GetMethodProp(control, QStringLiteral("OnClick"))(
                static_cast<TObject*>(control));
            return;
        }
        throw EComponentError(QStringLiteral("%1 cannot be clicked").arg(action.Name));
    }
}

bool THeadlessActions::IsForWindow(const THostAction& action, const TComponent* window)
{
    if (!window)
        return false;
    const qsizetype dot = action.Name.indexOf(u'.');
    // A step is needed on both sides of the first dot, so "btnPrint", ".btnPrint" and
    // "TRPDataView." are all refused.
    if (dot <= 0 || dot == action.Name.size() - 1)
        return false;
    const QStringView step = QStringView(action.Name).left(dot);
    return step == window->ClassName() || (!window->Name().isEmpty() && step == window->Name());
}

// Expects a name that IsForWindow accepted: "TRPDataView.tobReport.btnPrint" becomes
// "tobReport.btnPrint", while a name without a dot would become empty. Kind and Value are carried
// over unchanged.
THostAction THeadlessActions::InWindow(const THostAction& action)
{
    THostAction inner = action;
    inner.Name = action.Name.section(u'.', 1);
    return inner;
}
