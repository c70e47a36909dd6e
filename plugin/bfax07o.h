// ToptBfax07: the batch-fax window the library exists for. It shows an activity's details as
// the text of a fax, lets the user choose what the cover shows about each recipient, and
// previews the fax for the first contact or faxes every contact a page of its own through the
// report Tfmtbfax07. Layer: plugin.
#pragma once

#include "report/RPBaseOptF.h"

class TurCheckBox;
class TurEdit;
class TRadioGroup;
class TPanel;
class TMemo;
class TBitBtn;

class ToptBfax07 : public TRPBaseOpt {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "bfax07o.dfm")
public:
    Q_INVOKABLE explicit ToptBfax07(TComponent* owner = nullptr);

    // Keeps the content's headings of the description.
    void Loaded() override;
    // The report class, a fax-only toolbar hidden with its panel, no tabs.
    void Configure() override;
    // The sender from the packet, the activity number of the calling window, the contact
    // check (message "513011000" and a silent abort when a contact is incomplete) and the
    // activity's subject and lines.
    bool InitForm() override;
    // The conditions Tfmtbfax07 reads: preview mode, activity number, the five cover choices,
    // subject and content, the sender's name, fax and telephone. An empty or blank subject
    // shows "203031003" and cancels the command.
    bool BuildConditions(QVariant& conditions) override;

    // The command in progress is a preview (the report then makes the first contact's page).
    bool PreviewMode = false;
    QString ActivityID;

    // ---- the controls of the description ----
    TurCheckBox* cboPrintPageHeader() const;
    TPanel* panPageHeader() const;
    TurCheckBox* cboCustName() const;
    TRadioGroup* rgpCustName() const;
    TurCheckBox* cboIQB005() const;
    TurCheckBox* cboIqb006() const;
    TurEdit* edSubject() const;
    TMemo* Memo1() const;
    TurEdit* edBAA002() const;
    TurEdit* edBAA005() const;
    TurEdit* edBAA004() const;
    TBitBtn* btnPreView() const;
    TBitBtn* btnFax() const;
    TBitBtn* btnClose() const;

    // ---- the handlers the description binds ----
    // The cover's choices are there exactly when the cover is printed; those that go are
    // unticked.
    Q_INVOKABLE void cboPrintPageHeaderClick(TObject* sender);
    Q_INVOKABLE void btnCloseClick(TObject* sender);
    Q_INVOKABLE void btnPreViewClick(TObject* sender);
    Q_INVOKABLE void btnFaxClick(TObject* sender);

    // The statements InitForm sends for an activity number: its incomplete contacts, and the
    // activity itself.
    static QString IncompleteContactsSql(const QString& activityID);
    static QString ActivitySql(const QString& activityID);

private:
    template <class T> T* Control(const char* name) const;

    // The content's headings as the description has them.
    QStringList FHeadings;
};
