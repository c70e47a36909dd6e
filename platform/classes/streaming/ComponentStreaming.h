// Component streaming in one call: components to component text and back, and the form
// descriptions compiled in as resources. Layer: platform/classes.
//
// Texts are QStrings here; a file's bytes go through the *Bytes forms with the file's code page
// (none: Big5). Written texts are ASCII with CR LF line ends (see TComponentTextWriter).
#pragma once

#include "platform/classes/streaming/TComponentTextParser.h"
#include "platform/classes/streaming/TComponentTextWriter.h"
#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"

#include <functional>
#include <optional>

// The component's complete text ("object" header, every value that differs from a fresh instance
// of its class, nested blocks, "end"). With an ancestor: the text of the component as a
// descendant of that reference instance ("inherited" blocks with only the values that differ,
// "object" blocks for the components the reference lacks). Event handlers are written when they
// are methods of lookupRoot, and references by plain name when they are lookupRoot's components
// (else as "Owner.Name"); lookupRoot defaults to the component itself. A component of a form
// written on its own (an addition file's entry) passes the form.
QString ComponentToText(
    TComponent* component, TComponent* ancestor = nullptr, TComponent* lookupRoot = nullptr);
QByteArray ComponentToTextBytes(TComponent* component, TComponent* ancestor = nullptr,
    TComponent* lookupRoot = nullptr, const char* codePage = nullptr);

// Parses the whole text, then reads it as a new component: the header's class from the class
// registry, created with the owner (none: without owner), its values assigned. Event handlers and
// references are looked up on lookupRoot (none: the owner; no owner: the new component). Raises
// EParserError, EClassNotFound or EReadError; nothing is left behind on failure.
TComponent* TextToComponent(
    const QString& text, TComponent* owner = nullptr, TComponent* lookupRoot = nullptr);

// Parses the whole text, then reads it onto an existing root (a layout onto its report form): the
// root block onto the root, "inherited" blocks onto the root's components of those names, "object"
// blocks as new components. A text that does not parse changes nothing.
void ReadComponentText(const QString& text, TComponent* root);
void ReadComponentTextBytes(
    const QByteArray& bytes, TComponent* root, const char* codePage = nullptr);

// Reads a form from the texts of other programs (each a file's bytes, ancestor first, so an
// inherited text reads over its ancestor's): the root is a new instance of the first text's class
// when the registry knows it and it has no form description of its own (made without running its
// set-up: the texts are data here), else of fallbackRoot (a plain form) when given. With skipUnknown, blocks of unknown classes and events
// without a method are skipped and named in skipped. Raises EParserError (with the line),
// EClassNotFound or EReadError; nothing is left behind on failure.
struct TFormTextOptions {
    const char* CodePage = nullptr;
    bool SkipUnknown = true;
    const QMetaObject* FallbackRoot = nullptr;
};
TComponent* ReadFormTexts(const QList<QByteArray>& texts, const TFormTextOptions& options,
    QStringList* skipped = nullptr, QStringList* unresolved = nullptr);

// The resource of a class's form description: ":/dfm/<ClassName>.dfm", or ":/dfm/<file>" when the
// class itself declares Q_CLASSINFO("FormDescription", "<file>") (a unit's own file name).
QString FormDescriptionPath(const QMetaObject* cls);
bool HasFormDescription(const QMetaObject* cls);
// The text of a form description file: UTF-8 when the bytes are UTF-8 (a description kept in the
// source tree), else the code page (Big5).
QString DecodeFormDescription(const QByteArray& bytes);

// Reads one description resource onto an existing instance, as ReadComponentText does.
// Raises EFOpenError when the resource does not exist.
void ReadComponentResource(TComponent* instance, const QString& resourcePath);

// Reads the form descriptions of the component's class and its ancestors onto it: the
// description of the root-most class that has one first (an "object" block), then each
// descendant's ("inherited" blocks), down to its own class; classes without one are skipped.
// All are parsed before anything is assigned; references are resolved and Loaded() is called on
// every component read once, after the last. Answers whether any description was found.
// Forms call it from AfterConstruction, before their creation handler.
bool ReadFormDescriptions(TComponent* form);
// The same with the descriptions taken from elsewhere: the source answers a class's description
// bytes, or nothing when the class has none.
using TFormDescriptionSource = std::function<std::optional<QByteArray>(const QMetaObject* cls)>;
bool ReadFormDescriptions(TComponent* form, const TFormDescriptionSource& source);
