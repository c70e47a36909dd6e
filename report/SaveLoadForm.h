// SaveLoadForm: the layout file store of report forms, the layout file (what differs from a fresh
// report form, by the kept-property table) and the addition file (the components added in
// design, whole, with the format's own query). Layer: report.
//
// The operations are free-standing and live in this namespace, named after the unit, because the
// class library's component streaming has operations of the same names
// (SaveLoadForm::ComponentToText writes a component of a form; ::ComponentToText any component).
// Every file is written whole (to a temporary file beside it, then renamed) as Big5 with CR LF;
// a file that cannot be written, read-only included, is written to the per-user copy instead.
#pragma once

#include <QString>
#include <QStringList>

class TComponent;
class TMemIniFile;
class TStringList;

namespace SaveLoadForm {

// The kept-property table: one section per class, one key per property path. Built from the
// built-in text at the library's start-up (CreateKeptProperties, called by the report module's
// registration; the first use builds it when nobody did) and freed when the library ends.
void CreateKeptProperties();
void FreeKeptProperties();
const TMemIniFile* KeptProperties();
// The built-in text of the table (ini form).
QString KeptPropertiesText();
// Whether the table keeps that path for that class (names compared without regard to case).
bool IsKeptProperty(const QString& className, const QString& path);

// Writes the layout file of a report form: its text as a descendant of a new instance of its
// class (created with referenceOwner, so it loads the addition file as last saved), filtered by
// the table. A failed save goes to the per-user name; a failure there raises.
void SaveFormLayout(TComponent* form, const QString& fileName, TComponent* referenceOwner);
// Applies a layout file (the per-user copy when there is one) to the form: checked and repaired
// first, parsed whole before anything is assigned, then read onto the form's components in file
// order. Raises what the reader raises (the report form swallows it).
void LoadFormLayout(TComponent* form, const QString& fileName);
// Whether the layout file may be applied to the form (no file: yes; a root that names another
// form: no, and the file is left as it is). Blocks of components the form does not own are
// removed; with repair the rest is saved back to the file. removedBlocks, when given, receives
// the header line of each removed block.
bool CheckLayoutFile(
    TComponent* form, const QString& fileName, bool repair, QStringList* removedBlocks = nullptr);
// The same check over lines already read; lines is changed in place.
bool CheckLayoutLines(TComponent* form, QStringList& lines, QStringList* removedBlocks = nullptr);
// Turns a full component text into layout-file text: every header "inherited", only the kept
// property lines (with their continuation lines), the "end" lines. formSection is the table
// section for the root block ("TForm", which has none). A dropped value that spans several lines
// ("(", "{", "<") is skipped whole, so its inner lines never count as headers or ends.
void FilterLayoutText(const QStringList& source, QStringList& target, const QString& formSection);

// The complete text of one component of a form (an "object" block with every stored value and
// its nested blocks); events and references are named from the component's owner.
QString ComponentToText(TComponent* component);
// A new component without owner from its complete text (class from the class registry); events
// and references are looked up on lookupRoot when given. Raises on any fault, leaving nothing.
TComponent* TextToComponent(const QString& text, TComponent* lookupRoot = nullptr);

// Writes the addition file: each listed component whole under its name (with its parent
// control's name), then the query text when not empty. An empty file name writes nothing.
void SaveAdditionInfo(TStringList* components, const QString& fileName, const QString& queryText);
// Creates the components of the addition file (the per-user copy when there is one) on the form,
// under their parents, and lists them in components (not owned by the list). Answers the stored
// query text, empty when none or when there is no file. An entry that does not read is skipped;
// a name the form already has raises the duplicate-name error (entries before it stay).
void LoadAdditionInfo(
    TComponent* form, TStringList* components, const QString& fileName, QString& queryText);

// The four classes design adds (TQRLabel, TQRDBText, TQRShape, TQRMemo), registered while an
// addition file loads. Registrations are counted, so a class registered for good stays so.
void RegisterAddableClasses();
void UnregisterAddableClasses();

// Writes the lines as Big5 with CR LF, whole or not at all. A read-only target is a failure.
// Raises EFCreateError on failure.
void SaveLinesToFile(const QStringList& lines, const QString& fileName);
// Writes the lines to the file, else to its per-user name (folders made); a failure there raises.
// Answers the name written.
QString SaveLinesWithFallback(const QStringList& lines, const QString& fileName);

}
