// TStrings and TStringList. Layer: platform/classes.
#include "platform/classes/TStrings.h"

#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"

#include "platform/rtl/Big5.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

// Keeps lists of lines that may carry an object each, in two layers. TStrings builds name=value
// entries, delimited text, file access and streaming on a few virtual calls such as Count, Get,
// Insert and Delete, while TStringList stores lines and objects in two parallel lists. Bulk
// operations run between BeginUpdate and EndUpdate, whose nested count holds back the change
// events of TStringList until the outermost EndUpdate. A sorted TStringList finds the place of a
// line itself through Find, so Put and Insert raise there and Add remains the way to fill it.
void TStrings::Put(int index, const QString& s)
{
    BeginUpdate();
    QObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
    EndUpdate();
}

QObject* TStrings::GetObject(int index) const
{
    Q_UNUSED(index);
    return nullptr;
}

void TStrings::PutObject(int index, QObject* object)
{
    Q_UNUSED(index);
    Q_UNUSED(object);
}

void TStrings::InsertObject(int index, const QString& s, QObject* object)
{
    Insert(index, s);
    PutObject(index, object);
}

int TStrings::Add(const QString& s)
{
    const int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const QString& s, QObject* object)
{
    // The object goes to the index Add returned, not to the end, because an override of Add may
    // place the line elsewhere.
    const int index = Add(s);
    PutObject(index, object);
    return index;
}

int TStrings::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i).compare(s, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TStrings::Exchange(int a, int b)
{
    BeginUpdate();
    // Line and object of a are saved first, since the next steps overwrite them before b receives
    // them.
    const QString sa = Get(a);
    QObject* oa = GetObject(a);
    Put(a, Get(b));
    PutObject(a, GetObject(b));
    Put(b, sa);
    PutObject(b, oa);
    EndUpdate();
}

void TStrings::Move(int from, int to)
{
    if (from == to)
        return;
    BeginUpdate();
    const QString s = Get(from);
    QObject* o = GetObject(from);
    Delete(from);
    InsertObject(to, s, o);
    EndUpdate();
}

void TStrings::AddStrings(const TStrings* other)
{
    if (!other)
        return;
    BeginUpdate();
    for (int i = 0; i < other->Count(); ++i)
        AddObject(other->Get(i), other->GetObject(i));
    EndUpdate();
}

void TStrings::AddStrings(const QStringList& list)
{
    BeginUpdate();
    for (const QString& s : list)
        Add(s);
    EndUpdate();
}

int TStrings::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString s = Get(i);
        const int p = s.indexOf(FNameValueSeparator);
        // The test for p keeps lines without a separator from matching. For "Size=10" p is 4, so
        // only "Size" is compared.
        if (p >= 0 && QStringView(s).left(p).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(QObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

QString TStrings::Names(int index) const
{
    const QString s = Get(index);
    const int p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString TStrings::ValueFromIndex(int index) const
{
    // Values passes on the -1 of IndexOfName for an unknown name; it ends here as an empty string
    // instead of reaching Get.
    if (index < 0)
        return QString();
    const QString s = Get(index);
    const int p = s.indexOf(FNameValueSeparator);
    // The split is at the first separator, so "A=B=C" has the name "A" and the value "B=C".
    return p >= 0 ? s.mid(p + 1) : QString();
}

QString TStrings::Values(const QString& name) const { return ValueFromIndex(IndexOfName(name)); }

void TStrings::SetValue(const QString& name, const QString& value)
{
    const int i = IndexOfName(name);
    // An empty value removes the first entry of that name, or does nothing when there is none;
    // "Name=" is not stored this way.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    const QString line = name + FNameValueSeparator + value;
    if (i >= 0)
        Put(i, line);
    else
        Add(line);
}

QString TStrings::Text() const
{
    QString text;
    for (int i = 0; i < Count(); ++i) {
        text += Get(i);
        // The last line gets its line end too: "a" and "b" become "a\r\nb\r\n", which SetText
        // reads back as two lines, not three.
        text += QStringLiteral("\r\n");
    }
    return text;
}

void TStrings::SetText(const QString& text)
{
    BeginUpdate();
    Clear();
    int start = 0;
    const int n = int(text.size());
    while (start < n) {
        int end = start;
        while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        Add(text.mid(start, end - start));
        // CR and a following LF are skipped as one break, so "a\r\n\r\nb" gives "a", an empty line
        // and "b". A break at the very end adds no further line, because the loop stops once start
        // reaches n.
        if (end < n && text.at(end) == u'\r')
            ++end;
        if (end < n && text.at(end) == u'\n')
            ++end;
        start = end;
    }
    EndUpdate();
}

QString TStrings::CommaText() const { return DelimitedText(u',', u'"'); }

void TStrings::SetCommaText(const QString& text) { SetDelimitedText(text, u',', u'"'); }

QString TStrings::DelimitedText(QChar delimiter, QChar quote) const
{
    // A single empty line is written as a pair of quotes; as plain empty text it would read back
    // as no lines at all.
    if (Count() == 1 && Get(0).isEmpty())
        return QString(quote) + quote;
    QStringList parts;
    for (int i = 0; i < Count(); ++i) {
        QString s = Get(i);
        bool needsQuote = false;
        for (QChar c : s)
            if (c.unicode() <= u' ' || c == delimiter || c == quote)
                needsQuote = true;
        if (needsQuote) {
            // Inner quotes are doubled before the outer ones are added, otherwise the outer ones
            // would be doubled as well: x"y becomes "x""y".
            s.replace(quote, QString(quote) + quote);
            s = quote + s + quote;
        }
        parts.append(s);
    }
    return parts.join(delimiter);
}

void TStrings::SetDelimitedText(const QString& text, QChar delimiter, QChar quote)
{
    BeginUpdate();
    Clear();
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && text.at(i).unicode() > 0 && text.at(i).unicode() <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == quote) {
            ++i;
            while (i < n) {
                if (text.at(i) == quote) {
                    // Two quotes in a row stand for one quote inside the item; a single one closes
                    // it. An item whose closing quote is absent runs to the end of the text.
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        item += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            // A blank ends an unquoted item just as the delimiter does, so "a b,c" gives three
            // lines.
            while (i < n && text.at(i) != delimiter && text.at(i).unicode() > u' ')
                item += text.at(i++);
        }
        Add(item);
        skipBlanks();
        if (i < n && text.at(i) == delimiter) {
            ++i;
            skipBlanks();
            // A delimiter at the end is followed by one more, empty item: "a," gives "a" and an
            // empty line. In "a,,b" the empty middle item comes from the next round of the loop,
            // which finds the second comma at once.
            if (i >= n)
                Add(QString());
        }
    }
    EndUpdate();
}

QStringList TStrings::ToStringList() const
{
    QStringList list;
    list.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        list.append(Get(i));
    return list;
}

void TStrings::SetStringList(const QStringList& list)
{
    BeginUpdate();
    Clear();
    AddStrings(list);
    EndUpdate();
}

void TStrings::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // The three bytes of the mark are cut off before decoding, so they do not end up in the first
    // line.
    SetText(
        bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : Big5::Decode(bytes));
}

void TStrings::SaveToFile(const QString& fileName) const
{
    const QByteArray bytes = Big5::Encode(Text());
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // open or a short write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

void TStrings::BeginUpdate()
{
    // Calls may nest; only the outermost pair reaches SetUpdateState.
    if (FUpdateCount++ == 0)
        SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    // The first test keeps a surplus call from driving the count below zero. The count is already
    // 0 when SetUpdateState runs, so Changed in TStringList passes its own check and reports the
    // whole batch once.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        SetUpdateState(false);
}

bool TStrings::Equals(const TStrings* other) const
{
    if (!other || other->Count() != Count())
        return false;
    // Lines are compared exactly, with regard to case; attached objects and the separator do not
    // count.
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other->Get(i))
            return false;
    return true;
}

void TStrings::Assign(TPersistent* source)
{
    if (auto* other = qobject_cast<TStrings*>(source)) {
        BeginUpdate();
        Clear();
        // The separator is taken over with the lines, so name lookups split them as they did in
        // the source.
        FNameValueSeparator = other->FNameValueSeparator;
        AddStrings(other);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::AssignTo(TPersistent* dest) { TPersistent::AssignTo(dest); }

TStringList::TStringList(const QStringList& lines, QObject* parent)
    : TStrings(parent)
{
    AddStrings(lines);
}

TStringList::~TStringList()
{
    if (FOwnsObjects)
        for (int i = 0; i < FObjects.size(); ++i)
            FreeObject(i);
}

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= FStrings.size())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void TStringList::FreeObject(int index)
{
    if (FOwnsObjects && FObjects.at(index)) {
        delete FObjects.at(index);
        // The pointer is cleared after the delete so that the slot never refers to a freed object
        // while it is still in the list.
        FObjects[index] = nullptr;
    }
}

QString TStringList::Get(int index) const
{
    CheckIndex(index);
    return FStrings.at(index);
}

void TStringList::Put(int index, const QString& s)
{
    // Replacing a line in place could break the order that the binary search in Find relies on.
    if (FSorted)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(index);
    Changing();
    FStrings[index] = s;
    Changed();
}

QObject* TStringList::GetObject(int index) const
{
    CheckIndex(index);
    return FObjects.at(index);
}

void TStringList::PutObject(int index, QObject* object)
{
    CheckIndex(index);
    Changing();
    FObjects[index] = object;
    Changed();
}

void TStringList::Insert(int index, const QString& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const QString& s, QObject* object)
{
    if (FSorted)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
    // An index equal to the size is allowed and appends. The checks come before Changing, so a
    // refused call neither announces nor alters anything.
    if (index < 0 || index > FStrings.size())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    Changing();
    FStrings.insert(index, s);
    // Both lists take the entry at the same index; every change must keep them equally long, since
    // one index serves both.
    FObjects.insert(index, object);
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    Changing();
    // The object must be freed while the index still refers to it, before the entries are removed.
    FreeObject(index);
    FStrings.removeAt(index);
    FObjects.removeAt(index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list raises no events.
    if (FStrings.isEmpty())
        return;
    Changing();
    if (FOwnsObjects)
        for (int i = 0; i < FObjects.size(); ++i)
            FreeObject(i);
    FStrings.clear();
    FObjects.clear();
    Changed();
}

int TStringList::Add(const QString& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const QString& s, QObject* object)
{
    int index = int(FStrings.size());
    if (FSorted) {
        // Find replaces the default end position with the sorted one. Duplicates are looked at
        // only here, so an unsorted list accepts them whatever FDuplicates says.
        if (Find(s, &index)) {
            // The index of the line already present is returned, and the object passed in is not
            // stored.
            if (FDuplicates == dupIgnore)
                return index;
            if (FDuplicates == dupError)
                throw EStringListError(QStringLiteral("String list does not allow duplicates"));
        }
    }
    Changing();
    FStrings.insert(index, s);
    FObjects.insert(index, object);
    Changed();
    return index;
}

int TStringList::CompareStrings(const QString& a, const QString& b) const
{
    // IndexOf, Find and Sort share this comparison, so the sorted order and the search agree.
    return a.compare(b, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

int TStringList::IndexOf(const QString& s) const
{
    if (FSorted) {
        int index = 0;
        return Find(s, &index) ? index : -1;
    }
    for (int i = 0; i < FStrings.size(); ++i)
        if (CompareStrings(FStrings.at(i), s) == 0)
            return i;
    return -1;
}

void TStringList::Exchange(int a, int b)
{
    CheckIndex(a);
    CheckIndex(b);
    Changing();
    FStrings.swapItemsAt(a, b);
    FObjects.swapItemsAt(a, b);
    Changed();
}

bool TStringList::Find(const QString& s, int* index) const
{
    int lo = 0;
    int hi = int(FStrings.size()) - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(FStrings.at(mid), s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Setting lo to mid ends the loop at the first hit, as hi is already mid - 1. With
                // dupAccept the search goes on to the left for the first equal line: in "b", "b",
                // "b" the hit at 1 is followed by one at 0, and the index is 0 instead of 1.
                if (FDuplicates != dupAccept)
                    lo = mid;
            }
        }
    }
    *index = lo;
    return found;
}

void TStringList::Sort()
{
    CustomSort([](const TStringList* list, int a, int b) {
        return list->CompareStrings(list->FStrings.at(a), list->FStrings.at(b));
    });
}

void TStringList::CustomSort(const std::function<int(const TStringList*, int, int)>& compare)
{
    if (FStrings.size() < 2)
        return;
    Changing();
    QList<int> order(FStrings.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // Positions are sorted rather than the lines, because compare takes indexes into the lists,
    // which therefore stay untouched until the order is known. Entries that compare equal keep
    // their order.
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return compare(this, a, b) < 0; });
    QStringList strings;
    QList<QObject*> objects;
    for (int i : order) {
        strings.append(FStrings.at(i));
        objects.append(FObjects.at(i));
    }
    FStrings = strings;
    FObjects = objects;
    Changed();
}

void TStringList::SetSorted(bool value)
{
    if (FSorted == value)
        return;
    // The lines are put in order before the flag is set, since Find may be used from then on.
    // Turning the flag off leaves the order as it is.
    if (value)
        Sort();
    FSorted = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (FCaseSensitive == value)
        return;
    FCaseSensitive = value;
    // The comparison has changed, so the old order may no longer suit Find.
    if (FSorted)
        Sort();
}

void TStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing()
{
    if (UpdateCount() == 0)
        FOnChanging(static_cast<TObject*>(this));
}

void TStringList::Changed()
{
    if (UpdateCount() == 0)
        FOnChange(static_cast<TObject*>(this));
}

void TStrings::DefineProperties(TFiler* filer)
{
    // Written when the lines differ from the reference's, or, without one, when there are any.
    bool hasData = Count() > 0;
    if (filer->Ancestor()) {
        auto* ancestor = qobject_cast<TStrings*>(filer->Ancestor());
        // An empty list differs from a reference that has lines and is written as an empty list,
        // so that reading it clears the inherited lines.
        hasData = !ancestor || !Equals(ancestor);
    }
    filer->DefineProperty(
        QStringLiteral("Strings"),
        [this](TReader* reader) {
            BeginUpdate();
            try {
                Clear();
                reader->ReadListBegin();
                while (!reader->EndOfList())
                    Add(reader->ReadString());
                reader->ReadListEnd();
            } catch (...) {
                // Without this a read error would leave the update count raised and the list's
                // change events silent from then on.
                EndUpdate();
                throw;
            }
            EndUpdate();
        },
        [this](TWriter* writer) {
            writer->WriteListBegin();
            for (int i = 0; i < Count(); ++i)
                writer->WriteString(Get(i));
            writer->WriteListEnd();
        },
        hasData);
}
