// Events as method references. Layer: platform/classes.
#include "platform/classes/TMethod.h"

TMethod::TMethod(QObject* data, const char* methodName)
    : FData(data)
{
    if (!data || !methodName)
        return;
    const QMetaObject* meta = data->metaObject();
    const QByteArray name(methodName);
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Signal && m.name() == name) {
            FIndex = i;
            return;
        }
    }
    FData = nullptr;
}

QMetaMethod TMethod::Method() const
{
    return IsEmpty() ? QMetaMethod() : FData->metaObject()->method(FIndex);
}

QByteArray TMethod::MethodName() const
{
    return IsEmpty() ? QByteArray() : Method().name();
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
        QByteArray expected = infos[i].Type.name();
        const QByteArray actual = m.parameterTypeName(i);
        if (actual == expected || (infos[i].IsReference && actual == expected + '&'))
            continue;
        // A handler may take any QObject ancestor of the pointer it is given (Sender: TObject).
        if (infos[i].IsQObjectPointer && !infos[i].IsReference) {
            const QMetaType p = m.parameterMetaType(i);
            if (p.isValid() && (p.flags() & QMetaType::PointerToQObject)) {
                const QMetaObject* want = p.metaObject();
                const QMetaObject* have = infos[i].Type.metaObject();
                if (want && have && have->inherits(want))
                    continue;
            }
        }
        mismatch(QStringLiteral("argument %1 is %2").arg(i + 1).arg(QString::fromLatin1(expected)));
    }
    if (resultType.isValid() && m.returnMetaType() != resultType)
        mismatch(QStringLiteral("result type"));
    if (!resultType.isValid())
        argv[0] = nullptr;
    FData->qt_metacall(QMetaObject::InvokeMetaMethod, FIndex, argv);
    return true;
}
