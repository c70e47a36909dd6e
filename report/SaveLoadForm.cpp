// The layout file store: the kept-property table, layout files and addition files. Layer: report.
#include "report/SaveLoadForm.h"

#include "host/LibCommon.h"
#include "host/LibWTS.h"
#include "host/LibXML.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/TWinControl.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printables/TQRShape.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TMemIniFile.h"

#include <QFile>
#include <QSaveFile>
#include <memory>

namespace SaveLoadForm {

namespace {

    // Holds the one table slot as a function-local static and hands it out by reference, so
    // CreateKeptProperties can fill it and FreeKeptProperties can empty it. A null pointer means
    // the table is not built yet.
    std::unique_ptr<TMemIniFile>& KeptTable()
    {
        static std::unique_ptr<TMemIniFile> table;
        return table;
    }

    const QString CrLf = QStringLiteral("\r\n");

    // The document every addition file starts from.
    const QString AdditionTemplate = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"Big5\" ?><AddtionInfo>   <AdddtionComp></AdddtionComp>   "
        "<AddtionSQL></AddtionSQL></AddtionInfo>");

    // Compares the whole word, so a property line starting "EndColor" is not taken for "end".
    bool IsWord(const QString& word, QLatin1StringView keyword)
    {
        return word.compare(keyword, Qt::CaseInsensitive) == 0;
    }

    // Each of these three words opens a block that an "end" line closes. CheckLayoutLines counts
    // depth by them, so a header word not listed here would make a removed block stop at the wrong
    // "end".
    bool IsHeaderWord(const QString& word)
    {
        return IsWord(word, QLatin1StringView("object"))
            || IsWord(word, QLatin1StringView("inherited"))
            || IsWord(word, QLatin1StringView("inline"));
    }

    // The first word of the trimmed line.
    QString FirstWord(const QString& line)
    {
        // CutToken shortens the string it is given, so it works on a copy.
        QString rest = line.trimmed();
        return CutToken(rest, QStringLiteral(" "));
    }

    // The line without the blanks and control characters at its end.
    QString TrimRight(const QString& line)
    {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).unicode() <= u' ')
            --end;
        return line.left(end);
    }

    // A blank line answers false; the empty check must come first because back() needs at least
    // one character.
    bool EndsWith(const QString& line, QChar c)
    {
        const QString t = TrimRight(line);
        return !t.isEmpty() && t.back() == c;
    }

    // The value part of a property line ("Lines.Strings = (" gives "(").
    QString ValueOf(const QString& line)
    {
        // Cuts at the first "=", so "Caption = 'a=b'" gives "'a=b'". A line without "=" gives an
        // empty value, which ValueEnd treats as a value on one line.
        const qsizetype eq = line.indexOf(u'=');
        return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    }

    // The index of the last line of a value that spans lines, opened on line start by "(" or "{"
    // (up to the first following line that ends with the closing mark) or by "<" (a collection,
    // whose items may hold collections of their own). start itself when the value is on one line.
    qsizetype ValueEnd(const QStringList& lines, qsizetype start)
    {
        // The mark must be the whole value. "Caption = '('" gives "'('" with its quotes and stays
        // a one-line value.
        const QString value = ValueOf(lines.at(start));
        if (value == u"(" || value == u"{") {
            const QChar close = value == u"(" ? u')' : u'}';
            // A quoted line such as 'a)' ends with the quote mark, so it does not close the list
            // early.
            for (qsizetype i = start + 1; i < lines.size(); ++i)
                if (EndsWith(lines.at(i), close))
                    return i;
            // A value that is not closed runs to the last line, so the index returned stays inside
            // the list and the caller's loop ends.
            return lines.size() - 1;
        }
        if (value == u"<") {
            // Counts open collections. "Columns = <" starts at 1, an inner "Items = <" makes 2,
            // its "end>" goes back to 1, and the outer "end>" reaches 0 and is the answer. An
            // empty collection, "Items = <>", opens and closes on its own line and must not lower
            // the depth.
            int depth = 1;
            for (qsizetype i = start + 1; i < lines.size(); ++i) {
                const QString t = lines.at(i).trimmed();
                const QString inner = ValueOf(t);
                if (t.contains(u'=') && inner == u"<")
                    ++depth;
                else if (t.endsWith(u'>') && !(t.contains(u'=') && inner == u"<>"))
                    --depth;
                if (depth == 0)
                    return i;
            }
            return lines.size() - 1;
        }
        return start;
    }

    QStringList SplitLines(const QString& text)
    {
        QString t = text;
        // CR LF is folded first; if single CRs went first, each CR LF would become two line
        // breaks. Text with mixed line ends splits correctly too.
        t.replace(CrLf, QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        QStringList lines = t.split(u'\n');
        // Drops the one empty piece after a final line break: "a\r\nb\r\n" gives two lines, not
        // three. Blank lines inside the text stay, and an empty text gives an empty list.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Reads the file whole and decodes it from Big5 before splitting. Raises EFOpenError when the
    // file cannot be opened, so callers test FileExists first where a missing file is normal.
    QStringList ReadLines(const QString& fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EFOpenError(
                QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
        return SplitLines(Big5::Decode(file.readAll()));
    }

    // Writes the keys with empty values: the lookups ask which keys a section has, not what they
    // hold.
    void AddSection(QStringList& lines, const QString& section, const QStringList& keys)
    {
        lines << u'[' + section + u']';
        for (const QString& key : keys)
            lines << key + u'=';
        lines << QString();
    }

    // A character Big5 lacks is written as an XML character reference, so an addition file keeps
    // every character of a query text or a caption (element names are ASCII identifiers).
    QString ReferToMissingCharacters(const QString& text)
    {
        // The usual case: nothing to replace, so the character loop is skipped.
        if (Big5::CanEncode(text))
            return text;
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A surrogate pair is one character and needs one reference with its full code point:
            // U+1F600 becomes "&#128512;". References to the two halves would not be legal XML
            // characters.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                const QString pair = text.mid(i, 2);
                if (Big5::CanEncode(pair))
                    out += pair;
                else
                    out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
                // Steps over the low half, which is already written with its pair.
                ++i;
                continue;
            }
            if (c.unicode() < 0x80 || Big5::CanEncode(QString(c)))
                out += c;
            else
                out += QStringLiteral("&#%1;").arg(c.unicode());
        }
        return out;
    }

}

// Builds the text from shared lists, so a path added to frame or font is kept for each class that
// uses that list. Section names must match the class names in header lines, and paths must be
// spelled as the component text writes them, nested ones with dots.
QString KeptPropertiesText()
{
    const QStringList box { QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
        QStringLiteral("Height") };
    const QStringList frame { QStringLiteral("Frame.Color"), QStringLiteral("Frame.DrawTop"),
        QStringLiteral("Frame.DrawBottom"), QStringLiteral("Frame.DrawLeft"),
        QStringLiteral("Frame.DrawRight"), QStringLiteral("Frame.Style"),
        QStringLiteral("Frame.Width") };
    const QStringList font { QStringLiteral("Font.Charset"), QStringLiteral("Font.Color"),
        QStringLiteral("Font.Height"), QStringLiteral("Font.Name"), QStringLiteral("Font.Style") };
    // Splits a blank-separated list. Where a list runs over two literals the first must end with a
    // blank, or "Zoom" and "Picture.Data" would join into one unknown path.
    auto words = [](const char* list) {
        return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
    };

    QStringList lines;
    AddSection(lines, QStringLiteral("TQuickRep"),
        box + frame + font
            + words("Page.Orientation Page.PaperSize Page.PaperFormName Page.Values Zoom "
                    "Picture.Data PrintPicture PageStyle"));
    // Shared by the five band classes. Enabled is not in it; TQRStringsBand and TQRSubDetail add
    // it for themselves, so for the other three a changed Enabled is not written to a layout file.
    const QStringList band = box + QStringList { QStringLiteral("Size.Values") } + frame
        + QStringList { QStringLiteral("AlignToBottom"), QStringLiteral("Color") } + font
        + words("ParentFont Transparent");
    AddSection(lines, QStringLiteral("TQRBand"), band);
    AddSection(
        lines, QStringLiteral("TQRStringsBand"), band + QStringList { QStringLiteral("Enabled") });
    AddSection(
        lines, QStringLiteral("TQRSubDetail"), band + QStringList { QStringLiteral("Enabled") });
    AddSection(lines, QStringLiteral("TQRChildBand"), band);
    AddSection(lines, QStringLiteral("TQRGroup"), band);
    const QStringList label = box + words("Enabled Size.Values") + frame
        + words("Alignment AlignToBand AutoSize AutoStretch Caption Color") + font
        + words("FontSize ParentFont Transparent WordWrap");
    AddSection(lines, QStringLiteral("TQRLabel"), label);
    AddSection(lines, QStringLiteral("TQRExpr"), label);
    AddSection(lines, QStringLiteral("TQRSysData"), label);
    // Unlike the label list this one has DataField and Mask but no Caption.
    const QStringList dbText = box + QStringList { QStringLiteral("Enabled") } + frame
        + words("Size.Values Alignment AlignToBand AutoSize AutoStretch Color") + font
        + words("FontSize Mask ParentFont Transparent WordWrap DataField");
    AddSection(lines, QStringLiteral("TQRDBText"), dbText);
    AddSection(lines, QStringLiteral("TQRDBIDText"),
        dbText + QStringList { QStringLiteral("Items.Strings") });
    AddSection(lines, QStringLiteral("TQRMemo"),
        box + QStringList { QStringLiteral("Enabled") } + frame
            + words("Size.Values Alignment AlignToBand AutoSize AutoStretch Color") + font
            + words("FontSize ParentFont Transparent WordWrap Lines.Strings"));
    AddSection(lines, QStringLiteral("TQRBarCode"),
        box + QStringList { QStringLiteral("Enabled") } + frame
            + words("Size.Values FontSize Caption Alignment"));
    // Only place, size and Enabled are kept; a change to another property of a shape is dropped by
    // FilterLayoutText.
    AddSection(lines, QStringLiteral("TQRShape"), box + words("Enabled Size.Values"));
    // The property editor sets an image's picture: it is kept too, or the next save would
    // drop the user's change silently.
    AddSection(lines, QStringLiteral("TQRImage"), box + words("Enabled Size.Values Picture.Data"));
    return lines.join(u'\n');
}

// A second call leaves the existing table alone, so pointers from KeptProperties stay valid. The
// slot is filled last: if parsing raises, it stays empty and the next call builds again.
void CreateKeptProperties()
{
    if (KeptTable())
        return;
    auto table = std::make_unique<TMemIniFile>(QString());
    table->SetText(KeptPropertiesText());
    KeptTable() = std::move(table);
}

// Pointers handed out by KeptProperties are dead after this. A later lookup would build a new
// table.
void FreeKeptProperties() { KeptTable().reset(); }

const TMemIniFile* KeptProperties()
{
    if (!KeptTable())
        CreateKeptProperties();
    return KeptTable().get();
}

// Scans the section's keys without regard to case. A class that has no section keeps nothing, so
// the answer is false.
bool IsKeptProperty(const QString& className, const QString& path)
{
    const QStringList keys = KeptProperties()->ReadSection(className);
    for (const QString& key : keys)
        if (key.compare(path, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One pass over the text, with keys holding the section of the last header seen. It is not set
// back when a nested block ends, so the result relies on a block's own property lines standing
// before its nested blocks, as component text writes them.
void FilterLayoutText(const QStringList& source, QStringList& target, const QString& formSection)
{
    if (source.isEmpty())
        return;
    // The root header keeps its name and class and changes only its first word: "object Form1:
    // TForm1" becomes "inherited Form1: TForm1".
    QString rest = source.first().trimmed();
    CutToken(rest, QStringLiteral(" "));
    target.append(QStringLiteral("inherited ") + rest);
    QStringList keys = KeptProperties()->ReadSection(formSection);
    // Captures keys by reference, so assigning a new section at a header changes what the
    // following lines are tested against.
    auto kept = [&keys](const QString& path) {
        for (const QString& key : keys)
            if (key.compare(path, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };

    for (qsizetype i = 1; i < source.size(); ++i) {
        const QString& line = source.at(i);
        qsizetype indent = 0;
        while (indent < line.size() && line.at(indent).unicode() <= u' ')
            ++indent;
        const QString blanks(indent, u' ');
        QString remainder = line.mid(indent);
        const QString word = CutToken(remainder, QStringLiteral(" "));
        if (IsHeaderWord(word)) {
            target.append(blanks + QStringLiteral("inherited ") + remainder);
            // From "QRLabel1: TQRLabel [2]" the cut at ":" and the trim leave "TQRLabel [2]", and
            // the cut at the blank leaves "TQRLabel", the section to read.
            QString className = remainder;
            CutToken(className, QStringLiteral(":"));
            className = className.trimmed();
            // "[n]" after the class name is a child position, not part of the name.
            const qsizetype bracket = className.indexOf(u' ');
            if (bracket >= 0)
                className = className.left(bracket);
            keys = KeptProperties()->ReadSection(className);
            continue;
        }
        // Written for each block, also one that lost all its properties, because its header was
        // written too. CheckLayoutLines needs headers and ends to balance.
        if (IsWord(word, QLatin1StringView("end"))) {
            target.append(blanks + QStringLiteral("end"));
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        const QString path = eq < 0 ? line.trimmed() : line.left(eq).trimmed();
        // Found for dropped lines as well as kept ones: the jump to last below passes over the
        // inner lines of a dropped value.
        const qsizetype last = ValueEnd(source, i);
        if (kept(path)) {
            for (qsizetype j = i; j <= last; ++j)
                target.append(source.at(j));
        }
        i = last;
    }
}

// Walks the lines once, stepping into blocks the form owns and cutting out the others. A false
// answer can come only at the root header, before anything is removed, so lines is then unchanged.
// An empty list, or one without an "inherited" line, answers true.
bool CheckLayoutLines(TComponent* form, QStringList& lines, QStringList* removedBlocks)
{
    bool rootSeen = false;
    qsizetype i = 0;
    // Stops before the last line, which is the root's own "end". The size is signed, so an empty
    // list gives -1 and the loop does not run.
    while (i < lines.size() - 1) {
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty()) {
            ++i;
            continue;
        }
        QString rest = trimmed;
        const QString word = CutToken(rest, QStringLiteral(" "));
        if (!IsWord(word, QLatin1StringView("inherited"))) {
            ++i;
            continue;
        }
        const QString name = rest.section(u':', 0, 0).trimmed();
        if (!rootSeen) {
            rootSeen = true;
            if (name.compare(form->Name(), Qt::CaseInsensitive) != 0)
                return false;
            ++i;
            continue;
        }
        // A known component's header is passed line by line, so blocks nested in it are checked as
        // well.
        if (form->FindComponent(name)) {
            ++i;
            continue;
        }
        if (removedBlocks)
            removedBlocks->append(trimmed);
        // Removes the block at i: its header makes depth 1, a nested header 2, and the "end" that
        // brings it back to 0 is the last line taken. Nested blocks go too, without an entry of
        // their own in removedBlocks. Each removal moves the next line to i, so i does not
        // advance. A block without its "end" stops before the last line, which keeps the root's
        // "end".
        int depth = 0;
        for (;;) {
            const QString w = FirstWord(lines.at(i));
            if (IsHeaderWord(w))
                ++depth;
            else if (IsWord(w, QLatin1StringView("end")))
                --depth;
            lines.removeAt(i);
            if (depth == 0 || i >= lines.size() - 1)
                break;
        }
    }
    return true;
}

// Works on the name as given and does not look for a per-user copy, unlike LoadFormLayout. The
// file is written only when a block was removed and repair is set.
bool CheckLayoutFile(
    TComponent* form, const QString& fileName, bool repair, QStringList* removedBlocks)
{
    if (!form || !FileExists(fileName))
        return true;
    QStringList lines = ReadLines(fileName);
    QStringList removed;
    if (!CheckLayoutLines(form, lines, &removed))
        return false;
    if (removedBlocks)
        *removedBlocks += removed;
    if (!removed.isEmpty() && repair) {
        // The answer is about the file's content; a repair that cannot be saved is made again
        // the next time.
        try {
            SaveLinesToFile(lines, fileName);
        } catch (const Exception&) {
        }
    }
    return true;
}

void SaveLinesToFile(const QStringList& lines, const QString& fileName)
{
    // Tested first so that a read-only target gets its own message and SaveLinesWithFallback goes
    // on to the per-user name.
    if (FileExists(fileName) && IsReadOnly(fileName))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". The file is read-only").arg(fileName));
    QByteArray bytes;
    // The last line gets CR LF as well; SplitLines drops the empty piece this leaves on reading.
    for (const QString& line : lines)
        bytes += Big5::Encode(line) + "\r\n";
    QSaveFile file(fileName);
    // A short write counts as a failure. The target is replaced only by commit, so leaving before
    // it keeps the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

QString SaveLinesWithFallback(const QStringList& lines, const QString& fileName)
{
    try {
        SaveLinesToFile(lines, fileName);
        return fileName;
    } catch (const Exception&) {
    }
    // Reached after any failure of the first save, not only a read-only file. This second save
    // stands outside the try, so its error goes to the caller.
    const QString fallback = UserFilePath(fileName, false);
    SaveLinesToFile(lines, fallback);
    return fallback;
}

void SaveFormLayout(TComponent* form, const QString& fileName, TComponent* referenceOwner)
{
    if (!form)
        throw EWriteError(QStringLiteral("No component to write"));
    // The reference is a new form of the same class; comparing against it leaves only what the
    // user changed. It is freed on both paths, also when writing the text raises.
    TComponent* reference = TClassRegistry::Create(form->metaObject(), referenceOwner);
    QString text;
    try {
        text = ::ComponentToText(form, reference, form);
    } catch (...) {
        reference->Free();
        throw;
    }
    reference->Free();
    QStringList filtered;
    // "TForm" has no section in the table, so the form's own properties are dropped and only its
    // components' kept ones remain.
    FilterLayoutText(SplitLines(text), filtered, QStringLiteral("TForm"));
    SaveLinesWithFallback(filtered, fileName);
}

void LoadFormLayout(TComponent* form, const QString& fileName)
{
    if (!form)
        return;
    const QString resolved = UserFilePath(fileName, true);
    if (!FileExists(resolved))
        return;
    QStringList lines = ReadLines(resolved);
    QStringList removed;
    // A layout that names another form is ignored without an error, and its file stays as it is.
    if (!CheckLayoutLines(form, lines, &removed))
        return;
    if (!removed.isEmpty()) {
        try {
            SaveLinesToFile(lines, resolved);
        } catch (const Exception&) {
        }
    }
    // What is applied is the repaired text, also when the repair could not be saved.
    ReadComponentText(lines.join(CrLf) + CrLf, form);
}

QString ComponentToText(TComponent* component)
{
    if (!component)
        return QString();
    // With no reference to compare against, each stored value is written. A component without an
    // owner serves as its own root for names.
    return ::ComponentToText(
        component, nullptr, component->Owner() ? component->Owner() : component);
}

TComponent* TextToComponent(const QString& text, TComponent* lookupRoot)
{
    return ::TextToComponent(text, nullptr, lookupRoot);
}

void SaveAdditionInfo(TStringList* components, const QString& fileName, const QString& queryText)
{
    if (fileName.isEmpty())
        return;
    TXmlDocument document = LoadXmlText(AdditionTemplate);
    pugi::xml_node list = FindNode(*document, QStringLiteral("AddtionInfo\\AdddtionComp"), true);
    // A null list is allowed: the file is then written with the query alone.
    for (int i = 0; components && i < components->Count(); ++i) {
        // Entries whose object is no component or has no name are skipped, since the name becomes
        // the XML element's name.
        auto* component = qobject_cast<TComponent*>(components->Objects(i));
        if (!component || component->Name().isEmpty())
            continue;
        pugi::xml_node element = list.append_child(component->Name().toUtf8().constData());
        // Set before the parent is written, because LoadAdditionInfo reads the component text from
        // the entry's first child.
        element.text().set(SaveLoadForm::ComponentToText(component).toUtf8().constData());
        // The parent of a report control (a band) is named, whether or not the control has a
        // window of its own here: without it the control would come back on no band.
        auto* control = qobject_cast<TControl*>(component);
        if (control && control->Parent())
            WriteNodeValue(element, QStringLiteral("Parent"), control->Parent()->Name());
    }
    // An empty query leaves no SQL element, and LoadAdditionInfo then answers an empty text.
    if (!queryText.isEmpty()) {
        pugi::xml_node sql = FindNode(*document, QStringLiteral("AddtionInfo\\AddtionSQL"), true);
        sql.append_child("SQL").text().set(queryText.toUtf8().constData());
    }
    QString text = XmlText(*document);
    // Adds the encoding when the written declaration lacks it, so a declaration with the version
    // alone gains encoding="Big5" before its "?>" and names the bytes SaveLinesToFile writes.
    if (!text.contains(QStringLiteral("encoding="))) {
        const qsizetype at = text.indexOf(QStringLiteral("?>"));
        if (at >= 0)
            text.insert(at, QStringLiteral(" encoding=\"Big5\" "));
    }
    // The references go into the finished XML text. Put in before serializing, their "&" would be
    // escaped and read back as plain text.
    SaveLinesWithFallback(SplitLines(ReferToMissingCharacters(text)), fileName);
}

void LoadAdditionInfo(
    TComponent* form, TStringList* components, const QString& fileName, QString& queryText)
{
    // Cleared before the early returns, so a caller does not keep an older query when there is no
    // file.
    queryText.clear();
    if (!form)
        return;
    const QString resolved = UserFilePath(fileName, true);
    if (fileName.isEmpty() || !FileExists(resolved))
        return;
    RegisterAddableClasses();
    // The destructor takes the classes out again on each way out, including the rethrow below. It
    // stands after the early returns, so it runs only when they were registered.
    struct Unregister {
        ~Unregister() { UnregisterAddableClasses(); }
    } unregister;

    TXmlDocument document = LoadXmlFile(resolved);
    pugi::xml_node list = FindNode(*document, QStringLiteral("AddtionInfo\\AdddtionComp"), false);
    for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
        const QString text = QString::fromUtf8(entry.first_child().value());
        TComponent* component = nullptr;
        // An entry that cannot be read is left out, and the loop goes on with the next one.
        try {
            component = SaveLoadForm::TextToComponent(text, form);
        } catch (const Exception&) {
            continue;
        }
        try {
            // Until this succeeds nobody owns the component, so a failure, such as a name already
            // used, deletes it here and ends the load. Afterwards the form owns it.
            form->InsertComponent(component);
        } catch (...) {
            delete component;
            throw;
        }
        const QString parentName = entry.attribute("Parent").empty()
            ? QString()
            : ReadNodeValue(entry, QStringLiteral("Parent"));
        if (!parentName.isEmpty()) {
            // Looks among all the form's components, including those added by earlier entries. A
            // missing parent, or one that cannot hold controls, leaves the component on the form
            // without a parent.
            auto* parent = qobject_cast<TWinControl*>(form->FindComponent(parentName));
            auto* control = qobject_cast<TControl*>(component);
            // An entry that names itself as parent must not become its own container.
            if (parent && control && parent != control)
                control->SetParent(parent);
        }
        if (components)
            components->AddObject(component->Name(), component);
    }

    pugi::xml_node sql = FindNode(*document, QStringLiteral("AddtionInfo\\AddtionSQL"), false);
    // pugixml answers an empty node for the children of a missing one, so a file without the query
    // element needs no test of its own.
    pugi::xml_node first = sql.first_child();
    if (first && QString::fromUtf8(first.name()) == u"SQL")
        queryText = QString::fromUtf8(first.text().get());
}

// Must list the same classes as UnregisterAddableClasses. Registrations are counted, so a class in
// only one of the two would have its count drift with each load.
void RegisterAddableClasses()
{
    RegisterClass<TQRLabel>();
    RegisterClass<TQRDBText>();
    RegisterClass<TQRShape>();
    RegisterClass<TQRMemo>();
}

void UnregisterAddableClasses()
{
    UnRegisterClass<TQRLabel>();
    UnRegisterClass<TQRDBText>();
    UnRegisterClass<TQRShape>();
    UnRegisterClass<TQRMemo>();
}

}
