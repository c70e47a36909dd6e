// urDecoder: the host packet decoder TurDecoder, its match-file readers, and the callbacks into
// the host. Layer: host.
//
// The host packet is an XML text with root "ZAM" and one element per section. A value of a
// section is its attribute of the key's name (with the marks "#x3c;"/"#x3e;" for "<"/">"), or else
// the CDATA text of its child element of that name (scrambled when the element holds a comment
// "Encrypt"). The decoder also builds the request packets and calls the host's main window
// through its published events OnLoadData, OnLoadForm and onAppExcep.
#pragma once

#include "host/LibXML.h"
#include "platform/classes/TComponent.h"
#include "platform/classes/TStrings.h"
#include "platform/classes/TWeak.h"

#include <QStringList>
#include <memory>

class TMemIniFile;

// The sections of the host packet, in their order.
enum TPacketSection {
    psConnectInfo,
    psUsrInfo,
    psCompanyInfo,
    psPathInfo,
    psAppInfo,
    psRecive,
    psCommonInfo,
    psResponse,
};

// The element name of a section ("Recive" is the host's spelling).
QString PacketSectionName(TPacketSection section);

// The host's data callback, a published event of its main window:
//   void (TComponent* Sender, int Kind, const QString& Packet, QString& Answer)
// Kind 0 an SQL server pack, 1 a code request, 8 a program ID (answer: its version text), 9 a
// message ID (answer: the message text, empty when the host has none).
using TLoadDataEvent = TMethod;
// The host's window callback:
//   void (const QString& FormName, TComponent* Sender, QString& Result, const QString& Values, int
//   Mode)
using TLoadFormEvent = TMethod;
// onAppExcep has the application's exception event type: void (TObject* Sender, Exception& E).

// Match files: name pairs by section. The decoder owns one and asks it through these three.
class TurCostomMatcher : public TPersistent {
    Q_OBJECT
public:
    explicit TurCostomMatcher(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }
    virtual void OpenMatchFile(const QString& fileName) = 0;
    // Empties the lines and adds one line per entry of the section: the value, a TAB, the key.
    virtual void GetSectionPairs(const QString& section, TStrings* lines) = 0;
    // The entry's value; empty when no file is open or the entry is missing.
    virtual QString GetMatchValue(const QString& section, const QString& key) = 0;
};

// A match file read as an ini file into memory; section and key names ignore letter case.
class TurIniMatcher : public TurCostomMatcher {
    Q_OBJECT
public:
    explicit TurIniMatcher(QObject* parent = nullptr);
    ~TurIniMatcher() override;
    void OpenMatchFile(const QString& fileName) override;
    void GetSectionPairs(const QString& section, TStrings* lines) override;
    QString GetMatchValue(const QString& section, const QString& key) override;

private:
    std::unique_ptr<TMemIniFile> FIniFile;
};

class TurDecoder : public TComponent {
    Q_OBJECT
public:
    // Finds the host window (the application's main form unless that is the owner itself; the
    // owner when there is no main form), reads its three events, loads the blank packet.
    Q_INVOKABLE explicit TurDecoder(TComponent* owner = nullptr);
    ~TurDecoder() override;

    // Parses the text as the packet; an empty text loads the blank packet. Raises
    // EXmlParseError for a text that is not well-formed.
    void LoadPacket(const QString& text);
    QString ReadValue(TPacketSection section, const QString& key) const;
    // The value of the key's child element in the Recive section (the element form only).
    QString ReadReceived(const QString& key) const;
    void WriteValue(
        TPacketSection section, const QString& key, bool clearFirst, const QString& value);
    void ClearSection(TPacketSection section);
    // Replaces the section by one parsed from "<Section>innerXml</Section>", appended last.
    void ReplaceSection(TPacketSection section, const QString& innerXml);
    // Writes the value as the key's attribute; nothing when the section is not in the packet.
    void SetSectionValue(TPacketSection section, const QString& key, const QString& value);
    QString PacketText() const;

    QString RequestValues() const { return FRequestValues; }
    // Appends "<name>value</name>" with the value in CDATA (CDataText). Raises EXmlError when the
    // name is not an XML name.
    void AddRequestValue(const QString& name, const QString& value, bool reset = false);

    // Data requests through the host's OnLoadData. Without that event the answer is empty.
    void RunSql(const QString& sql, int maxRows, QString& answer);
    QString BuildFilterPacket(const QString& filter, const QString& orderBy, int maxRows) const;
    void RunCode(const QString& name, const QString& id, const QString& filter,
        const QStringList& values, const QString& orderBy, int maxRows, QString& answer);
    void GetVersionText(const QString& programID, QString& text);
    void GetMessageText(const QString& messageID, QString& text);
    // Opens a host window through OnLoadForm (modal, Mode 1) with the request values.
    void OpenHostForm(const QString& formName, QString& result);

    // The request texts, character for character as the host expects them. Every text goes into
    // its CDATA section through CDataText, so a "]]>" in it cannot end the section; the code
    // request's Name, ID and OrderBy attributes and its values are escaped for XML.
    static QString SqlServerPack(const QString& sql, int maxRows);
    static QString FilterServerPack(const QString& filter, const QString& orderBy, int maxRows);
    static QString CodeRequest(const QString& name, const QString& id, const QString& filter,
        const QStringList& values, const QString& orderBy, int maxRows);

    void LoadMatcher(const QString& fileName);
    virtual QString Match(const QString& section, const QString& key);
    // Custom\Match.ini, else System\Match.ini; the matcher keeps what it had when neither exists.
    void LoadMatchIni();
    // Custom\<ProductType>.ini, else System\<ProductType>.ini; none when neither opens.
    void LoadProductTypeIni();
    TMemIniFile* ProductTypeIni() const { return FProductTypeIni.get(); }
    bool HasMatcher() const { return FMatcher != nullptr; }
    TurCostomMatcher* Matcher() const { return FMatcher; }

    TComponent* HostWindow() const { return FHostWindow; }
    TLoadDataEvent OnLoadData() const { return FOnLoadData; }
    TLoadFormEvent OnLoadForm() const { return FOnLoadForm; }
    TMethod OnAppExcep() const { return FOnAppExcep; }

protected:
    void CallLoadData(int kind, const QString& packet, QString& answer);

private:
    pugi::xml_node Root() const;
    pugi::xml_node Section(TPacketSection section) const;
    // The file in the folder that PathInfo names by key; empty when the folder is empty.
    QString PathInfoFile(const QString& folderKey, const QString& fileName) const;

    TWeak<TComponent> FHostWindow;
    TXmlDocument FPacket;
    TLoadDataEvent FOnLoadData;
    TLoadFormEvent FOnLoadForm;
    TMethod FOnAppExcep;
    QString FRequestValues;
    TurCostomMatcher* FMatcher = nullptr;
    std::unique_ptr<TMemIniFile> FProductTypeIni;
};
