// libFuzzer target: any bytes as saved conditions, applied to a form by the condition storage.
// What was applied is saved, applied to a second form and saved again: both saves must agree.
// Nothing may crash, leak or trip the sanitizers.
#include "data/urConditionStorage.h"
#include "fuzz/FuzzShare.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A control with one published property of each kind conditions keep.
class TFuzzConditionControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER FText)
    Q_PROPERTY(int ItemIndex MEMBER FItemIndex)
    Q_PROPERTY(bool Checked MEMBER FChecked)
    Q_PROPERTY(double Value MEMBER FValue)
public:
    using TComponent::TComponent;
    QString FText;
    int FItemIndex = -1;
    bool FChecked = false;
    double FValue = 0;
};

namespace {

// A form with two controls and its condition storage listing their properties.
struct TConditionForm {
    TComponent Form;
    TurConditionStorage* Storage;
    TConditionForm()
    {
        for (const char* name : { "edtName", "cboStyle" }) {
            auto* control = new TFuzzConditionControl(&Form);
            control->SetName(QString::fromLatin1(name));
        }
        Storage = new TurConditionStorage(&Form);
        Storage->Items()->SetText(
            QStringLiteral("edtName.Text\ncboStyle.ItemIndex\nedtName.Checked\ncboStyle.Value\n"
                           "cboStyle.Text\nnobody.Text\nedtName.Missing"));
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text
        = Big5::Decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TConditionForm first;
    try {
        first.Storage->ApplyXML(text);
    } catch (const Exception&) {
        FuzzShare::Count("condition files", false);
        return 0;
    }
    FuzzShare::Count("condition files", true);
    const QString saved = first.Storage->AsXML();
    TConditionForm second;
    try {
        second.Storage->ApplyXML(saved);
    } catch (const Exception& e) {
        std::fprintf(stderr, "saved conditions are refused: %s\n", qPrintable(e.Message()));
        std::abort();
    }
    if (second.Storage->AsXML() != saved) {
        std::fprintf(stderr, "saved conditions read back differently\n");
        std::abort();
    }
    return 0;
}

#include "FuzzConditionStorage.moc"
