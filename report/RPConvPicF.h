// TfrmConvPic: the small progress window of a page-picture conversion: a bar, the page reached
// and a cancel button that asks the owning report form to stop. Layer: report.
#pragma once

#include "platform/controls/TCustomForm.h"

class TProgressBar;
class TLabel;
class TButton;

class TfrmConvPic : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPConvPicF.dfm")
public:
    Q_INVOKABLE explicit TfrmConvPic(TComponent* owner = nullptr);

    TProgressBar* ProgressBar1() const;
    TLabel* lblState() const;
    TButton* btnCancel() const;

    // Sets CancelRequested of the owner when it is a report form.
    Q_INVOKABLE void btnCancelClick(TObject* sender);
};
