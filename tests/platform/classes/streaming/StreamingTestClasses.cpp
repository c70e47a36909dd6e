// The streaming tests' own components.
#include "tests/platform/classes/streaming/StreamingTestClasses.h"

#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <algorithm>

// Implements the parent links, child lists, defined properties and form descriptions that the
// streaming tests rely on. Parent and owner are separate relations: the parent link decides where
// a control is listed, while the owner decides whether a given root streams it. Loaded calls are
// noted in one log shared by the whole program, which keeps its entries until a test clears it.
// The test classes must be registered before a description can create them by name.
QStringList& LoadedLog()
{
    static QStringList log;
    return log;
}

TStreamControl::TStreamControl(TComponent* owner)
    : TComponent(owner)
    , FFont(new TStreamFont(this))
{
}

TStreamControl::~TStreamControl()
{
    // The children are only detached, not deleted, as their owner frees them. FParent is cleared
    // directly because SetParentControl would change the same list that is being emptied here.
    while (!FControls.isEmpty())
        FControls.takeLast()->FParent = nullptr;
    // Leaves the own parent's list as well, so that no pointer to this control stays behind.
    SetParentControl(nullptr);
}

void TStreamControl::SetParentControl(TStreamControl* parent)
{
    // Without this check, setting the same parent again would move the control to the end of the
    // list and change the order in which it is streamed.
    if (FParent == parent)
        return;
    if (FParent)
        FParent->FControls.removeOne(this);
    FParent = parent;
    if (FParent)
        FParent->FControls.append(this);
}

void TStreamControl::SetParentComponent(TComponent* parent)
{
    // A parent of another type, or null, is ignored. Detaching a control therefore takes
    // SetParentControl(nullptr).
    if (auto* control = qobject_cast<TStreamControl*>(parent))
        SetParentControl(control);
}

void TStreamControl::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    // Children that belong to another owner are left out, as they are not part of what this root
    // streams.
    for (TStreamControl* c : FControls)
        if (c->Owner() == root)
            proc(c);
}

void TStreamControl::Loaded()
{
    LoadedLog().append(Name());
    TComponent::Loaded();
}

void TStreamDataSet::Loaded()
{
    LoadedLog().append(Name());
    TComponent::Loaded();
}

void TStreamShape::DefineProperties(TFiler* filer)
{
    TStreamControl::DefineProperties(filer);
    // Null when there is no ancestor or it is not a shape; the last argument of each definition
    // then asks only whether there is data. With an ancestor the data must differ: values 1, 2
    // against 1, 2 are not written, but an empty list against 1, 2 is.
    auto* ancestor = qobject_cast<TStreamShape*>(filer->Ancestor());
    filer->DefineProperty(
        QStringLiteral("Values"),
        [this](TReader* reader) {
            // Values already set, for instance by an ancestor's description, are replaced and not
            // added to.
            Values.clear();
            reader->ReadListBegin();
            while (!reader->EndOfList())
                Values.append(reader->ReadFloat());
            reader->ReadListEnd();
        },
        [this](TWriter* writer) {
            writer->WriteListBegin();
            for (double v : Values)
                writer->WriteFloat(v);
            writer->WriteListEnd();
        },
        ancestor ? !std::equal(
            Values.begin(), Values.end(), ancestor->Values.begin(), ancestor->Values.end())
                 : !Values.isEmpty());
    filer->DefineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray& data) { Picture = data; },
        [this] { return Picture; }, ancestor ? ancestor->Picture != Picture : !Picture.isEmpty());
}

void TStreamForm::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    // TStreamControl answers true to HasParent even while it has no parent, so this loop yields
    // components such as data sets. Controls follow through the base call, and none is passed
    // twice.
    for (TComponent* c : ComponentList())
        if (!c->HasParent())
            proc(c);
    TStreamControl::GetChildren(proc, root);
}

// The middle and child forms inherit this step, so constructing them reads descriptions in the
// same way.
void TStreamBaseForm::AfterConstruction() { ReadFormDescriptions(this, TestFormDescription); }

std::optional<QByteArray> TestFormDescription(const QMetaObject* cls)
{
    QFile file(TestPaths::Fixture(
        QStringLiteral("streaming/%1.dfm").arg(QString::fromLatin1(cls->className()))));
    // A class without a file gives no value at all, which differs from a description that is
    // empty.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void RegisterStreamTestClasses()
{
    // Registrations are counted, so a second round would raise every count and a single undo would
    // no longer remove a class.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterClass<TStreamControl>();
    RegisterClass<TStreamMemo>();
    RegisterClass<TStreamDataSet>();
    RegisterClass<TStreamDBLabel>();
    RegisterClass<TStreamShape>();
    RegisterClass<TStreamLabeledEdit>();
    RegisterClass<TStreamForm>();
    RegisterClass<TStreamBaseForm>();
    RegisterClass<TStreamMiddleForm>();
    RegisterClass<TStreamChildForm>();
}
