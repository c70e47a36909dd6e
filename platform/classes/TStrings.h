// TStrings and TStringList: lists of texts with attached objects and name=value entries.
// Layer: platform/classes.
#pragma once

#include "platform/classes/TPersistent.h"

#include <QStringList>

#include <functional>

class TStrings : public TPersistent {
    Q_OBJECT
    // Not stored: the lines stream as the defined property "Strings".
    Q_PROPERTY(QString Text READ Text WRITE SetText STORED false)
    Q_PROPERTY(QString CommaText READ CommaText WRITE SetCommaText STORED false)
public:
    explicit TStrings(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }

    virtual int Count() const = 0;
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& s);
    virtual QObject* GetObject(int index) const;
    virtual void PutObject(int index, QObject* object);
    virtual void Insert(int index, const QString& s) = 0;
    virtual void InsertObject(int index, const QString& s, QObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int Add(const QString& s);
    virtual int AddObject(const QString& s, QObject* object);
    virtual int IndexOf(const QString& s) const;
    virtual void Exchange(int a, int b);
    void Move(int from, int to);
    void Append(const QString& s) { Add(s); }
    void AddStrings(const TStrings* other);
    void AddStrings(const QStringList& list);
    int IndexOfName(const QString& name) const;
    int IndexOfObject(QObject* object) const;

    QString operator[](int index) const { return Get(index); }
    QString Strings(int index) const { return Get(index); }
    QObject* Objects(int index) const { return GetObject(index); }

    // name=value entries; names compared without regard to case.
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    QString Values(const QString& name) const;
    void SetValue(const QString& name, const QString& value);
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar c) { FNameValueSeparator = c; }

    // The lines joined, each followed by CR LF; setting splits at CR LF, CR or LF.
    virtual QString Text() const;
    virtual void SetText(const QString& text);
    QString CommaText() const;
    void SetCommaText(const QString& text);
    QString DelimitedText(QChar delimiter = u',', QChar quote = u'"') const;
    void SetDelimitedText(const QString& text, QChar delimiter = u',', QChar quote = u'"');
    QStringList ToStringList() const;
    void SetStringList(const QStringList& list);
    // The lines of a Big5 text file (UTF-8 when it starts with a byte-order mark); raises
    // EFOpenError when the file cannot be read.
    void LoadFromFile(const QString& fileName);
    // Writes Text (each line followed by CR LF) as Big5, whole or not at all; raises
    // EFCreateError when the file cannot be written.
    void SaveToFile(const QString& fileName) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    bool Equals(const TStrings* other) const;

    void Assign(TPersistent* source) override;
    // Streams the lines as "Strings", a list of texts ("Lines.Strings = ( ... )").
    void DefineProperties(TFiler* filer) override;

protected:
    virtual void SetUpdateState(bool updating) { Q_UNUSED(updating); }
    void AssignTo(TPersistent* dest) override;

private:
    int FUpdateCount = 0;
    QChar FNameValueSeparator = u'=';
};

class TStringList : public TStrings {
    Q_OBJECT
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(bool CaseSensitive READ CaseSensitive WRITE SetCaseSensitive)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
    Q_PROPERTY(TMethod OnChanging MEMBER FOnChanging)
public:
    enum TDuplicates { dupIgnore, dupAccept, dupError };
    Q_ENUM(TDuplicates)

    explicit TStringList(QObject* parent = nullptr)
        : TStrings(parent)
    {
    }
    TStringList(const QStringList& lines, QObject* parent = nullptr);
    ~TStringList() override;

    int Count() const override { return int(FStrings.size()); }
    QString Get(int index) const override;
    void Put(int index, const QString& s) override;
    QObject* GetObject(int index) const override;
    void PutObject(int index, QObject* object) override;
    void Insert(int index, const QString& s) override;
    void InsertObject(int index, const QString& s, QObject* object) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const QString& s) override;
    int AddObject(const QString& s, QObject* object) override;
    int IndexOf(const QString& s) const override;
    void Exchange(int a, int b) override;

    // Binary search of a sorted list: true when found; index is where it is or would go.
    bool Find(const QString& s, int* index) const;
    void Sort();
    void CustomSort(const std::function<int(const TStringList*, int, int)>& compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }
    // When set, the list frees its objects as they are deleted or the list is cleared.
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool value) { FOwnsObjects = value; }

    TMethod FOnChange;
    TMethod FOnChanging;

protected:
    void SetUpdateState(bool updating) override;
    virtual void Changed();
    virtual void Changing();
    int CompareStrings(const QString& a, const QString& b) const;

private:
    void CheckIndex(int index) const;
    void FreeObject(int index);

    QStringList FStrings;
    QList<QObject*> FObjects;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
    TDuplicates FDuplicates = dupIgnore;
};
