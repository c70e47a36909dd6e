// Events as method references. Layer: platform/classes.
#include "platform/classes/TMethod.h"

// Binds an event to an object's method by name and calls it through the meta-object system. The
// constructor turns the name into a method index, which Method and Dispatch use from then on.
// Dispatch compares the handler's signature with the argument types the event supplies and throws
// before the call if they don't fit, so a mismatched handler never runs.
TMethod::TMethod(QObject* data, const char* methodName)
    : FData(data)
{
    if (!data || !methodName)
        return;
    const QMetaObject* meta = data->metaObject();
    const QByteArray name(methodName);
    // Derived classes have the higher indexes, so searching downwards finds a redeclared handler
    // before the inherited one of the same name.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Signal && m.name() == name) {
            FIndex = i;
            return;
        }
    }
    // An unknown name drops the object too, so no half-bound reference remains.
    FData = nullptr;
}

QMetaMethod TMethod::Method() const
{
    return IsEmpty() ? QMetaMethod() : FData->metaObject()->method(FIndex);
}

QByteArray TMethod::MethodName() const { return IsEmpty() ? QByteArray() : Method().name(); }

namespace {

// The class library's type names that handlers use and the type system does not know.
QMetaType PlatformTypedef(const QByteArray& name)
{
    if (name == "Word")
        return QMetaType::fromType<quint16>();
    if (name == "Byte")
        return QMetaType::fromType<quint8>();
    if (name == "Integer" || name == "TModalResult")
        return QMetaType::fromType<int>();
    if (name == "Cardinal")
        return QMetaType::fromType<quint32>();
    return QMetaType();
}

}

bool TMethod::Dispatch(void** argv, const ArgInfo* infos, int count, QMetaType resultType) const
{
    const QMetaMethod m = Method();
    auto mismatch = [&](const QString& what) {
        throw EInvalidCast(QStringLiteral("Event handler %1 does not fit its call: %2")
                               .arg(QString::fromLatin1(m.methodSignature()), what));
    };
    if (m.parameterCount() != count)
        mismatch(QStringLiteral("%1 arguments given").arg(count));
    for (int i = 0; i < count; ++i) {
        QByteArray actual = m.parameterTypeName(i);
        // Qt normalizes const T& to T, so a trailing & marks a parameter the handler may write to.
        const bool byReference = actual.endsWith('&');
        if (byReference)
            actual.chop(1);
        // Only this direction is refused. A handler taking a plain value may receive a variable,
        // since it merely reads it.
        if (byReference && !infos[i].IsReference)
            mismatch(QStringLiteral("argument %1 must be a variable").arg(i + 1));
        // Names are compared through the type system, so typedefs (quint16, Word) match.
        QMetaType want = byReference ? QMetaType() : m.parameterMetaType(i);
        // By-reference parameters are looked up by their bare name, bool& as bool. An unknown name
        // leaves the type invalid, and the name comparison below decides.
        if (!want.isValid())
            want = QMetaType::fromName(actual);
        if (!want.isValid())
            want = PlatformTypedef(actual);
        if (want.isValid() && want.id() == infos[i].Type.id())
            continue;
        // Handlers may name a type without its namespace (TCloseAction for VclControls::TCloseAction).
        const QByteArray expected = infos[i].Type.name();
        // The added :: demands a whole last name part, so Action does not match
        // VclControls::TCloseAction.
        if (actual == expected || expected.endsWith(QByteArray(QByteArray("::") + actual)))
            continue;
        // A handler may take any QObject ancestor of the pointer it is given (Sender: TObject).
        if (!byReference && infos[i].IsQObjectPointer && want.isValid()
            && (want.flags() & QMetaType::PointerToQObject)) {
            // Pointers by reference are excluded because the handler could write back an object of
            // another class.
            const QMetaObject* base = want.metaObject();
            const QMetaObject* have = infos[i].Type.metaObject();
            if (base && have && have->inherits(base))
                continue;
        }
        mismatch(QStringLiteral("argument %1 is %2")
                     .arg(i + 1)
                     .arg(QString::fromLatin1(infos[i].Type.name())));
    }
    if (resultType.isValid() && m.returnMetaType() != resultType)
        mismatch(QStringLiteral("result type"));
    // When the caller expects no result, a null first slot makes the generated code discard
    // whatever the handler returns.
    if (!resultType.isValid())
        argv[0] = nullptr;
    // FIndex counts inherited methods too, as qt_metacall expects; the handler runs directly, in
    // the caller's thread.
    FData->qt_metacall(QMetaObject::InvokeMetaMethod, FIndex, argv);
    return true;
}
