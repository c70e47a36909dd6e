// Group boxes and radio groups as they paint on a coloured form.
#include "platform/controls/stdctrls/TCustomGroupBox.h"

#include "platform/controls/TCustomForm.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/stdctrls/TGroupBox.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(TCustomGroupBox, InsideItsFramePaintsTheColourItTakesFromItsParent)
{
    const TColor formColor = TColor(0x00D6DFCC);
    const struct {
        const char* Kind;
        QString Caption;
    } cases[] = {
        { "group box", QStringLiteral("收件人") },
        { "radio group", QString() },
        { "group box", QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        TForm form;
        form.SetColor(formColor);
        form.SetBounds(0, 0, 300, 200);
        TCustomGroupBox* box = QByteArray(c.Kind) == "radio group"
            ? static_cast<TCustomGroupBox*>(new TRadioGroup(&form))
            : new TGroupBox(&form);
        box->SetParent(&form);
        box->SetBounds(10, 10, 185, 60);
        box->SetCaption(c.Caption);
        form.Show();
        const QImage image = box->Widget()->grab().toImage();
        const QColor expected = ToQColor(formColor);
        // Inside the frame, and above its top line.
        EXPECT_EQ(QColor(image.pixel(92, 35)), expected);
        EXPECT_EQ(QColor(image.pixel(150, 1)), expected);
        // The frame's bottom line is drawn, in the shadow colour.
        EXPECT_EQ(QColor(image.pixel(92, box->Height() - 2)), ToQColor(clBtnShadow));
        form.Close();
    }
}
